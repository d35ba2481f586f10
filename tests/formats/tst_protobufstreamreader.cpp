/*
 * Encodes protobuf messages by hand and checks how ProtobufStreamReader decodes them, with
 * truncated, oversized and damaged input as well as valid data. The field helpers build on
 * varint() and tag(), so no protobuf library is involved. The tests put a reader over such bytes,
 * take a value and then look at atEnd() or the next field number, because where the cursor stops
 * matters as much as the value. walk() reads whole messages recursively and serves the test with
 * damaged ones.
 */
#include "formats/protobufstreamreader.h"

#include <QLoggingCategory>
#include <QTest>

#include <limits>

using namespace Tavimo;
using namespace Qt::StringLiterals;

namespace {

using WireType = ProtobufStreamReader::WireType;

// Emits seven bits per byte, lowest group first, with the top bit set while more groups follow.
// For 150 the low group 0x16 becomes 0x96 and the rest is 0x01, giving 96 01. The do-while makes
// zero come out as one 0x00 byte instead of no bytes.
QByteArray varint(quint64 value)
{
    QByteArray out;
    do {
        const auto group = char(value & 0x7F);
        value >>= 7;
        out += value ? char(group | 0x80) : group;
    } while (value);
    return out;
}

// Puts the field number above the three bits of the wire type: field 5 with type 2 is (5 << 3) | 2
// = 0x2A. wireType is a plain int so that the undefined types 6 and 7 can be written too; a value
// above 7 would spill into the field number.
QByteArray tag(quint64 field, int wireType)
{
    return varint((field << 3) | quint64(wireType));
}

QByteArray varintField(quint64 field, quint64 value)
{
    return tag(field, ProtobufStreamReader::VARINT) + varint(value);
}

// The length counts bytes, not characters, so text has to be encoded first: "Zürich" takes seven.
// Sub-messages are built by nesting calls, innermost first.
QByteArray lengthField(quint64 field, const QByteArray &bytes)
{
    return tag(field, ProtobufStreamReader::LEN) + varint(bytes.size()) + bytes;
}

// Reads every field, descending into length-delimited ones; returns the
// number of steps taken.
int walk(ProtobufStreamReader reader, int depth = 0)
{
    int steps = 0;
    while (!reader.atEnd()) {
        ++steps;
        switch (reader.wireType()) {
        case ProtobufStreamReader::VARINT:
            reader.readVarintField();
            break;
        case ProtobufStreamReader::LEN:
            // The wire format does not tell text from a sub-message, so strings are descended into
            // as well and their bytes read as tags and values.
            steps += depth < 8 ? walk(reader.readSubMessage(), depth + 1) : 0;
            break;
        default:
            reader.skip();
        }
        // A reader that stopped moving would loop here forever; the cap ends the loop with a count
        // far above the caller's limit.
        if (steps > 10000) {
            break;
        }
    }
    return steps;
}

} // namespace

class ProtobufStreamReaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void peek_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint64>("field");
        QTest::addColumn<int>("wireType");

        QTest::newRow("varint field 1") << "\x08\x96\x01"_ba << quint64(1) << int(ProtobufStreamReader::VARINT);
        QTest::newRow("length-delimited field 5")
            << lengthField(5, "x") << quint64(5) << int(ProtobufStreamReader::LEN);
        QTest::newRow("fixed 32-bit field 3")
            << tag(3, 5) + "\x01\x02\x03\x04"_ba << quint64(3) << int(ProtobufStreamReader::I32);
        QTest::newRow("largest field number")
            << varintField((quint64(1) << 29) - 1, 1) << (quint64(1) << 29) - 1 << int(ProtobufStreamReader::VARINT);
        // The tag needs 44 bits. A field number kept in 32 bits would come out as 0.
        QTest::newRow("field number beyond 32 bits")
            << tag(quint64(1) << 40, 2) << (quint64(1) << 40) << int(ProtobufStreamReader::LEN);
        QTest::newRow("undefined wire type 7") << "\x0F"_ba << quint64(1) << 7;
        // With no data the tag counts as zero, which looks like field 0 with type VARINT, so a
        // caller has to ask atEnd() first.
        QTest::newRow("end of the data") << QByteArray() << quint64(0) << int(ProtobufStreamReader::VARINT);
        // The second byte is missing, so the payload 0x16 is taken as the whole tag: 0x16 >> 3 is
        // 2 and 0x16 & 7 is 6.
        QTest::newRow("tag cut off after its first byte") << "\x96"_ba << quint64(2) << 6;
    }

    void peek()
    {
        QFETCH(QByteArray, data);
        QFETCH(quint64, field);
        QFETCH(int, wireType);

        ProtobufStreamReader reader(data);
        QCOMPARE(reader.fieldNumber(), field);
        QCOMPARE(int(reader.wireType()), wireType);
        // Peeking does not move the cursor.
        QCOMPARE(reader.fieldNumber(), field);
        QCOMPARE(reader.atEnd(), data.isEmpty());
    }

    // A row with atEnd false must go on with field 2 holding 1, as varints() reads exactly that to
    // prove where the cursor stopped.
    void varints_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint64>("value");
        QTest::addColumn<bool>("atEnd");

        QTest::newRow("150 in two bytes") << "\x08\x96\x01"_ba << quint64(150) << true;
        QTest::newRow("zero") << varintField(1, 0) << quint64(0) << true;
        QTest::newRow("largest 64-bit value in ten bytes")
            << varintField(1, std::numeric_limits<quint64>::max()) << std::numeric_limits<quint64>::max() << true;
        QTest::newRow("groups beyond 64 bits are dropped")
            << "\x08"_ba + QByteArray(11, '\xFF') + "\x01"_ba << std::numeric_limits<quint64>::max() << true;
        // Eleven 0x80 bytes and a closing zero spell the value 0. Stopping after ten bytes would
        // leave the rest to be taken for a tag, and field 2 would be missed.
        QTest::newRow("groups beyond 64 bits are consumed")
            << "\x08"_ba + QByteArray(11, '\x80') + "\x00"_ba + varintField(2, 1) << quint64(0) << false;
        QTest::newRow("value cut off ends at the data") << "\x08\x96"_ba << quint64(0x16) << true;
        QTest::newRow("tag without a value") << "\x08"_ba << quint64(0) << true;
        QTest::newRow("tag cut off") << "\x88"_ba << quint64(0) << true;
        QTest::newRow("followed by another field") << varintField(1, 300) + varintField(2, 1) << quint64(300) << false;
    }

    void varints()
    {
        QFETCH(QByteArray, data);
        QFETCH(quint64, value);
        QFETCH(bool, atEnd);

        ProtobufStreamReader reader(data);
        QCOMPARE(reader.readVarintField(), value);
        QCOMPARE(reader.atEnd(), atEnd);
        if (!atEnd) {
            QCOMPARE(reader.fieldNumber(), quint64(2));
            QCOMPARE(reader.readVarintField(), quint64(1));
        }
    }

    void strings_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNull");
        // The field number at the cursor afterwards, -1 at the end.
        QTest::addColumn<int>("nextField");

        // The literal is split because a hex escape swallows all hex digits that follow, and a, b
        // and c are such digits.
        QTest::newRow("abc") << "\x12\x03"
                                "abc"_ba
                             << u"abc"_s << false << -1;
        QTest::newRow("UTF-8 text") << lengthField(2, u"Zürich HB → Milano"_s.toUtf8()) << u"Zürich HB → Milano"_s
                                    << false << -1;
        QTest::newRow("empty field is empty text") << "\x12\x00"_ba + varintField(3, 1) << u""_s << false << 3;
        // The cursor stays after the length: 'a' (0x61) is read as the next tag.
        QTest::newRow("length passing the end") << "\x12\x05"
                                                   "abc"_ba
                                                << QString() << true << (0x61 >> 3);
        // Added to the position, this length would wrap round to a small number and seem to fit,
        // so it has to be compared with the bytes left instead.
        QTest::newRow("length near 2^64 does not wrap") << tag(2, 2) + varint(std::numeric_limits<quint64>::max() - 1)
                + "abc"_ba << QString() << true << (0x61 >> 3);
        QTest::newRow("length cut off") << "\x12\x85"_ba << QString() << true << -1;
        // A field of another wire type stays at the cursor, so the caller can still read or skip
        // it.
        QTest::newRow("varint field is not read") << varintField(4, 150) << QString() << true << 4;
        QTest::newRow("fixed 64-bit field is not read") << tag(6, 1) + QByteArray(8, 'x') << QString() << true << 6;
        QTest::newRow("end of the data") << QByteArray() << QString() << true << -1;
    }

    void strings()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        QFETCH(bool, isNull);
        QFETCH(int, nextField);

        ProtobufStreamReader reader(data);
        const auto s = reader.readString();
        QCOMPARE(s, text);
        // Needed besides the comparison above, since QString treats null and empty as equal. Null
        // means that no text could be read.
        QCOMPARE(s.isNull(), isNull);
        QCOMPARE(reader.atEnd(), nextField < 0);
        if (nextField >= 0) {
            QCOMPARE(reader.fieldNumber(), quint64(nextField));
        }

        // A sub-message reads the same field.
        ProtobufStreamReader again(data);
        const auto sub = again.readSubMessage();
        // An empty field and an unreadable one both give a reader with nothing in it, hence
        // isEmpty() and not isNull().
        QCOMPARE(sub.atEnd(), text.isEmpty());
        QCOMPARE(again.atEnd(), nextField < 0);
    }

    void subMessages()
    {
        const QByteArray inner = varintField(2, 7) + lengthField(3, "RJX");
        const QByteArray data = lengthField(1, lengthField(1, inner) + varintField(5, 1)) + varintField(4, 9);

        ProtobufStreamReader outer(data);
        auto middle = outer.readSubMessage();
        QCOMPARE(outer.fieldNumber(), quint64(4));
        QCOMPARE(outer.readVarintField(), quint64(9));
        QVERIFY(outer.atEnd());

        auto sub = middle.readSubMessage();
        QCOMPARE(middle.readVarintField(), quint64(1));
        QVERIFY(middle.atEnd());
        QCOMPARE(sub.fieldNumber(), quint64(2));
        QCOMPARE(sub.readVarintField(), quint64(7));
        QCOMPARE(sub.readString(), u"RJX"_s);
        QVERIFY(sub.atEnd());
    }

    // A sub-message has to keep its bytes alive by itself: the outer reader and the temporary
    // array it was built from are both gone before sub is read.
    void subMessageOutlivesItsParent()
    {
        ProtobufStreamReader sub;
        {
            ProtobufStreamReader outer(lengthField(1, varintField(2, 42)) + QByteArray());
            sub = outer.readSubMessage();
        }
        QCOMPARE(sub.readVarintField(), quint64(42));
    }

    void subMessageBounds_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("subAtEnd");

        // The inner length fits the parent's data but not the sub-message.
        QTest::newRow("inner length passing the sub-message") << lengthField(1,
                                                                     "\x12\x05"
                                                                     "a"_ba)
                + "bcdefgh"_ba << false;
        QTest::newRow("length passing the end gives an empty reader") << "\x0A\x09"
                                                                         "abc"_ba
                                                                      << true;
    }

    // In the first row the sub-message is 12 05 61. Its length 5 could be met only with the
    // parent's bytes, so the text is null and the cursor rests on the 'a', short of the end.
    void subMessageBounds()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, subAtEnd);

        ProtobufStreamReader outer(data);
        auto sub = outer.readSubMessage();
        const auto text = sub.readString();
        QVERIFY(text.isNull());
        QCOMPARE(sub.atEnd(), subAtEnd);
    }

    void skip_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("nextField");
        QTest::addColumn<QString>("warning");

        const auto next = varintField(9, 1);
        QTest::newRow("varint field") << varintField(1, 300) + next << 9 << QString();
        QTest::newRow("length-delimited field") << lengthField(2, "abc") + next << 9 << QString();
        QTest::newRow("empty length-delimited field") << lengthField(2, {}) + next << 9 << QString();
        // The length 127 cannot be met, so the byte behind it is read as the next tag: 0x48 >> 3
        // is 9.
        QTest::newRow("length passing the end stops after the length") << "\x12\x7F\x48"_ba << 9 << QString();
        QTest::newRow("end of the data") << QByteArray() << -1 << QString();

        const auto prefix = u"encountered deprecated or unsupported protobuf wire type! "_s;
        QTest::newRow("fixed 32-bit field ends the stream")
            << tag(3, 5) + "\x01\x02\x03\x04"_ba + next << -1 << prefix + u"I32"_s;
        QTest::newRow("fixed 64-bit field ends the stream")
            << tag(3, 1) + QByteArray(8, '\x01') + next << -1 << prefix + u"I64"_s;
        QTest::newRow("group start ends the stream") << tag(3, 3) + next << -1 << prefix + u"SGROUP"_s;
        QTest::newRow("group end ends the stream") << tag(3, 4) + next << -1 << prefix + u"EGROUP"_s;
        // Not moving on would leave a skipping loop spinning on the same field.
        QTest::newRow("undefined wire type 6 ends the stream") << tag(3, 6) + next << -1 << prefix + u"6"_s;
        QTest::newRow("undefined wire type 7 ends the stream") << tag(3, 7) + next << -1 << prefix + u"7"_s;
    }

    void skip()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, nextField);
        QFETCH(QString, warning);

        ProtobufStreamReader reader(data);
        if (!warning.isEmpty()) {
            // Has to be announced before skip() runs. The test also fails if the message never
            // comes, so this proves that the warning is given.
            QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        }
        reader.skip();
        QCOMPARE(reader.atEnd(), nextField < 0);
        if (nextField >= 0) {
            QCOMPARE(reader.fieldNumber(), quint64(nextField));
        }
    }

    // Every single-byte change of a message is walked to its end in at most
    // one step per byte and level, without leaving the data.
    void corruptedMessages()
    {
        // These are 38 bytes. Undamaged, the walk ends at the fixed 32-bit field, where skip()
        // gives up; the fields behind it are reached only when a changed byte alters how the
        // earlier ones are read.
        const QByteArray message = varintField(1, 150) + lengthField(2, varintField(1, 1) + lengthField(2, "Bern"))
            + tag(3, 5) + "\x01\x02\x03\x04"_ba + lengthField(4, u"Genève"_s.toUtf8())
            + varintField(5, std::numeric_limits<quint64>::max());

        QLoggingCategory::setFilterRules(u"default.warning=false"_s);
        for (qsizetype pos = 0; pos < message.size(); ++pos) {
            for (const char value : { '\x00', '\x07', '\x0A', '\x7F', '\x80', '\xFF' }) {
                auto data = message;
                data[pos] = value;
                // Nine levels are the top one and the eight below it that walk() enters, so the
                // limit for 38 bytes is 342 steps.
                QVERIFY2(walk(ProtobufStreamReader(data)) <= 9 * data.size(), qPrintable(QString::number(pos)));
            }
        }
        // Filter rules apply to the whole process, so they are reset for the tests that follow.
        QLoggingCategory::setFilterRules({});
    }

    // The copy is taken while the cursor is on field 1. If the two shared a cursor, reading the
    // original would move the copy on to field 2.
    void copiesHaveTheirOwnCursor()
    {
        ProtobufStreamReader reader(varintField(1, 5) + varintField(2, 6));
        const auto copy = QVariant::fromValue(reader).value<ProtobufStreamReader>();
        QCOMPARE(reader.readVarintField(), quint64(5));
        auto other = copy;
        QCOMPARE(other.fieldNumber(), quint64(1));
    }
};

QTEST_GUILESS_MAIN(ProtobufStreamReaderTest)

#include "tst_protobufstreamreader.moc"
