/*
 * Checks the byte array functions offered to scripts by evaluating short JavaScript expressions
 * and comparing the results. Apart from the protobuf test, a table function supplies rows and its
 * partner runs them: eval() publishes the row's bytes as the global "input" and runs the script,
 * and bytes() converts the result back to a QByteArray. One engine serves all rows, so globals set
 * by one script are still there for the next. Compressed input is produced on the spot with zlib,
 * while signed ticket texts are read from a JSON file.
 */
#include "engine/extractorengine.h"
#include "scripting/bytearray.h"
#include "scripting/extractorscriptengine.h"

#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <zlib.h>

#include <cstring>

using namespace Tavimo;

namespace {
// @p windowBits chooses the framing: 15 zlib, 31 gzip, -15 raw deflate.
QByteArray deflated(const QByteArray &data, int windowBits)
{
    // zlib reads zalloc, zfree and opaque from the stream during initialisation; zeroed, they
    // select its default allocators.
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        qFatal("deflateInit2 failed");
    }
    // deflateBound() needs the initialised stream, since the framing affects the size. It is an
    // upper limit for compressing the input in one go, so a single deflate() with Z_FINISH
    // completes without growing the buffer.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(out.size() - int(stream.avail_out));
    deflateEnd(&stream);
    return out;
}

// The bytes run from 0 to 250 and start over. Because 251 does not divide buffer sizes such as
// 4096, the pattern is shifted at such a boundary (byte 4096 is 80, not 0), so a repeated or
// swapped block shows up in the comparison.
QByteArray counting(int size)
{
    QByteArray b;
    for (int i = 0; i < size; ++i) {
        b.push_back(char(i % 251));
    }
    return b;
}
} // namespace

class JsApiByteArrayTest : public QObject
{
    Q_OBJECT
private:
    ExtractorEngine m_engine;

    // A script that throws does not stop the test here: evaluate() returns the error object as its
    // result, and the caller's checks have to catch it.
    QJSValue eval(const QByteArray &input, const QString &script)
    {
        auto js = m_engine.scriptEngine()->jsEngine();
        js->globalObject().setProperty(QStringLiteral("input"), js->toScriptValue(input));
        return js->evaluate(script);
    }
    // A value that cannot be converted comes back as an empty array, so tests that expect a
    // failure check the QJSValue for undefined instead.
    QByteArray bytes(const QJSValue &v) { return m_engine.scriptEngine()->jsEngine()->fromScriptValue<QByteArray>(v); }

private Q_SLOTS:
    void inflate_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray text = "The quick brown fox jumps over the lazy dog, twice: the quick brown fox.";
        // qCompress puts a four-byte length before the zlib stream.
        QTest::newRow("zlib stream from qCompress") << qCompress(text).mid(4) << true << text;
        QTest::newRow("gzip stream") << deflated(text, 31) << true << text;
        QTest::newRow("expands to 10000 bytes, all kept") << deflated(counting(10000), 15) << true << counting(10000);
        QTest::newRow("exactly 4096 bytes") << deflated(counting(4096), 15) << true << counting(4096);
        const auto max = int(JsApi::ByteArray::MaximumInflatedSize);
        QTest::newRow("exactly the maximum") << deflated(counting(max), 15) << true << counting(max);
        QTest::newRow("one byte over the maximum fails") << deflated(counting(max + 1), 15) << false << QByteArray();
        QTest::newRow("compression bomb fails") << deflated(QByteArray(20'000'000, 'x'), 15) << false << QByteArray();
        QTest::newRow("raw deflate without header fails") << deflated(text, -15) << false << QByteArray();
        QTest::newRow("not compressed data fails") << QByteArray("plain text, no zlib") << false << QByteArray();
        QTest::newRow("empty input fails") << QByteArray() << false << QByteArray();
    }
    void inflate()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, ok);
        QFETCH(QByteArray, expected);
        // An announced message that never arrives fails the test, so this also demands a warning
        // for each rejected input. It must be set up before the script runs.
        if (!ok) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^zlib decompression failed")));
        }
        const auto result = eval(input, QStringLiteral("ByteArray.inflate(input)"));
        QCOMPARE(result.isUndefined(), !ok);
        if (ok) {
            QCOMPARE(bytes(result), expected);
        }
    }

    void decodeText_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");

        // The explicit length keeps the bytes after the NUL; built from the pointer alone, the
        // array would end at "A".
        QTest::newRow("UTF-8 stops at the first NUL") << "decodeUtf8" << QByteArray("A\0B", 3) << "A";
        QTest::newRow("UTF-8 without NUL decodes all") << "decodeUtf8" << QByteArray("K\xc3\xb6ln") << u"K\u00f6ln"_qs;
        QTest::newRow("UTF-8 leading NUL gives empty text") << "decodeUtf8" << QByteArray("\0AB", 3) << "";
        QTest::newRow("UTF-8 of nothing") << "decodeUtf8" << QByteArray() << "";
        QTest::newRow("Latin-1 stops at the first NUL")
            << "decodeLatin1" << QByteArray("K\xf6ln\0x", 6) << u"K\u00f6ln"_qs;
        // 00 FF 10 splits into the six-bit groups 0, 15, 60 and 16, which are A, P, 8 and Q. The
        // leading NUL shows that toBase64, unlike the decoders, reads on past it.
        QTest::newRow("Base64 of binary bytes") << "toBase64" << QByteArray("\x00\xff\x10", 3) << "AP8Q";
    }
    void decodeText()
    {
        QFETCH(QString, function);
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        const auto result = eval(input, QStringLiteral("ByteArray.%1(input)").arg(function));
        QVERIFY(result.isString());
        QCOMPARE(result.toString(), expected);
    }

    void toBytes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("Base64 decoded") << "ByteArray.fromBase64('AP8Q')" << QByteArray("\x00\xff\x10", 3);
        QTest::newRow("Base64 round trip of every byte value")
            << "ByteArray.fromBase64(ByteArray.toBase64(input))" << counting(251);
        QTest::newRow("array buffer of the bytes") << "ByteArray.toArrayBuffer(input)" << counting(251);
    }
    void toBytes()
    {
        QFETCH(QString, script);
        QFETCH(QByteArray, expected);
        const auto result = eval(counting(251), script);
        QCOMPARE(bytes(result), expected);
    }

    void readNumberMSB_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("startBit");
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("expected");

        // In bits this is 1010 1011 1100 1101, numbered from the left. Start 4 and size 8 skip the
        // first 1010 and take 1011 1100, which is 0xBC.
        const QByteArray abcd("\xab\xcd");
        QTest::newRow("across a byte boundary") << abcd << 4 << 8 << double(0xBC);
        QTest::newRow("all bits") << abcd << 0 << 16 << double(0xABCD);
        QTest::newRow("last bit") << abcd << 15 << 1 << 1.0;
        QTest::newRow("first bit") << abcd << 0 << 1 << 1.0;
        QTest::newRow("second byte") << abcd << 8 << 8 << double(0xCD);
        QTest::newRow("size 0") << abcd << 0 << 0 << 0.0;
        QTest::newRow("negative start") << abcd << -1 << 4 << 0.0;
        QTest::newRow("size over 64") << abcd << 0 << 65 << 0.0;
        // 9 + 8 = 17 exceeds the 16 bits there are. The result is 0 as a whole, not the value of
        // the seven bits that still exist.
        QTest::newRow("range past the end") << abcd << 9 << 8 << 0.0;
        QTest::newRow("start at the end") << abcd << 16 << 1 << 0.0;
        QTest::newRow("empty data") << QByteArray() << 0 << 1 << 0.0;
        // 2 to the power 63 fits a double exactly. Taken as a signed 64-bit number, the same bits
        // would come out negative.
        QTest::newRow("64 bits, top bit set")
            << QByteArray("\x80\0\0\0\0\0\0\0", 8) << 0 << 64 << 9223372036854775808.0;
        // 2147483647 + 8 overflows an int; wrapped to a negative sum, it would slip past a check
        // against the end of the data.
        QTest::newRow("start near INT_MAX does not wrap") << abcd << 2147483647 << 8 << 0.0;
    }
    void readNumberMSB()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, startBit);
        QFETCH(int, size);
        QFETCH(double, expected);
        const auto result
            = eval(input, QStringLiteral("ByteArray.toBitArray(input).readNumberMSB(%1, %2)").arg(startBit).arg(size));
        QVERIFY2(result.isNumber(), qPrintable(result.toString()));
        QCOMPARE(result.toNumber(), expected);
    }

    // Tag 0x08 is field 1 with wire type 0, and 0x96 0x01 gives 22 + 1 * 128 = 150. Tag 0x12 is
    // field 2 with wire type 2, followed by the length 2 and two letters. The script relies on
    // fieldNumber() leaving the value in place for the read after it, and on each read moving on
    // to the next field.
    void protobuf()
    {
        // Field 1, varint 150; field 2, string "hi".
        const auto result = eval(QByteArray("\x08\x96\x01\x12\x02hi", 7),
            QStringLiteral("var r = ByteArray.toProtobufStreamReader(input);"
                           "var a = r.fieldNumber() + ':' + r.readVarintField();"
                           "a += ',' + r.fieldNumber() + ':' + r.readString();"
                           "a + ',' + r.atEnd();"));
        QCOMPARE(result.toString(), QStringLiteral("1:150,2:hi,true"));
    }

    void rsp6_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QByteArray>("payload");

        QTest::newRow("too short") << "06ABCDEFGHIJKLMNO" << QStringList() << QByteArray();
        QTest::newRow("not starting with 06") << "07ABCDEFGHIJKLMNOPQRSTUVWXYZ" << QStringList() << QByteArray();
        QTest::newRow("issuer without a key") << "06ABCDEFGHIJKXYZ0123456789"
                                              << QStringList { QStringLiteral("failed to open RSP-6 key file:"),
                                                     QStringLiteral("no RSP-6 key found for issuer:") }
                                              << QByteArray();
        // texts signed under the test keys of the ticket tests, found through the key folder variable
        QFile f(QStringLiteral(TAVIMO_TEST_DATA_DIR "/../tickets/testpki/rsp6/tickets.json"));
        QVERIFY(f.open(QFile::ReadOnly));
        const auto tickets = QJsonDocument::fromJson(f.readAll()).object();
        for (auto it = tickets.begin(); it != tickets.end(); ++it) {
            const auto t = it.value().toObject();
            QTest::newRow(qPrintable(it.key())) << t.value(QLatin1String("text")).toString() << QStringList()
                                                << t.value(QLatin1String("payload")).toString().toLatin1();
        }
    }
    void rsp6()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, warnings);
        QFETCH(QByteArray, payload);
        // Each announced warning must appear or the row fails. The texts are prefixes, escaped to
        // match literally, so whatever follows them may vary.
        for (const auto &warning : warnings) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u'^' + QRegularExpression::escape(warning)));
        }
        // The variable is set for this one call and removed before the checks, because a failing
        // check returns at once and would leave it set for later rows.
        qputenv("TAVIMO_RSP6_KEY_DIR", TAVIMO_TEST_DATA_DIR "/../tickets/testpki/rsp6/keys");
        auto js = m_engine.scriptEngine()->jsEngine();
        js->globalObject().setProperty(QStringLiteral("text"), text);
        const auto result = js->evaluate(QStringLiteral("ByteArray.decodeRsp6Ticket(text)"));
        qunsetenv("TAVIMO_RSP6_KEY_DIR");
        if (payload.isEmpty()) {
            QVERIFY(result.isUndefined());
        } else {
            QCOMPARE(bytes(result), payload);
        }
    }
};

QTEST_GUILESS_MAIN(JsApiByteArrayTest)
#include "tst_jsapibytearray.moc"
