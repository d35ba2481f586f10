/*
 * Builds ZIP archives in memory and checks what the archive reader and the pass parser make of
 * them, from a complete boarding pass to cut-off, oversized and oddly named archives. The bytes
 * come from ZipWriter, passFile() or plain literals; they go into ZipReader, Pass::fromData() or
 * Passes::fromData(), and the values read back are compared. A refusal shows as an empty read or a
 * null pass. The tests share no state but the message collector, which is installed once and
 * emptied before each run, so a count of messages belongs to a single data row.
 */
#include "shared/messagecollector.h"
#include "shared/zipwriter.h"

#include <walmora/pass.h>
#include <walmora/passes.h>
#include <ziparchive/zipreader.h>

#include <QJsonArray>
#include <QTest>
#include <QTimeZone>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace ZipTest;
using TestSupport::MessageCollector;

namespace {
// The expectations in testPass() are tied to these values. Some parts are incomplete on purpose of
// a check there: the second barcode has no encoding, the second location has no coordinates and
// the primary field has no label.
QJsonObject boardingPass()
{
    return QJsonObject {
        { u"formatVersion"_s, 1 },
        { u"passTypeIdentifier"_s, u"pass.example.air"_s },
        { u"serialNumber"_s, u"S-1"_s },
        { u"organizationName"_s, u"Example Air"_s },
        { u"description"_s, u"Boarding pass"_s },
        { u"relevantDate"_s, u"2026-03-03T10:30+01:00"_s },
        { u"barcodes"_s,
            QJsonArray { QJsonObject { { u"format"_s, u"PKBarcodeFormatPDF417"_s }, { u"message"_s, u"M1TEST"_s },
                             { u"messageEncoding"_s, u"iso-8859-1"_s } },
                QJsonObject { { u"format"_s, u"PKBarcodeFormatQR"_s }, { u"message"_s, u"QRDATA"_s } } } },
        { u"locations"_s,
            QJsonArray { QJsonObject {
                             { u"latitude"_s, 52.5 }, { u"longitude"_s, 13.4 }, { u"relevantText"_s, u"Gate area"_s } },
                QJsonObject { { u"relevantText"_s, u"no coordinates"_s } } } },
        { u"boardingPass"_s,
            QJsonObject { { u"transitType"_s, u"PKTransitTypeAir"_s },
                { u"headerFields"_s,
                    QJsonArray { QJsonObject {
                        { u"key"_s, u"gate"_s }, { u"label"_s, u"GATE"_s }, { u"value"_s, u"B12"_s } } } },
                { u"primaryFields"_s,
                    QJsonArray { QJsonObject { { u"key"_s, u"boarding"_s }, { u"value"_s, u"2026-03-03T10:00+01:00"_s },
                        { u"timeStyle"_s, u"PKDateStyleShort"_s } } } },
                { u"backFields"_s,
                    QJsonArray { QJsonObject {
                        { u"key"_s, u"price"_s }, { u"value"_s, 12.5 }, { u"currencyCode"_s, u"EUR"_s } } } } } },
    };
}

// Joins key, label and display text with bars, so one string comparison covers a whole field and a
// list comparison also covers the order. A missing label leaves its place empty, as in
// "boarding||10:00".
QStringList fieldTexts(const QList<Walmora::Field> &fields)
{
    QStringList l;
    for (const auto &f : fields) {
        l.push_back(f.key() + u'|' + f.label() + u'|' + f.valueDisplayString());
    }
    return l;
}
} // namespace

class WalmoraTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { MessageCollector::install(); }
    // Qt Test calls init() before each data row, not just before each test function. Without the
    // clearing, the limits on the number of messages would count those of earlier rows.
    void init() { MessageCollector::messages.clear(); }

    void testEntryNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("listed");

        QTest::newRow("plain") << "pass.json"_ba << true;
        QTest::newRow("in a folder") << "en.lproj/pass.strings"_ba << true;
        QTest::newRow("dots in a name are fine") << "a..b.txt"_ba << true;
        QTest::newRow("parent folder") << "../pass.json"_ba << false;
        QTest::newRow("parent folder inside") << "en.lproj/../../x"_ba << false;
        QTest::newRow("absolute") << "/etc/passwd"_ba << false;
        QTest::newRow("drive letter") << "C:/x"_ba << false;
        QTest::newRow("backslash") << "..\\x"_ba << false;
        QTest::newRow("folder entry") << "folder/"_ba << false;
    }
    // Each name is stored next to a harmless entry. A refused name must be missing from the list
    // and unreadable when asked for directly, while "other" must stay listed: one bad name does
    // not make the whole archive invalid.
    void testEntryNames()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, listed);
        const auto data = ZipWriter().add(name, "content").add("other", "x").write();
        const ZipArchive::ZipReader zip(data);
        QVERIFY(zip.isValid());
        QCOMPARE(zip.entryNames().contains(QString::fromUtf8(name)), listed);
        // Every name is stored with non-empty content, so an empty read can only mean that the
        // entry was refused.
        QCOMPARE(zip.read(QString::fromUtf8(name)).isEmpty(), !listed);
        QVERIFY(zip.entryNames().contains(u"other"_s));
    }

    void testHostileArchives_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("valid");

        // The entries e0 to e9999 are tiny; it is their number alone that must make the reader
        // refuse the archive.
        ZipWriter many;
        for (int i = 0; i < 10'000; ++i) {
            many.add("e" + QByteArray::number(i), "x");
        }
        QTest::newRow("10000 entries") << many.write() << false;
        QTest::newRow("not a ZIP file") << "PK\x03\x04 but nothing else follows"_ba << false;
        QTest::newRow("empty") << QByteArray() << false;
        // A ZIP file is read from the record at its end, which leads to the directory. Losing the
        // last 10 bytes damages that record although the entry data in front is complete.
        auto cut = ZipWriter().add("pass.json", "{}").write();
        QTest::newRow("directory cut off") << cut.left(cut.size() - 10) << false;
        // The claimed size is 4294967280 bytes, 16 short of 4 GiB, for two bytes of content. The
        // directory itself is well formed, so the archive counts as valid and only reading the
        // entry fails.
        QTest::newRow("entry claiming 4 GiB")
            << ZipWriter().addDeflatedClaiming("pass.json", "{}", 0xFFFFFFF0u).write() << true;
        // The opposite case: 20,000,000 equal bytes deflate to very little, and the entry claims
        // 100. Reading has to give nothing, not the first 100 bytes.
        QTest::newRow("entry inflating beyond its claim")
            << ZipWriter().addDeflatedClaiming("pass.json", QByteArray(20'000'000, '{'), 100).write() << true;
    }
    void testHostileArchives()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, valid);
        const ZipArchive::ZipReader zip(data);
        QCOMPARE(zip.isValid(), valid);
        // This holds for valid and invalid rows alike; the archive of 10000 entries, for example,
        // has no pass.json at all.
        QVERIFY(zip.read(u"pass.json"_s).isEmpty());
        // The limit is checked before Pass::fromData() runs, so it covers opening the archive and
        // one failed read. A damaged archive may be reported once, but not once per entry.
        QVERIFY(MessageCollector::messages.size() <= 1);
        const std::unique_ptr<Walmora::Pass> pass(Walmora::Pass::fromData(data));
        QVERIFY(!pass);
    }

    // The limit is inclusive: 2000 bytes pass a limit of 2000. With a limit of 1999 the result is
    // empty and not cut to 1999 bytes, so a caller cannot mistake part of an entry for the whole.
    void testReadSizeLimit()
    {
        const auto data = ZipWriter().addDeflated("big", QByteArray(2000, 'a')).write();
        const ZipArchive::ZipReader zip(data);
        QCOMPARE(zip.read(u"big"_s, 2000).size(), 2000);
        QVERIFY(zip.read(u"big"_s, 1999).isEmpty());
    }

    void testPass()
    {
        const std::unique_ptr<Walmora::Pass> pass(Walmora::Pass::fromData(passFile(boardingPass())));
        QVERIFY(pass);
        QCOMPARE(pass->type(), Walmora::Pass::BoardingPass);
        QCOMPARE(pass->transitType(), Walmora::Pass::Air);
        QCOMPARE(pass->passTypeIdentifier(), u"pass.example.air"_s);
        QCOMPARE(pass->serialNumber(), u"S-1"_s);
        QCOMPARE(pass->organizationName(), u"Example Air"_s);
        // The pass says 10:30+01:00, which is 09:30 UTC. QDateTime compares moments, so the offset
        // the parser keeps does not matter here.
        QCOMPARE(pass->relevantDate(), QDateTime({ 2026, 3, 3 }, { 9, 30 }, Qt::UTC));
        // The fixture has no expiration date; a missing date is an invalid QDateTime, not some
        // default day.
        QVERIFY(!pass->expirationDate().isValid());

        const auto barcodes = pass->barcodes();
        QCOMPARE(barcodes.size(), 2);
        QCOMPARE(barcodes[0].format(), Walmora::Barcode::PDF417);
        QCOMPARE(barcodes[0].message(), u"M1TEST"_s);
        QCOMPARE(barcodes[0].messageEncoding(), u"iso-8859-1"_s);
        QCOMPARE(barcodes[1].format(), Walmora::Barcode::QR);

        // a location without coordinates is of no use
        QCOMPARE(pass->locations().size(), 1);
        QCOMPARE(pass->locations()[0].latitude(), 52.5);
        QCOMPARE(pass->locations()[0].relevantText(), u"Gate area"_s);

        QCOMPARE(fieldTexts(pass->headerFields()), QStringList { u"gate|GATE|B12"_s });
        // The value is a date and time, yet the time style alone is given, so the text shows the
        // time only. It is the clock time as written with its +01:00 offset, not 09:00 in UTC.
        QCOMPARE(fieldTexts(pass->primaryFields()), QStringList { u"boarding||10:00"_s });
        // fields() lists header, primary and back fields in this order. The number 12.5 with its
        // currency code is shown with two decimals as "12.50 EUR".
        QCOMPARE(fieldTexts(pass->fields()),
            (QStringList { u"gate|GATE|B12"_s, u"boarding||10:00"_s, u"price||12.50 EUR"_s }));
        // Index 1 is the boarding field. Its text is turned into a QDateTime, not merely formatted
        // as one.
        QCOMPARE(pass->fields()[1].value().metaType(), QMetaType::fromType<QDateTime>());
    }

    void testPassKinds_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("transit");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("transitType");

        // The last two columns are the numeric values of the type and transit enumerators,
        // compared as int. Reordering either enumeration breaks these rows.
        QTest::newRow("train") << u"boardingPass"_s << u"PKTransitTypeTrain"_s << 0 << 3;
        QTest::newRow("bus") << u"boardingPass"_s << u"PKTransitTypeBus"_s << 0 << 2;
        QTest::newRow("boat") << u"boardingPass"_s << u"PKTransitTypeBoat"_s << 0 << 1;
        // An unknown transit type does not reject the pass; it gives the same value 4 as the rows
        // without a transit type.
        QTest::newRow("unknown transit is other") << u"boardingPass"_s << u"PKTransitTypeRocket"_s << 0 << 4;
        QTest::newRow("coupon") << u"coupon"_s << QString() << 1 << 4;
        QTest::newRow("event ticket") << u"eventTicket"_s << QString() << 2 << 4;
        QTest::newRow("generic") << u"generic"_s << QString() << 3 << 4;
        QTest::newRow("store card") << u"storeCard"_s << QString() << 4 << 4;
    }
    void testPassKinds()
    {
        QFETCH(QString, style);
        QFETCH(QString, transit);
        QFETCH(int, type);
        QFETCH(int, transitType);
        QJsonObject styleObj;
        // An empty transit column leaves the member out, so those rows test an absent transit type
        // and not an empty string.
        if (!transit.isEmpty()) {
            styleObj.insert(u"transitType"_s, transit);
        }
        const std::unique_ptr<Walmora::Pass> pass(Walmora::Pass::fromData(passFile({ { style, styleObj } })));
        QVERIFY(pass);
        QCOMPARE(int(pass->type()), type);
        QCOMPARE(int(pass->transitType()), transitType);
    }

    void testBrokenPasses_data()
    {
        QTest::addColumn<QByteArray>("data");

        QTest::newRow("pass.json not JSON") << ZipWriter().add("pass.json", "{ not json").write();
        QTest::newRow("pass.json an array") << ZipWriter().add("pass.json", "[1, 2]").write();
        // The file is proper JSON in a proper archive; it fails because no member names a kind of
        // pass.
        QTest::newRow("no pass style") << passFile({ { u"serialNumber"_s, u"1"_s } });
        QTest::newRow("pass style not an object") << passFile({ { u"eventTicket"_s, 5 } });
        QTest::newRow("no pass.json") << ZipWriter().add("other.json", "{}").write();
        // The content would make a usable event ticket. It must not be found, because an entry
        // name leading out of the archive does not stand in for pass.json.
        QTest::newRow("pass.json only outside the archive")
            << ZipWriter().add("../pass.json", R"({"eventTicket":{}})").write();
    }
    void testBrokenPasses()
    {
        QFETCH(QByteArray, data);
        const std::unique_ptr<Walmora::Pass> pass(Walmora::Pass::fromData(data));
        QVERIFY(!pass);
        QVERIFY(MessageCollector::messages.size() <= 1);
    }

    void testLocalization()
    {
        QJsonObject json { { u"organizationName"_s, u"ORG"_s }, { u"description"_s, u"untranslated"_s },
            { u"eventTicket"_s,
                QJsonObject { { u"primaryFields"_s,
                    QJsonArray { QJsonObject {
                        { u"key"_s, u"k"_s }, { u"label"_s, u"LBL"_s }, { u"value"_s, u"VAL"_s } } } } } } };
        // UTF-16 with byte-order mark, comments and escapes, as pass tools write them
        const auto strings
            = QStringLiteral("/* \"ORG\" = \"wrong\"; */\n\"ORG\" = \"Concert Hall\";\n// \"LBL\" = \"x\";\n"
                             "\"LBL\" = \"Seat \\\"row\\\"\";\n\"VAL\" = \"K\u00f6ln\";\n");
        // These two bytes mark the text as little-endian UTF-16. The explicit length keeps the
        // array to exactly the mark.
        QByteArray utf16("\xff\xfe", 2);
        // size() counts 16-bit units, so the length in bytes is twice that.
        utf16.append(reinterpret_cast<const char *>(strings.utf16()), strings.size() * 2);
        const auto data = ZipWriter()
                              .addDeflated("pass.json", QJsonDocument(json).toJson())
                              .add("en.lproj/pass.strings", utf16)
                              .write();
        const std::unique_ptr<Walmora::Pass> pass(Walmora::Pass::fromData(data));
        QVERIFY(pass);
        // The commented-out lines map ORG to "wrong" and LBL to "x". Getting "Concert Hall" here
        // and the quoted row below shows that they were skipped and that escaped quotes do not end
        // a value.
        QCOMPARE(pass->organizationName(), u"Concert Hall"_s);
        // A text without an entry in the strings file is kept as it stands.
        QCOMPARE(pass->description(), u"untranslated"_s);
        QCOMPARE(fieldTexts(pass->fields()), QStringList { u"k|Seat \"row\"|K\u00f6ln"_s });
    }

    void testBundle()
    {
        const auto a = passFile({ { u"eventTicket"_s, QJsonObject() }, { u"serialNumber"_s, u"A"_s } });
        const auto b = passFile({ { u"eventTicket"_s, QJsonObject() }, { u"serialNumber"_s, u"B"_s } });
        const auto data = ZipWriter()
                              .add("b.pkpass", b)
                              .add("readme.txt", "not a pass")
                              .add("../evil.pkpass", a)
                              .add("A.PKPASS", a)
                              .write();
        const std::unique_ptr<Walmora::Passes> passes(Walmora::Passes::fromData(data));
        QVERIFY(passes);
        // Entries keep the order of the archive and the extension is matched without regard to
        // case. The text file and the name leading out of the archive are left out.
        QCOMPARE(passes->entries(), (QStringList { u"b.pkpass"_s, u"A.PKPASS"_s }));
        const std::unique_ptr<Walmora::Pass> first(Walmora::Pass::fromData(passes->passData(u"b.pkpass"_s)));
        QVERIFY(first);
        QCOMPARE(first->serialNumber(), u"B"_s);
        // Asking for the refused name directly must not get round the filtered list.
        QVERIFY(passes->passData(u"../evil.pkpass"_s).isEmpty());
    }
};

// Runs without a GUI application, so no display is needed. The include of the .moc file below is
// required because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(WalmoraTest)
#include "tst_walmora.moc"
