/*
 * Checks the way from a scanned barcode to a VdvTicket: finding the signature, its remainder, the
 * CV certificate and the CA reference, getting the keys, recovering the message and parsing it.
 * The inputs are ticket files from a test PKI, and several rows cut or patch the valid one. The
 * certificate directory is state shared by all parsers, so init() sets it again before each row.
 * Failures are told apart by their log messages, which the collector gathers.
 */
#include "model/person.h"
#include "tickets/vdv/berelement.h"
#include "tickets/vdv/vdvticketparser.h"

#include "shared/messagecollector.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// TAVIMO_TEST_DATA_DIR has to be a string literal, since it is joined with the path at compile
// time.
const QString PkiDir = QStringLiteral(TAVIMO_TEST_DATA_DIR "/../testpki/vdv");

// A missing file aborts the run; an empty result would look like a rejected ticket and let the
// tests for invalid input pass.
QByteArray readTicket(const QString &name)
{
    QFile f(PkiDir + QLatin1String("/tickets/") + name);
    if (!f.open(QFile::ReadOnly)) {
        qFatal("missing test ticket %s", qPrintable(name));
    }
    return f.readAll();
}

// Offset of the CV certificate: behind the signature and its remainder.
int certificateOffset(const QByteArray &data)
{
    const BER::Element signature(data);
    return signature.size() + signature.next().size();
}
} // namespace

class VdvTicketParserTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("org.halvex.tavimo.debug=true"));
        TestSupport::MessageCollector::install({ QtDebugMsg, QtWarningMsg });
    }
    void init()
    {
        TestSupport::MessageCollector::messages.clear();
        VdvTicketParser::setCertificateDirectory(PkiDir + QLatin1String("/certs"));
    }
    // Leaves no directory of this test behind in the shared setting.
    void cleanupTestCase() { VdvTicketParser::setCertificateDirectory({}); }

    void libraryShipsNoCertificates()
    {
        QVERIFY(QDir(QStringLiteral(":/org.halvex.orvel/tavimo/vdv/certs/")).entryList(QDir::Files).isEmpty());
    }

    void validChain_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("CV key signed by the sub-CA") << QStringLiteral("valid.bin");
        QTest::newRow("plain CV key, CA not needed") << QStringLiteral("plain-cv-key.bin");
    }
    void validChain()
    {
        QFETCH(QString, file);
        const auto data = readTicket(file);
        QVERIFY(VdvTicketParser::maybeVdvTicket(data));

        VdvTicketParser parser;
        QVERIFY(parser.parse(data));
        const auto ticket = parser.ticket();
        QCOMPARE(ticket.ticketNumber(), QStringLiteral("123456789"));
        QCOMPARE(ticket.beginDateTime(), QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
        // Packed times hold seconds in steps of two, so the last one of a day is 58.
        QCOMPARE(ticket.endDateTime(), QDateTime(QDate(2026, 3, 31), QTime(23, 59, 58)));
        QCOMPARE(ticket.serviceClass(), VdvTicket::SecondClass);
        QCOMPARE(ticket.person().givenName(), QStringLiteral("Erika"));
        QCOMPARE(ticket.person().familyName(), QStringLiteral("Mustermann"));
        QCOMPARE(ticket.issuerId(), 6262);
        QCOMPARE(ticket.operatorId(), 3000);
        // The raw data is the whole barcode content, not the message recovered from it.
        QCOMPARE(ticket.rawData(), data);
    }

    void certificateFolderFromEnvironment()
    {
        // Clears what init() has set, so that the variable alone names the folder.
        VdvTicketParser::setCertificateDirectory({});
        qputenv("TAVIMO_VDV_CERTIFICATE_DIR", QFile::encodeName(PkiDir + QLatin1String("/certs")));
        VdvTicketParser parser;
        const auto parsed = parser.parse(readTicket(QStringLiteral("valid.bin")));
        // Comes before the check, because a failing QVERIFY returns at once and would leave the
        // variable set for later tests.
        qunsetenv("TAVIMO_VDV_CERTIFICATE_DIR");
        QVERIFY(parsed);
    }

    void invalidChain_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("certificates");
        QTest::addColumn<QStringList>("reasons");

        const auto valid = readTicket(QStringLiteral("valid.bin"));
        const auto certs = QStringLiteral("certs");
        QTest::newRow("CV key signed by another CA")
            << readTicket(QStringLiteral("signed-by-other-ca.bin")) << certs
            << QStringList { u"decrypting certificate key failed!"_s, u"Failed to decode CV certificate."_s };
        QTest::newRow("CA not in the folder")
            << readTicket(QStringLiteral("unknown-ca.bin")) << certs
            << QStringList { u"Could not find CA certificate \"5858564456100101\""_s };
        // Needs TAVIMO_VDV_CERTIFICATE_DIR to be unset, because the parser turns to it when no
        // directory is set.
        QTest::newRow("no certificate folder")
            << valid << QString() << QStringList { u"Failed to open CA cert file"_s };
        // Changing one byte of the signature spoils the recovery; the ticket then finds too little
        // data, which explains the second reason.
        auto badSignature = valid;
        badSignature[10] = char(badSignature[10] ^ 0x55);
        QTest::newRow("bad ticket signature")
            << badSignature << certs << QStringList { u"RSA message recovery failed:"_s, u"Ticket data too small"_s };
        // Keeps the signature and remainder whole and 150 bytes of what follows.
        QTest::newRow("truncated certificate")
            << valid.left(certificateOffset(valid) + 150) << certs << QStringList { u"Invalid CV signature:"_s };
        QTest::newRow("unknown certificate profile")
            << readTicket(QStringLiteral("unknown-profile.bin")) << certs
            << QStringList { u"Unknown certificate profile identifier: 2"_s, u"Failed to decode CV certificate."_s };
        QTest::newRow("key body shorter than its key")
            << readTicket(QStringLiteral("short-key-body.bin")) << certs
            << QStringList { u"decrypting certificate key failed!"_s, u"Failed to decode CV certificate."_s };
        QTest::newRow("recovered message is not a ticket") << readTicket(QStringLiteral("bad-trailer.bin")) << certs
                                                           << QStringList { u"Invalid ticket trailer identifier:"_s };
        // The reference closes the data with a tag, a length and 8 bytes. One byte is dropped, and
        // the length, now eighth from the end, is set to 7 to match. The element stays well formed
        // but is too short.
        auto shortReference = valid.chopped(1);
        shortReference[shortReference.size() - 8] = 7;
        QTest::newRow("CA reference of 7 bytes")
            << shortReference << certs << QStringList { u"Cannot obtain CA Reference."_s };
        // Removes the reference completely: 2 + 8 bytes.
        QTest::newRow("CA reference missing")
            << valid.chopped(10) << certs << QStringList { u"Invalid CA Reference."_s };
        QTest::newRow("root CA file holds a signed key")
            << valid << QStringLiteral("selfnamed")
            << QStringList { u"Root CA certificate without a plain key."_s, u"Could not find CA certificate"_s };
        // Joins the signature directly to the certificate, so the element after the signature has
        // the wrong type.
        QTest::newRow("signature remainder missing")
            << valid.left(BER::Element(valid).size()) + valid.mid(certificateOffset(valid)) << certs
            << QStringList { u"Invalid VDV signature remainder."_s };
        QTest::newRow("no signature") << valid.mid(BER::Element(valid).size()) << certs
                                      << QStringList { u"Invalid VDV ticket signature."_s };
    }
    void invalidChain()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, certificates);
        QFETCH(QStringList, reasons);

        VdvTicketParser::setCertificateDirectory(
            certificates.isEmpty() ? QString() : PkiDir + QLatin1Char('/') + certificates);
        VdvTicketParser parser;
        QVERIFY(!parser.parse(data));
        QVERIFY(!parser.ticket().isValid());
        auto messages = TestSupport::MessageCollector::messages;
        // The reasons have to appear in the listed order, with other messages allowed in between.
        // Each hit is erased together with everything before it, so the next search starts behind
        // it; this works on a copy of the collected messages.
        for (const auto &reason : reasons) {
            const auto it
                = std::find_if(messages.begin(), messages.end(), [&](const auto &m) { return m.startsWith(reason); });
            QVERIFY2(it != messages.end(), qPrintable(reason + QLatin1String(" not in ") + messages.join(u'|')));
            messages.erase(messages.begin(), it + 1);
        }
    }

    void maybeVdvTicket_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("result");

        const auto valid = readTicket(QStringLiteral("valid.bin"));
        QTest::newRow("valid") << valid << true;
        QTest::newRow("351 bytes") << valid.left(351) << false;
        // parse() gets the same file in invalidChain(), where the trailer is rejected after the
        // recovery instead.
        QTest::newRow("no trailer") << readTicket(QStringLiteral("bad-trailer.bin")) << false;
        // an empty remainder cannot hold the trailer; reading before it would look into the signature
        QByteArray tiny = QByteArray::fromHex("9E03") + "VDV" + QByteArray::fromHex("9A00");
        // The empty remainder ends at byte 7; five bytes back, at byte 2, stands the VDV of the
        // signature. The zeros bring the size to 407, so that length is not the reason for the
        // refusal.
        QTest::newRow("remainder shorter than the trailer") << tiny + QByteArray(400, '\0') << false;
        QTest::newRow("no signature") << QByteArray(400, '\x9A') << false;
    }
    void maybeVdvTicket()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, result);
        QCOMPARE(VdvTicketParser::maybeVdvTicket(data), result);
    }
};

QTEST_GUILESS_MAIN(VdvTicketParserTest)
#include "tst_vdvticketparser.moc"
