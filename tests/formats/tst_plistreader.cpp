/*
 * Builds binary property lists byte by byte, damages some of them, and checks what PListReader
 * makes of them: object types, values, JSON from keyed archives and debug messages. The writers
 * return an index or UID for each added object, and passing one to write() makes it the root of
 * the finished list. Qt Test runs a slot once per row of the _data slot of the same name, so
 * expectations sit in the rows and the checking slots stay generic. An expected debug message has
 * to be registered before the call that logs it. Logging rules and the message handler are
 * process-wide, so the tests that change them reset them at their end.
 */
#include "formats/plistarray.h"
#include "formats/plistdict.h"
#include "formats/plistreader.h"
#include "formats/plistuid.h"
#include "shared/plistwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

#include <functional>

using namespace Tavimo;
using namespace PListTest;
using namespace Qt::StringLiterals;

// Lets the enum travel through QVariant, which is how addColumn and QFETCH store the type columns
// below.
Q_DECLARE_METATYPE(Tavimo::PListObjectType)

namespace {

// Positions of the trailer fields, counted from the end of the data.
constexpr int OffsetSizeField = 26;
constexpr int ReferenceSizeField = 25;
// An 8-byte big-endian field covering the bytes 24 to 17 from the end. The top object index
// follows at 16 to 9 and the table offset at 8 to 1, so a patch longer than its field would spill
// into the next one.
constexpr int ObjectCountField = 24;
constexpr int TableOffsetField = 8;

// Overwrites in place: as many bytes are removed as are inserted, so the total size and all other
// offsets stay valid. This holds only while the patch fits between its start and the end of the
// data. The array is taken by value, so the caller's list is unchanged and calls can be nested to
// patch two fields.
QByteArray patched(QByteArray data, int fromEnd, const QByteArray &bytes)
{
    data.replace(data.size() - fromEnd, bytes.size(), bytes);
    return data;
}

// Decodes the last eight bytes as a big-endian number. The quint8 cast matters where char is
// signed: a byte such as 0xFF would otherwise be sign-extended and set all the higher bits of the
// result.
quint64 tableOffset(const QByteArray &plist)
{
    quint64 value = 0;
    for (int i = plist.size() - TableOffsetField; i < plist.size(); ++i) {
        value = (value << 8) | quint8(plist[i]);
    }
    return value;
}

// Same decoding as tableOffset(), but for the eight bytes just before that field. Tests use it to
// ask for the type of the object that rootObject() will read.
quint64 topObject(const QByteArray &plist)
{
    quint64 value = 0;
    for (int i = plist.size() - 16; i < plist.size() - 8; ++i) {
        value = (value << 8) | quint8(plist[i]);
    }
    return value;
}

// The callback adds its objects to a fresh writer and returns the index of the one that becomes
// the root. It may add several objects, as long as it returns the index of the one under test.
QByteArray singleObject(const std::function<int(PListWriter &)> &make)
{
    PListWriter w;
    return w.write(make(w));
}

// A QJsonDocument holds an array or an object at its top, so the value is wrapped in an array. A
// bare null can then be compared too and prints as [null]. Object keys come out sorted, which is
// why expected texts list "count" before "name".
QByteArray asJson(const QJsonValue &value)
{
    return QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
}

// Registers one message to be swallowed, and Qt Test fails the test function if it never arrives.
// The pattern is not anchored, so a part of the message is enough. An empty pattern registers
// nothing, which lets rows without a message share the same code.
void expectDebug(const QString &pattern)
{
    if (!pattern.isEmpty()) {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(pattern));
    }
}

} // namespace

// Data rows mostly hold a complete list plus the expected outcome, so a new case usually needs a
// new row and no new code.
class PListReaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void maybePList_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("accepted");

        PListWriter w;
        w.ascii("Berlin");
        const auto valid = w.write(0);
        const auto table = tableOffset(valid);

        QTest::newRow("well-formed list") << valid << true;
        // Only the eight magic bytes differ here; the rest of the list, trailer included, is still
        // well-formed.
        QTest::newRow("other magic") << QByteArray("xplist00" + valid.mid(8)) << false;
        QTest::newRow("20 bytes with the magic") << QByteArray("bplist00").leftJustified(20, '\1') << false;
        // The trailer takes 32 bytes, so 31 is the longest input that cannot hold one, even
        // counting the magic.
        QTest::newRow("shorter than a trailer") << QByteArray("bplist00").leftJustified(31, '\1') << false;
        // The _ba literal keeps the NUL byte. A QByteArray built from a plain C string would stop
        // at it and be empty, and patched() would then change nothing.
        QTest::newRow("offset size 0") << patched(valid, OffsetSizeField, "\x00"_ba) << false;
        QTest::newRow("offset size 9") << patched(valid, OffsetSizeField, "\x09"_ba) << false;
        QTest::newRow("reference size 0") << patched(valid, ReferenceSizeField, "\x00"_ba) << false;
        QTest::newRow("reference size 9") << patched(valid, ReferenceSizeField, "\x09"_ba) << false;
        // This list has one object and a one-byte table entry. A table at size - 1 ends exactly at
        // size and is refused; one at size - 2 ends at size - 1 and passes. The limit checked is
        // therefore the end of the data, not the start of the trailer.
        QTest::newRow("offset table ending at the end of the data")
            << patched(valid, TableOffsetField, bigEndian(valid.size() - 1, 8)) << false;
        QTest::newRow("offset table ending just before the end of the data")
            << patched(valid, TableOffsetField, bigEndian(valid.size() - 2, 8)) << true;
        QTest::newRow("table offset beyond the data")
            << patched(valid, TableOffsetField, bigEndian(0xFFFFFFFFu, 8)) << false;
        // Bit 40 lies above the low 32 bits, which still hold the real table offset. The row
        // before it fills those low 32 bits instead, and that is refused.
        QTest::newRow("high bits of the table offset are ignored")
            << patched(valid, TableOffsetField, bigEndian((quint64(1) << 40) | table, 8)) << true;
        // 2^62 entries of 8 bytes wrap around to a table of 0 bytes in 64 bits.
        QTest::newRow("object count whose table size overflows") << patched(patched(valid, OffsetSizeField, "\x08"_ba),
            ObjectCountField, bigEndian(quint64(1) << 62, 8)) << false;
    }

    void maybePList()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, accepted);

        QCOMPARE(PListReader::maybePList(data), accepted);
        // A rejected list is not read at all.
        if (!accepted) {
            // Object 0 exists in the bytes of several rejected rows, so Invalid shows that the
            // reader applies the same check itself and does not rely on callers asking
            // maybePList() first.
            QCOMPARE(PListReader(data).objectType(0), PListObjectType::Invalid);
        }
    }

    void versionLogLine()
    {
        // The version line goes to the library's category at debug level, so
        // it is silent unless that category's debug output is turned on.
        static QList<std::pair<QtMsgType, QByteArray>> lines;
        // qInstallMessageHandler() takes a plain function pointer, so the lambda cannot capture
        // anything and shares its state through statics. Statics keep their content between calls,
        // hence the clear() before use.
        static QtMessageHandler previous = nullptr;
        lines.clear();
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &msg) {
            if (msg.contains(u"found plist version"_s)) {
                lines.push_back({ type, QByteArray(context.category) });
            }
            // Passing the message on keeps Qt Test's own handler working while this one is
            // installed.
            previous(type, context, msg);
        });
        PListWriter w;
        w.ascii("Berlin");
        const auto valid = w.write(0);

        QVERIFY(PListReader::maybePList(valid));
        // A copy of what was logged with the default rules; the static list goes on collecting
        // during the second call.
        const auto silent = lines;
        QLoggingCategory::setFilterRules(u"org.halvex.tavimo.debug=true"_s);
        QVERIFY(PListReader::maybePList(valid));
        QLoggingCategory::setFilterRules(QString());
        // Rules and handler are reset before the captured lines are compared, because a failing
        // QVERIFY or QCOMPARE returns from the function at once and would leave them in place for
        // the following tests.
        qInstallMessageHandler(previous);

        QVERIFY(silent.isEmpty());
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).first, QtDebugMsg);
        QCOMPARE(lines.at(0).second, QByteArray("org.halvex.tavimo"));
    }

    void objects_data()
    {
        QTest::addColumn<QByteArray>("plist");
        QTest::addColumn<PListObjectType>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");

        using T = PListObjectType;
        // Wraps raw bytes, marker included, as the sole object of a list. Rows can thus contain
        // encodings that the writer's typed methods might not produce.
        auto object = [](const QByteArray &raw) { return singleObject([&](PListWriter &w) { return w.raw(raw); }); };

        QTest::newRow("null") << object("\x00"_ba) << T::Null << QVariant() << QString();
        QTest::newRow("true") << object("\x09"_ba) << T::Bool << QVariant(true) << QString();
        QTest::newRow("false") << object("\x08"_ba) << T::Bool << QVariant(false) << QString();
        QTest::newRow("fill") << object("\x0F"_ba) << T::Fill << QVariant() << QString();
        // The low half of an integer marker is the power of two of its length: 0x10 has one byte,
        // 0x11 two, 0x12 four. The byte 0xC8 has its top bit set and must read as 200, not as a
        // negative number.
        QTest::newRow("1-byte integer") << object("\x10\xC8"_ba) << T::Int << QVariant(quint64(200)) << QString();
        QTest::newRow("2-byte integer") << object("\x11\x01\x02"_ba) << T::Int << QVariant(quint64(0x0102))
                                        << QString();
        QTest::newRow("4-byte integer is unsigned")
            << object("\x12\xFF\xFF\xFF\xFF"_ba) << T::Int << QVariant(quint64(0xFFFFFFFFu)) << QString();
        // The type is still reported as Int and the value is a valid 0, so the debug message is
        // the sole sign that the number was not read.
        QTest::newRow("8-byte integer is not supported") << object("\x13\x00\x00\x00\x00\x00\x00\x00\x01"_ba) << T::Int
                                                         << QVariant(quint64(0)) << u"oversized int not supported"_s;
        QTest::newRow("ASCII string") << singleObject([](PListWriter &w) { return w.ascii("Berlin Hbf"); }) << T::String
                                      << QVariant(u"Berlin Hbf"_s) << QString();
        // In 0x52 the 5 marks a string and the 2 is its length. The byte 0xE9 lies outside ASCII
        // and becomes é.
        QTest::newRow("string read as Latin-1")
            << object("\x52\xE9t"_ba) << T::String << QVariant(u"ét"_s) << QString();
        // A low half of 0xF means that the length follows as an integer object: 0x10 0x20 is a
        // one-byte integer of 32. The next row uses 0x11 0x01 0x00, a two-byte 256.
        QTest::newRow("string with a one-byte extended count")
            << object("\x5F\x10\x20"_ba + QByteArray(32, 'x')) << T::String << QVariant(QString(32, u'x')) << QString();
        QTest::newRow("string with a two-byte extended count")
            << object("\x5F\x11\x01\x00"_ba + QByteArray(256, 'y')) << T::String << QVariant(QString(256, u'y'))
            << QString();
        QTest::newRow("UTF-8 string") << singleObject([](PListWriter &w) { return w.utf8(u"Zürich HB"_s); })
                                      << T::String << QVariant(u"Zürich HB"_s) << QString();
        // The train lies outside the basic plane and takes two UTF-16 units, so counting
        // characters instead of units would cut the text short.
        QTest::newRow("UTF-16 string with a surrogate pair")
            << singleObject([](PListWriter &w) { return w.utf16(u"Genève → 🚆"_s); }) << T::String
            << QVariant(u"Genève → 🚆"_s) << QString();
        QTest::newRow("data") << singleObject([](PListWriter &w) { return w.data("\x00\x01\xFE"_ba); }) << T::Data
                              << QVariant("\x00\x01\xFE"_ba) << QString();
        QTest::newRow("1-byte UID") << object("\x80\x07"_ba) << T::Uid << QVariant::fromValue(PListUid { 7 })
                                    << QString();
        QTest::newRow("2-byte UID") << object("\x81\x01\x00"_ba) << T::Uid << QVariant::fromValue(PListUid { 256 })
                                    << QString();
        // Types without support are still recognised by objectType(), while their value is an
        // invalid QVariant. The number in the message depends on the type, 6 for Real, 7 for Date
        // and 13 for Set, so these rows have to follow if those numbers change.
        QTest::newRow("real is not supported") << object("\x23\x40\x09\x21\xFB\x54\x44\x2D\x18"_ba) << T::Real
                                               << QVariant() << u"unsupposed plist object type: 6"_s;
        QTest::newRow("date is not supported") << object("\x33\x41\xC0\x00\x00\x00\x00\x00\x00"_ba) << T::Date
                                               << QVariant() << u"unsupposed plist object type: 7"_s;
        QTest::newRow("set is not supported")
            << object("\xC1\x00"_ba) << T::Set << QVariant() << u"unsupposed plist object type: 13"_s;
        QTest::newRow("unknown marker") << object("\x34"_ba) << T::Invalid << QVariant() << QString();
        QTest::newRow("integer marker of an undefined size")
            << object("\x18\x01"_ba) << T::Invalid << QVariant() << QString();

        // Lengths from the data that pass the end of it.
        QTest::newRow("string longer than the data")
            << object("\x5F\x12\x00\x01\x00\x00"_ba + "abc") << T::String << QVariant(QString()) << QString();
        // The count 0x0030 is 48 units, or 96 bytes. Taken as bytes, 48 would fit into the 60 that
        // follow; 96 pass even the offset table and the 32-byte trailer behind them. The check has
        // to be made after doubling.
        QTest::newRow("UTF-16 string whose bytes pass the end")
            << object("\x6F\x11\x00\x30"_ba + QByteArray(60, 'a')) << T::String << QVariant(QString()) << QString();
        QTest::newRow("data longer than the data")
            << object("\x4F\x12\xFF\xFF\xFF\xFF"_ba) << T::Data << QVariant(QByteArray()) << QString();
        // The count goes through the same integer reading as a value, so an 8-byte count logs the
        // same message and yields 0, giving an empty string although three characters follow.
        QTest::newRow("8-byte count reads as 0")
            << object("\x5F\x13\x00\x00\x00\x00\x00\x00\x00\x03"_ba + "abc") << T::String << QVariant(QString())
            << u"oversized int not supported"_s;

        // Object 1's offset points at the last byte of the data, the low byte
        // of the table offset: with the table at 0x12 that byte is a 4-byte
        // integer marker.
        PListWriter w;
        // Filler that moves the table to the wanted place: 8 bytes of magic, 9 of filler and 1 for
        // the next object make 18, which is 0x12. The QCOMPARE below stops the test if the
        // writer's layout changes.
        w.raw(QByteArray(9, '\0'));
        w.raw("\x00"_ba);
        auto atEnd = w.write(1);
        QCOMPARE(tableOffset(atEnd), quint64(0x12));
        // Table entries are one byte here, so the entry at 0x12 + 1 belongs to object 1. The patch
        // leaves the size alone, and the last position still fits into one byte.
        atEnd[0x12 + 1] = char(atEnd.size() - 1);
        QTest::newRow("integer running into the end of the data")
            << atEnd << T::Int << QVariant(quint64(0)) << u"attempting to read number beyond input data"_s;

        PListWriter far;
        far.raw("\x09"_ba);
        auto beyond = far.write(0);
        // The first table entry belongs to object 0. This list is far shorter than 255 bytes, so
        // the offset points outside it, yet maybePList() still accepts the list because the table
        // itself is in range.
        beyond[int(tableOffset(beyond))] = char(0xFF);
        QTest::newRow("object offset beyond the data") << beyond << T::Invalid << QVariant() << QString();
    }

    void objects()
    {
        QFETCH(QByteArray, plist);
        QFETCH(PListObjectType, type);
        QFETCH(QVariant, value);
        QFETCH(QString, message);

        PListReader reader(plist);
        QVERIFY(PListReader::maybePList(plist));
        QCOMPARE(reader.objectType(topObject(plist)), type);
        // Registered directly before rootObject(), the call expected to log it.
        expectDebug(message);
        const auto v = reader.rootObject();
        // QVariant can call values of different numeric types equal, so the stored type is
        // compared as well. Rows therefore have to spell out quint64 for integers.
        QCOMPARE(v.metaType(), value.metaType());
        QCOMPARE(v, value);
    }

    void objectIndex_data()
    {
        QTest::addColumn<quint64>("index");
        QTest::addColumn<PListObjectType>("type");

        QTest::newRow("last object") << quint64(1) << PListObjectType::Bool;
        // The list in objectIndex() has two objects, so valid indexes are 0 and 1, and 2 is the
        // first one past the end.
        QTest::newRow("index of the object count") << quint64(2) << PListObjectType::Invalid;
        // Adding one to this index wraps around to 0, so a bounds check written as index + 1 <=
        // count would let it pass.
        QTest::newRow("largest index") << std::numeric_limits<quint64>::max() << PListObjectType::Invalid;
    }

    void objectIndex()
    {
        QFETCH(quint64, index);
        QFETCH(PListObjectType, type);

        PListWriter w;
        w.ascii("a");
        w.raw("\x09"_ba);
        PListReader reader(w.write(0));
        QCOMPARE(reader.objectType(index), type);
        // An index outside the table has to fail in both calls alike: Invalid as type and an
        // invalid QVariant as value.
        QCOMPARE(reader.object(index).isValid(), type != PListObjectType::Invalid);
    }

    void arrays_data()
    {
        QTest::addColumn<QByteArray>("plist");
        QTest::addColumn<QVariantList>("values");

        // Adds the values first and then an array of their indexes, in the same order. Strings are
        // written as Latin-1 and anything else as an integer, so other kinds of values cannot be
        // used in these rows.
        auto list = [](int referenceSize, const QVariantList &values) {
            PListWriter w;
            w.referenceSize = referenceSize;
            QList<int> refs;
            for (const auto &v : values) {
                refs.push_back(v.metaType() == QMetaType::fromType<QString>() ? w.ascii(v.toString().toLatin1())
                                                                              : w.integer(v.toULongLong()));
            }
            return w.write(w.array(refs));
        };

        const QVariantList some { u"ICE 73"_s, quint64(12), u"Basel SBB"_s };
        QVariantList many;
        // The quint64 counter makes the expected values the type the reader returns. They are all
        // different, so an element fetched from a wrong position would show.
        for (quint64 i = 0; i < 20; ++i) {
            many.push_back(i * 1000);
        }
        QTest::newRow("one-byte references") << list(0, some) << some;
        QTest::newRow("two-byte references") << list(2, some) << some;
        QTest::newRow("eight-byte references") << list(8, some) << some;
        QTest::newRow("more than 14 elements use an extended count") << list(0, many) << many;
        QTest::newRow("empty array") << list(0, {}) << QVariantList();

        PListWriter w;
        w.raw("\x09"_ba);
        // The count 0x00010000 promises 65536 references where one byte follows. The array is
        // given up as a whole; it is not shortened to the references that are there.
        QTest::newRow("count passing the end gives an empty array")
            << w.write(w.raw("\xAF\x12\x00\x01\x00\x00\x00"_ba)) << QVariantList();
        PListWriter dangling;
        dangling.raw("\x09"_ba);
        // 0xA2 is an array of two with one-byte references, 0 and 0x63. Object 99 does not exist,
        // so that element is invalid, but it still counts towards the size.
        QTest::newRow("reference beyond the object table reads as nothing")
            << dangling.write(dangling.raw("\xA2\x00\x63"_ba)) << QVariantList { true, QVariant() };
    }

    void arrays()
    {
        QFETCH(QByteArray, plist);
        QFETCH(QVariantList, values);

        PListReader reader(plist);
        const auto root = reader.rootObject();
        QCOMPARE(root.metaType(), QMetaType::fromType<PListArray>());
        const auto array = root.value<PListArray>();
        QCOMPARE(array.size(), values.size());
        for (int i = 0; i < values.size(); ++i) {
            QCOMPARE(array.value(i), values.at(i));
        }
        // Out-of-range positions give nothing rather than some other object.
        expectDebug(u"object reference read beyond data size"_s);
        // Each registered message is used up by one occurrence, so the two out-of-range reads need
        // one registration apiece. The first position past the end and a negative one are both
        // covered.
        QCOMPARE(array.value(values.size()), QVariant());
        expectDebug(u"object reference read beyond data size"_s);
        QCOMPARE(array.objectType(-1), PListObjectType::Invalid);
    }

    void dictionaries_data()
    {
        QTest::addColumn<QByteArray>("plist");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");

        PListWriter w;
        // This overload takes pairs of key text and value index. The one used further down takes
        // key indexes and value indexes as separate lists, which allows keys in other encodings.
        const auto dict = w.dict({ { "from", w.ascii("Paris Est") }, { "to", w.ascii("Frankfurt (Main) Hbf") },
            { "price", w.integer(59) } });
        const auto plist = w.write(dict);
        QTest::newRow("first key") << plist << u"from"_s << QVariant(u"Paris Est"_s);
        QTest::newRow("last key") << plist << u"price"_s << QVariant(quint64(59));
        QTest::newRow("missing key") << plist << u"seat"_s << QVariant();
        // Together with the longer key below, this shows that lengths are compared too: comparing
        // just the shorter length would match "fro" or "prices" here.
        QTest::newRow("prefix of a key is no match") << plist << u"fro"_s << QVariant();
        QTest::newRow("longer key is no match") << plist << u"prices"_s << QVariant();
        QTest::newRow("keys are case-sensitive") << plist << u"From"_s << QVariant();

        PListWriter u;
        const auto utf16 = u.dict({ u.utf16(u"Größe"_s) }, { u.ascii("L") });
        QTest::newRow("UTF-16 key matches its Latin-1 spelling") << u.write(utf16) << u"Größe"_s << QVariant(u"L"_s);

        PListWriter u8;
        const auto utf8 = u8.dict({ u8.utf8(u"Größe"_s) }, { u8.ascii("M") });
        QTest::newRow("UTF-8 key matches its Latin-1 spelling") << u8.write(utf8) << u"Größe"_s << QVariant(u"M"_s);

        PListWriter t;
        t.ascii("x");
        // The count 0x7FFF claims 32767 entries with no references behind it. The lookup uses "x",
        // a text that does exist as object 0, and still has to find nothing.
        QTest::newRow("count passing the end gives an empty dictionary")
            << t.write(t.raw("\xDF\x11\x7F\xFF"_ba)) << u"x"_s << QVariant();
    }

    void dictionaries()
    {
        QFETCH(QByteArray, plist);
        QFETCH(QString, key);
        QFETCH(QVariant, value);

        PListReader reader(plist);
        const auto root = reader.rootObject();
        QCOMPARE(root.metaType(), QMetaType::fromType<PListDict>());
        // QLatin1String is a view without ownership, so the converted bytes are kept in a variable
        // for the duration of the lookup.
        const auto latin1 = key.toLatin1();
        QCOMPARE(root.value<PListDict>().value(QLatin1String(latin1)), value);
    }

    void viewsOutliveTheReader()
    {
        PListWriter w;
        const auto plist = w.write(w.array({ w.ascii("Wien Hbf") }));
        PListArray array;
        {
            const PListReader reader(plist + QByteArray()); // a copy of its own
            array = reader.rootObject().value<PListArray>();
        }
        // The reader is gone by now, so the array has to keep alive whatever its elements are read
        // from.
        QCOMPARE(array.value(0), QVariant(u"Wien Hbf"_s));
    }

    // The json column holds the output of asJson(), so results carry one extra pair of brackets.
    // Where the message column is set, it also pins down why a result became null, since many
    // causes end in the same JSON.
    void keyedArchive_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");

        {
            ArchiveWriter a;
            const auto root = a.dictionary({ { u"name"_s, a.string(u"Hamburg"_s) }, { u"count"_s, a.number(3) } });
            QTest::newRow("dictionary of a string and a number")
                << a.write(root) << R"([{"count":3,"name":"Hamburg"}])"_ba << QString();
        }
        {
            ArchiveWriter a;
            const auto root = a.array({ a.string(u"A"_s), a.string(u"B"_s), a.number(0) });
            QTest::newRow("array keeps its order") << a.write(root) << R"([["A","B",0]])"_ba << QString();
        }
        {
            ArchiveWriter a;
            // The second argument lists the class names of the object, the most derived first. The
            // mutable classes have to unpack just like their plain base classes.
            const auto res = a.dictionary(
                { { u"@type"_s, a.string(u"TrainReservation"_s) }, { u"reservationNumber"_s, a.string(u"XK3F9Q"_s) } },
                { u"NSMutableDictionary"_s, u"NSDictionary"_s, u"NSObject"_s });
            const auto root = a.dictionary(
                { { u"reservations"_s, a.array({ res }, { u"NSMutableArray"_s, u"NSArray"_s, u"NSObject"_s }) } });
            QTest::newRow("mutable subclasses named first")
                << a.write(root)
                << R"([{"reservations":[{"@type":"TrainReservation","reservationNumber":"XK3F9Q"}]}])"_ba << QString();
        }
        {
            ArchiveWriter a;
            // One UID is used for two keys. JSON has no references, so the object is written out
            // at both places.
            const auto shared = a.dictionary({ { u"iata"_s, a.string(u"ZRH"_s) } });
            const auto root = a.dictionary({ { u"departure"_s, shared }, { u"return"_s, shared } });
            QTest::newRow("shared object appears at every reference")
                << a.write(root) << R"([{"departure":{"iata":"ZRH"},"return":{"iata":"ZRH"}}])"_ba << QString();
        }
        {
            ArchiveWriter a;
            // Read as a signed 32-bit number, 0xFFFFFFFF would turn into -1.
            const auto root = a.dictionary({ { u"seat"_s, a.number(0xFFFFFFFFu) } });
            QTest::newRow("numbers above 2^31 stay positive")
                << a.write(root) << R"([{"seat":4294967295}])"_ba << QString();
        }
        {
            ArchiveWriter a;
            const auto root = a.dictionary({ { u"k"_s, a.string(u"first"_s) }, { u"k"_s, a.string(u"second"_s) } });
            QTest::newRow("later equal key replaces the earlier")
                << a.write(root) << R"([{"k":"second"}])"_ba << QString();
        }
        {
            ArchiveWriter a;
            // An unsupported value costs just its own entry: the key stays with null and the
            // neighbouring "ok" survives. The same holds for the real and the unknown class below.
            const auto root = a.dictionary(
                { { u"when"_s, a.raw("\x33\x41\xC0\x00\x00\x00\x00\x00\x00"_ba) }, { u"ok"_s, a.number(1) } });
            QTest::newRow("date unpacks to null")
                << a.write(root) << R"([{"ok":1,"when":null}])"_ba << u"unhandled class 7"_s;
        }
        {
            ArchiveWriter a;
            const auto root = a.dictionary({ { u"price"_s, a.raw("\x23\x40\x09\x21\xFB\x54\x44\x2D\x18"_ba) } });
            QTest::newRow("real unpacks to null")
                << a.write(root) << R"([{"price":null}])"_ba << u"unhandled class 6"_s;
        }
        {
            ArchiveWriter a;
            const auto root = a.dictionary({ { u"d"_s, a.dictionary({}, { u"NSDate"_s, u"NSObject"_s }) } });
            QTest::newRow("unknown class unpacks to null")
                << a.write(root) << R"([{"d":null}])"_ba << u"unhandled dict object"_s;
        }
        {
            ArchiveWriter a;
            QTest::newRow("root UID beyond the objects") << a.write(200) << "[null]"_ba << u"unhandled class 15"_s;
        }
        {
            ArchiveWriter a;
            // Here 250 is a bare UID that no object has. The element turns into null and the array
            // keeps its length, unlike the row before, where the root itself is missing.
            const auto root = a.array({ a.string(u"x"_s), 250 });
            QTest::newRow("element UID beyond the objects")
                << a.write(root) << R"([["x",null]])"_ba << u"unhandled class 15"_s;
        }
        {
            ArchiveWriter a;
            const auto root = a.dictionary({ { u"a"_s, a.number(1) } });
            QTest::newRow("other archiver")
                << a.write(root, u"NSArchiver"_s) << "[null]"_ba << u"not NSKeyedArchiver data"_s;
        }
        {
            PListWriter w;
            // The right archiver name is present as an array element, so searching for the text
            // alone would accept this list.
            QTest::newRow("root that is no dictionary")
                << w.write(w.array({ w.ascii("NSKeyedArchiver") })) << "[null]"_ba << u"not NSKeyedArchiver data"_s;
        }
        {
            ArchiveWriter a;
            const int x = a.string(u"x"_s);
            // Has to come after the string is added: nextUid() names the next object, and a string
            // added later would take that UID, leaving the array without a reference to itself.
            const int self = a.nextUid();
            a.array({ x, self });
            QTest::newRow("array containing itself") << a.write(self) << "[null]"_ba << u"contains itself"_s;
        }
        {
            ArchiveWriter a;
            const int first = a.nextUid();
            a.dictionary({ { u"next"_s, first + 3 } }); // after the dictionary, its key and its class
            const int second = a.dictionary({ { u"back"_s, first } });
            // The first dictionary refers to a UID that did not exist yet. If the writer ever adds
            // a different number of objects, this check fails, where otherwise the row would
            // silently stop testing a cycle.
            QCOMPARE(second, first + 3);
            QTest::newRow("two dictionaries containing each other")
                << a.write(first) << "[null]"_ba << u"contains itself"_s;
        }
        {
            ArchiveWriter a;
            int inner = a.string(u"deep"_s);
            for (int i = 0; i < 100; ++i) {
                inner = a.array({ inner });
            }
            QByteArray expected = "\"deep\"";
            // Mirrors the loop above, one pair of brackets per array, starting from the quoted
            // text. One more pair is added below for the array made by asJson().
            for (int i = 0; i < 100; ++i) {
                expected = '[' + expected + ']';
            }
            QTest::newRow("nesting of 100 levels") << a.write(inner) << QByteArray('[' + expected + ']') << QString();
        }
        {
            ArchiveWriter a;
            int inner = a.string(u"deep"_s);
            // Ten times the depth accepted above. Passing the limit discards the whole result and
            // not just the innermost part, so no brackets remain.
            for (int i = 0; i < 1000; ++i) {
                inner = a.array({ inner });
            }
            QTest::newRow("nesting of 1000 levels") << a.write(inner) << "[null]"_ba << u"nested too deeply"_s;
        }
        {
            // Real archives store each text once and refer to it from every use.
            ArchiveWriter a;
            const auto type = a.string(u"FlightReservation"_s);
            const auto number = a.string(u"reservationNumber"_s);
            QList<int> reservations;
            for (int i = 0; i < 300; ++i) {
                // The number text serves as both key and value, and both texts are used in all 300
                // dictionaries. Ordinary sharing like this must stay below the expansion limit
                // that the next two rows exceed.
                reservations.push_back(a.dictionary({ { u"@type"_s, type }, { u"reservationNumber"_s, number } }));
            }
            QByteArray expected = "[[";
            for (int i = 0; i < 300; ++i) {
                expected += QByteArray(i ? "," : "")
                    + R"({"@type":"FlightReservation","reservationNumber":"reservationNumber"})";
            }
            QTest::newRow("texts shared by many objects")
                << a.write(a.array(reservations)) << QByteArray(expected + "]]") << QString();
        }
        {
            ArchiveWriter a;
            const auto text = a.string(QString(4096, u'x'));
            // Unpacked, 2000 references to 4096 characters come to 8,192,000 characters, from an
            // archive that stores the text once.
            QList<int> uids(2000, text);
            QTest::newRow("long text shared by very many references")
                << a.write(a.array(uids)) << "[null]"_ba << u"expands beyond its size"_s;
        }
        {
            // Each level refers to the one below twice: 2^40 paths through 40 objects.
            ArchiveWriter a;
            int inner = a.string(u"leaf"_s);
            // The 40 levels are fewer than the 100 accepted above, so the depth limit does not end
            // this one. Unpacking has to stop by the amount it produces, well before visiting all
            // paths.
            for (int i = 0; i < 40; ++i) {
                inner = a.array({ inner, inner });
            }
            QTest::newRow("exponentially shared objects")
                << a.write(inner) << "[null]"_ba << u"expands beyond its size"_s;
        }
    }

    void keyedArchive()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QByteArray, json);
        QFETCH(QString, message);

        PListReader reader(archive);
        QVERIFY(PListReader::maybePList(archive));
        expectDebug(message);
        QCOMPARE(asJson(reader.unpackKeyedArchive()), json);
    }

    // Every single-byte change of an archive is read without leaving the data
    // (the sanitizers watch) and without running away.
    void corruptedArchives()
    {
        ArchiveWriter a;
        const auto leg
            = a.dictionary({ { u"from"_s, a.string(u"Köln Hbf"_s) }, { u"to"_s, a.string(u"Bruxelles-Midi"_s) } });
        // The leg is referenced twice, so damage to it is met on two paths, and the price needs a
        // two-byte integer. The archive thus mixes strings, arrays, dictionaries, UIDs and
        // numbers.
        const auto root = a.dictionary({ { u"legs"_s, a.array({ leg, leg }) }, { u"price"_s, a.number(0x1234) } });
        const auto archive = a.write(root);

        // Damaged archives can log on many of the reads below, so debug output of the default
        // category is switched off for the loop and the rules are cleared afterwards.
        QLoggingCategory::setFilterRules(u"default.debug=false"_s);
        for (qsizetype pos = 0; pos < archive.size(); ++pos) {
            // Mostly type markers, which change how the following bytes are read: 0x13 starts an
            // 8-byte integer, 0x80 a UID, and 0x5F, 0x6F, 0xAF and 0xDF take their length from
            // whatever comes next. In the trailer the same bytes become sizes, counts and offsets.
            for (const char value : { '\x00', '\x0F', '\x13', '\x5F', '\x6F', '\x80', '\xAF', '\xDF', '\xFF' }) {
                auto data = archive;
                data[pos] = value;
                const PListReader reader(data);
                // The result is dropped on purpose, since many changes still give a readable
                // archive. There is also no maybePList() call first, so lists it would reject are
                // read as well.
                reader.unpackKeyedArchive();
                // Goes through the objects directly, including those the root no longer reaches,
                // and through indexes the table may not have.
                for (quint64 i = 0; i < 64; ++i) {
                    const auto v = reader.object(i);
                    const auto array = v.value<PListArray>();
                    // Runs one past the last element, so the out-of-range path is taken as well.
                    // For an object that is no array, value<PListArray>() gives a
                    // default-constructed one, and reading from that has to work too.
                    for (int j = 0; j <= array.size(); ++j) {
                        array.value(j);
                    }
                    v.value<PListDict>().value("NS.objects"_L1);
                }
            }
        }
        QLoggingCategory::setFilterRules({});
    }
};

QTEST_GUILESS_MAIN(PListReaderTest)

#include "tst_plistreader.moc"
