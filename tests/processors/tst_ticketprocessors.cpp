/*
 * Tests how four ticket processors (ELB, SSB, IATA boarding pass, VDV) recognise barcode bytes,
 * decode them into a node and turn that node into tickets or reservations. Small builders at the
 * top assemble barcodes field by field, so a test can change one value and follow it to the
 * result. Most tests pass through nodeFromData or a hand-made node, then beforeExtractors, and
 * read node.result(); others go through ExtractorDocumentNodeFactory to check the chosen MIME
 * type. The tests share the static message list of MessageCollector, emptied before each data row,
 * and the VDV certificate directory, which must be set before a VDV barcode is decoded.
 */
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorfilter.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/organization.h"
#include "model/person.h"
#include "model/seat.h"
#include "model/ticket.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/traintrip.h"
#include "processors/elbdocumentprocessor_p.h"
#include "processors/iatabcbpdocumentprocessor_p.h"
#include "processors/ssbdocumentprocessor_p.h"
#include "processors/vdvdocumentprocessor_p.h"
#include "tickets/elb/elbticket.h"
#include "tickets/iata/iatabcbp.h"
#include "tickets/ssb/ssbv1ticket.h"
#include "tickets/ssb/ssbv3ticket.h"
#include "tickets/vdv/vdvticket.h"
#include "tickets/vdv/vdvticketparser.h"

#include "shared/bitwriter.h"
#include "shared/boardingpasswriter.h"
#include "shared/messagecollector.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;
using TestSupport::MessageCollector;

namespace {
// The macro is joined to the next literal by the preprocessor's adjacent-string rule, so it has to
// expand to a quoted string, not to a bare path.
const QString VdvPkiDir = QStringLiteral(TAVIMO_TEST_DATA_DIR "/../tickets/testpki/vdv");

// Aborts the whole run when the file can't be opened. Returning an empty array instead would let
// rows that expect a null node pass for the wrong reason, for example the truncated VDV barcode.
// QVERIFY is no option here, as it returns without a value.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QFile::ReadOnly)) {
        qFatal("missing test file %s", qPrintable(path));
    }
    return f.readAll();
}

// A complete signed barcode, which decodes only while the certificate directory set in
// initTestCase is in force.
QByteArray vdvBarcode()
{
    return readFile(VdvPkiDir + QLatin1String("/tickets/valid.bin"));
}

// Expected ticket token for binary barcodes: the raw bytes in Base64 behind a fixed prefix. Base64
// keeps zero and control bytes intact in a string, so tests can compare the token with exactly the
// bytes they put in.
QString token(const QByteArray &raw)
{
    return QLatin1String("aztecbin:") + QString::fromLatin1(raw.toBase64());
}

// An ELB ticket with one segment, emitted on day 120 of a year ending in 4.
QByteArray elbTicket()
{
    // The head is 49 characters and the segment 36, which makes 85 in total. Tests address single
    // characters by index, so inserting or removing one here shifts what they alter: index 19 is
    // the 0 near the end of the first literal and index 30 lies within "FUTUREUSE.".
    return QByteArray("eHABQXRTZA12345678902"
                      "11"
                      "FUTUREUSE."
                      "AD0102"
                      "4120121130")
        + "FRPNOFRLYS006641A1B2123011084"
          "2PT00SC";
}

// Builds a one-leg pass for DOE/JOHN, or a two-leg pass for any count above 1. The legs differ in
// booking reference and carrier, so a test can tell which one a value came from. Only the first
// leg gets a repeated conditional section set here.
QString boardingPass(int legs = 1)
{
    TestSupport::BoardingPassLeg first;
    first.conditional = TestSupport::repeatedConditional();
    QList<TestSupport::BoardingPassLeg> list { first };
    if (legs > 1) {
        TestSupport::BoardingPassLeg second;
        second.pnr = u"XYZ789"_s;
        second.from = u"LHR"_s;
        second.to = u"JFK"_s;
        second.carrier = u"BA"_s;
        second.flightNumber = u"0117"_s;
        list.push_back(second);
    }
    return TestSupport::boardingPass(u"DOE/JOHN"_s, list, TestSupport::uniqueConditional());
}

// ERA SSB version 3: the fields the processor reads, each at its bit offset.
struct SsbFields
{
    int type = 1;
    int issuer = 1080;
    int travelClass = 2;
    QByteArray reference = "ABC123DEF45678";
    // Only the last digit of the year is stored. Together with the context date of January 2026
    // that nodeWith uses by default, 6 becomes 2026.
    int yearDigit = 6;
    int issuingDay = 60; // 1 March in 2026
    // Chooses how both stations are written: 0 writes the numbers, any other value writes the
    // letter codes. The flag is one bit wide, so only 0 and 1 can be encoded.
    int stationFlag = 0;
    quint64 departureNumber = 8011160;
    quint64 arrivalNumber = 8000261;
    QByteArray departureCode;
    QByteArray arrivalCode;
    // type 1
    int departureOffset = 5;
    QByteArray train = "ICE12";
    int coach = 11;
    QByteArray seat = "045";
    // types 2 and 3
    int firstDay = 2;
    int lastDay = 4;
    // Name starts at bit 239 and leader at bit 225, only 14 bits earlier, so any leader longer
    // than two characters runs into the name. Set just one of them per ticket.
    QByteArray name;
    QByteArray leader;

    // Packs text at six bits per character, storing the code minus 32: 'A' (65) becomes 33 and a
    // space becomes 0. Only codes 32 to 95 fit, so lower-case letters can't be used. Bits left at
    // zero after the text read back as spaces.
    static void chars(TestSupport::BitWriter &w, int start, const QByteArray &text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            w.writeAt(start + 6 * i, quint8(text[i]) - 32, 6);
        }
    }

    // Writes the fields shared by all types first, then the part whose layout depends on the type.
    // Every type other than 1, including the unsupported 4 and 9, gets the layout of open tickets.
    QByteArray build() const
    {
        TestSupport::BitWriter w;
        // The full 114 bytes are laid out before any field is placed, so the result has the length
        // of a version 3 ticket however few fields are filled.
        w.padToBytes(114);
        w.writeAt(0, 3, 4);
        w.writeAt(4, issuer, 14);
        w.writeAt(22, type, 5);
        w.writeAt(42, travelClass, 6);
        chars(w, 48, reference);
        w.writeAt(132, yearDigit, 4);
        w.writeAt(136, issuingDay, 9);
        const bool reservation = type == 1;
        // Open tickets hold their two 9-bit validity days at bits 146 to 163, before the stations.
        // That moves the flag from 147 to 164 and every station offset by the same 17 bits, for
        // example 152 to 169.
        const int flag = reservation ? 147 : 164;
        w.writeAt(flag, stationFlag, 1);
        if (stationFlag == 0) {
            // The two numbers take 28 bits each and end right where the next field begins: 152 +
            // 28 = 180 and 180 + 28 = 208 for a reservation. 28 bits hold values up to 268435455,
            // so eight-digit codes fit.
            w.writeAt(reservation ? 152 : 169, departureNumber, 28);
            w.writeAt(reservation ? 180 : 197, arrivalNumber, 28);
        } else {
            // Five letters take 30 bits, which fills the gap to the arrival code exactly (148 + 30
            // = 178). A longer departure code would spill into the arrival code.
            chars(w, reservation ? 148 : 165, departureCode);
            chars(w, reservation ? 178 : 195, arrivalCode);
        }
        if (reservation) {
            w.writeAt(208, departureOffset, 9);
            // The train number has room for five characters: 228 + 30 = 258, where the coach
            // starts.
            chars(w, 228, train);
            w.writeAt(258, coach, 10);
            chars(w, 268, seat);
        } else {
            w.writeAt(146, firstDay, 9);
            w.writeAt(155, lastDay, 9);
            chars(w, 239, name);
            chars(w, 225, leader);
        }
        return w.data();
    }
};

// A recovered VDV ticket message, second class, product 9999 by default.
struct VdvMessage
{
    // Big-endian product number: 0x270F is 9999. It must stay two bytes long, as the fields behind
    // it in the header are found by position.
    QByteArray productNumber = QByteArray::fromHex("270F");
    // 17 bytes, of which the tests alter two places: byte 7 is the class, here 2, and bytes 9 and
    // 10 are the price in cents, 0x0BB8 = 3000 for 30.00 EUR.
    QByteArray basicData = QByteArray::fromHex("0102000000000302000BB8001300001234");

    // Writes tag, length and content with a single length byte. In this encoding one byte covers
    // lengths up to 127 only; the largest block built here, the one tagged 0x85, holds 42 bytes.
    static QByteArray tlv(uint8_t tag, const QByteArray &content)
    {
        return QByteArray(1, char(tag)) + QByteArray(1, char(content.size())) + content;
    }

    QByteArray build() const
    {
        // The leading FFFFFFFF is the ticket number, 4294967295. It is the largest unsigned 32-bit
        // value, so reading it as signed anywhere on the way would show up as -1.
        const QByteArray header
            = QByteArray::fromHex("FFFFFFFF1876") + productNumber + QByteArray::fromHex("0BB836F18BE036F18BE0");
        // The '#' parts the first name from the family name, which is why the test expects
        // "Mustermann" alone as the family name.
        const QByteArray traveler = QByteArray::fromHex("0119850321") + "Erika#Mustermann";
        return header + tlv(0x85, tlv(0xDA, basicData) + tlv(0xDB, traveler)) + QByteArray(17, '\x01')
            + tlv(0x8A, QByteArray(40, '\x02')) + QByteArray(12, '\x03') + QByteArray("VDV\x01\x11", 5);
    }
};

// Puts decoded content straight into a node, so a test of beforeExtractors doesn't depend on the
// recognition step. The context date matters for SSB, whose dates carry one digit of the year: the
// default of 10 January 2026 turns year digit 6 and day 60 into 1 March 2026.
ExtractorDocumentNode nodeWith(const ExtractorDocumentProcessor *processor, const QVariant &content,
    const QDateTime &context = QDateTime({ 2026, 1, 10 }, { 12, 0 }))
{
    ExtractorDocumentNode node;
    node.setProcessor(processor);
    node.setContent(content);
    node.setContextDateTime(context);
    return node;
}

// Lets data rows name a processor by value. The numeric values also index the name table in
// hostile_data, so keep both in the same order.
enum class Kind
{
    Elb,
    Ssb,
    Iata,
    Vdv,
};

// Returns one shared instance per kind, created on the first call and kept until the program ends.
// Nodes are given the bare pointer, so the processor has to outlive them.
const ExtractorDocumentProcessor *processorFor(Kind kind)
{
    static const ElbDocumentProcessor elb;
    static const SsbDocumentProcessor ssb;
    static const IataBcbpDocumentProcessor iata;
    static const VdvDocumentProcessor vdv;
    switch (kind) {
    case Kind::Elb:
        return &elb;
    case Kind::Ssb:
        return &ssb;
    case Kind::Iata:
        return &iata;
    case Kind::Vdv:
        return &vdv;
    }
    // Reached only for a value outside the enumeration, since every enumerator returns above.
    return nullptr;
}
} // namespace

// Registers Kind as a meta type, which the test data table needs for storing and fetching a column
// of it. The macro belongs at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class TicketProcessorsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before all tests. Debug output of the library is switched off so that the
    // collected messages hold only what the tests count, and the certificates are set here because
    // the VDV reader checks signatures while decoding.
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("org.halvex.tavimo.debug=false"));
        MessageCollector::install();
        VdvTicketParser::setCertificateDirectory(VdvPkiDir + QLatin1String("/certs"));
    }
    // Runs before every data row, also after the _data functions, so a message count covers the
    // row under test alone.
    void init() { MessageCollector::messages.clear(); }
    // The directory is static state of the parser, so it is reset once the last test has run.
    void cleanupTestCase() { VdvTicketParser::setCertificateDirectory({}); }

    // Recognised bytes decode into the reader's ticket; the node factory then picks the right MIME type.
    void recognised_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QMetaType>("contentType");

        QTest::newRow("ELB") << Kind::Elb << elbTicket() << u"internal/era-elb"_s << QMetaType::fromType<ELBTicket>();
        QTest::newRow("SSB v3") << Kind::Ssb << SsbFields().build() << u"internal/era-ssb"_s
                                << QMetaType::fromType<SSBv3Ticket>();
        // 114 bytes become 152 Base64 characters without padding. The text has to be recognised
        // and decoded to the same ticket type as the raw bytes.
        QTest::newRow("SSB v3 in base64") << Kind::Ssb << SsbFields().build().toBase64() << u"internal/era-ssb"_s
                                          << QMetaType::fromType<SSBv3Ticket>();
        TestSupport::BitWriter v1;
        // The first four bits are the version, and a version 1 ticket is 107 bytes long. All other
        // fields stay zero, which is enough to be recognised.
        v1.write(1, 4).padToBytes(107);
        QTest::newRow("SSB v1") << Kind::Ssb << v1.data() << u"internal/era-ssb"_s
                                << QMetaType::fromType<SSBv1Ticket>();
        QTest::newRow("boarding pass") << Kind::Iata << boardingPass().toUtf8() << u"internal/iata-bcbp"_s
                                       << QMetaType::fromType<IataBcbp>();
        QTest::newRow("VDV") << Kind::Vdv << vdvBarcode() << u"internal/vdv"_s << QMetaType::fromType<VdvTicket>();
    }
    // Checks the same bytes twice: once on the processor itself, and once through the factory,
    // where it also has to win against the other processors.
    void recognised()
    {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, data);
        QFETCH(QString, mimeType);
        QFETCH(QMetaType, contentType);

        const auto processor = processorFor(kind);
        QVERIFY(processor->acceptsData(data, {}));
        const auto node = processor->nodeFromData(data);
        QCOMPARE(node.content().metaType(), contentType);

        ExtractorDocumentNodeFactory factory;
        const auto made = factory.createNode(data);
        QCOMPARE(made.mimeType(), mimeType);
        QCOMPARE(made.content().metaType(), contentType);
        QVERIFY(MessageCollector::messages.isEmpty());
    }

    // Bytes a reader rejects give a null node, quietly, also when a MIME type names the processor.
    void hostile_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("logLines");

        const char noiseBytes[] = "\x00\xff\x13\x37garbage\x00\x01 and more bytes";
        // The explicit length is needed because the noise starts with a zero byte; taken as a C
        // string it would be empty.
        const QByteArray noise(noiseBytes, sizeof(noiseBytes) - 1);
        const QList<Kind> kinds { Kind::Elb, Kind::Ssb, Kind::Iata, Kind::Vdv };
        for (const auto kind : kinds) {
            const char *const names[] = { "ELB", "SSB", "IATA", "VDV" };
            const auto name = names[int(kind)];
            QTest::addRow("%s: empty", name) << kind << QByteArray() << 0;
            QTest::addRow("%s: noise", name) << kind << noise << 0;
            QTest::addRow("%s: 200 zero bytes", name) << kind << QByteArray(200, '\0') << 0;
            QTest::addRow("%s: 400 bytes 0xff", name) << kind << QByteArray(400, '\xff') << 0;
        }
        auto elb = elbTicket();
        elb[19] = '7';
        QTest::newRow("ELB: specimen digit out of range") << Kind::Elb << elb << 0;
        // One byte short of the 85 the builder produces.
        QTest::newRow("ELB: 84 bytes") << Kind::Elb << elbTicket().left(84) << 0;
        auto elbBinary = elbTicket();
        elbBinary[30] = '\x01';
        QTest::newRow("ELB: control character") << Kind::Elb << elbBinary << 0;
        // The version bits still say 3, so it is the length that rules these two out: 100 bytes
        // here and 134 in the next row.
        QTest::newRow("SSB: version 3, too short") << Kind::Ssb << SsbFields().build().left(100) << 0;
        QTest::newRow("SSB: version 3, too long")
            << Kind::Ssb << QByteArray(SsbFields().build() + QByteArray(20, '\0')) << 0;
        QTest::newRow("SSB: base64 of noise") << Kind::Ssb << noise.toBase64() << 0;
        QTest::newRow("IATA: format M, 60 spaces") << Kind::Iata << QByteArray("M1" + QByteArray(60, ' ')) << 0;
        // Index 1 is the digit behind the format letter M. It now announces four legs while the
        // data holds one.
        QTest::newRow("IATA: leg count 4, one leg") << Kind::Iata << boardingPass().toUtf8().replace(1, 1, "4") << 0;
        QTest::newRow("VDV: truncated") << Kind::Vdv << vdvBarcode().left(360) << 0;
        auto badSignature = vdvBarcode();
        // XOR with a non-zero value changes the byte whatever it was, so the row stays valid if
        // the test file is replaced.
        badSignature[10] = char(badSignature[10] ^ 0x55);
        // The reader gives its own reasons for a failing chain.
        QTest::newRow("VDV: signature altered") << Kind::Vdv << badSignature << 2;
    }
    // Calls nodeFromData without asking acceptsData first, so the reader itself has to cope with
    // the bytes. The exact message count also catches a reader that starts logging on ordinary
    // foreign data.
    void hostile()
    {
        QFETCH(Kind, kind);
        QFETCH(QByteArray, data);
        QFETCH(int, logLines);

        const auto processor = processorFor(kind);
        QVERIFY(processor->nodeFromData(data).content().isNull());
        QCOMPARE(MessageCollector::messages.size(), logLines);
    }

    void explicitMimeTypeOnForeignBytes_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::newRow("ELB") << u"internal/era-elb"_s;
        QTest::newRow("SSB") << u"internal/era-ssb"_s;
        QTest::newRow("IATA") << u"internal/iata-bcbp"_s;
        QTest::newRow("VDV") << u"internal/vdv"_s;
    }
    // The caller's MIME type skips detection. The node has to come back null but still carry the
    // requested type.
    void explicitMimeTypeOnForeignBytes()
    {
        QFETCH(QString, mimeType);
        ExtractorDocumentNodeFactory factory;
        // Sized for the SSB reader with its version nibble, which used to warn about it.
        auto data = QByteArray(130, '\x30');
        const auto node = factory.createNode(data, {}, mimeType);
        QVERIFY(node.isNull());
        QCOMPARE(node.mimeType(), mimeType);
        QVERIFY(MessageCollector::messages.isEmpty());
    }

    // Short texts pass the size and version test of raw SSB data: only Base64 text counts.
    void ssbSniffOnText_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("mimeType");

        const QByteArray html = "<html><head><title>Booking</title></head><body><p>Your booking is confirmed."
                                "</p><p>See you soon.</p></body></html>";
        // Guards the premise of the row: '<' is 0x3C, whose upper four bits are 3 like a version 3
        // ticket, and the page must also have a ticket's length. If an edit to the text broke
        // that, the row would pass without testing anything.
        QVERIFY(html.size() >= 114 && html.size() <= 122);
        QTest::newRow("HTML page of 114 bytes") << html << false << u"text/html"_s;
        QByteArray digits(116, '7');
        // 116 digits alone would be well-formed Base64, since digits belong to its alphabet and
        // 116 is a multiple of four. The line break is outside that alphabet.
        digits[50] = '\n';
        QTest::newRow("text of digits") << digits << false << u"text/plain"_s;
        QTest::newRow("Base64 of a ticket") << SsbFields().build().toBase64() << true << u"internal/era-ssb"_s;
        auto binary = SsbFields().build();
        // Keeps the size of 114 and overwrites everything with text. '0' is 0x30 and brings back
        // version 3, so the control character in the last byte is the one thing that sets this
        // apart from plain text.
        binary.fill('A');
        binary[0] = '0';
        binary[113] = '\x01';
        QTest::newRow("binary data") << binary << true << u"internal/era-ssb"_s;
    }
    void ssbSniffOnText()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, accepted);
        QFETCH(QString, mimeType);
        QCOMPARE(processorFor(Kind::Ssb)->acceptsData(data, {}), accepted);
        ExtractorDocumentNodeFactory factory;
        QCOMPARE(factory.createNode(data).mimeType(), mimeType);
    }

    // An ELB ticket decodes, but beforeExtractors adds nothing for it.
    void elbHasNoResultOfItsOwn()
    {
        const auto processor = processorFor(Kind::Elb);
        auto node = nodeWith(processor, QVariant::fromValue(*ELBTicket::parse(elbTicket())));
        processor->beforeExtractors(node, nullptr);
        QVERIFY(node.result().isEmpty());
    }

    void ssbStation_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("code");
        QTest::addColumn<quint64>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("identifier");

        QTest::newRow("seven digits") << 0 << QString() << quint64(8011160) << u"8011160"_s << u"uic:8011160"_s;
        // The two ends of the seven-digit range are themselves refused; a code has to lie strictly
        // between them.
        QTest::newRow("1000000 is no code") << 0 << QString() << quint64(1000000) << QString() << QString();
        QTest::newRow("9999999 is no code") << 0 << QString() << quint64(9999999) << QString() << QString();
        // The last of eight digits is a check digit: 80111609 passes and yields 8011160 without
        // it, while 80111608 gives an empty station.
        QTest::newRow("eight digits, check digit right")
            << 0 << QString() << quint64(80111609) << u"8011160"_s << u"uic:8011160"_s;
        QTest::newRow("eight digits, check digit wrong")
            << 0 << QString() << quint64(80111608) << QString() << QString();
        QTest::newRow("zero") << 0 << QString() << quint64(0) << QString() << QString();
        QTest::newRow("nine digits") << 0 << QString() << quint64(123456789) << QString() << QString();
        // The number is valid too, but with flag 1 only the letters count. A letter code gives a
        // name and no identifier, as it isn't a UIC number.
        QTest::newRow("five letters") << 1 << u"FRPNO"_s << quint64(8011160) << u"FRPNO"_s << QString();
        QTest::newRow("non-ASCII capital") << 1 << u"FRPNÉ"_s << quint64(0) << u"FRPNÉ"_s << QString();
        QTest::newRow("four letters") << 1 << u"FRPN"_s << quint64(0) << QString() << QString();
        QTest::newRow("a digit") << 1 << u"FRPN1"_s << quint64(0) << QString() << QString();
        QTest::newRow("lower case") << 1 << u"frpno"_s << quint64(0) << QString() << QString();
        // One encoded bit can't hold 2, so this case is reachable only by calling station
        // directly, as this test does.
        QTest::newRow("flag out of range") << 2 << u"FRPNO"_s << quint64(8011160) << QString() << QString();
    }
    void ssbStation()
    {
        QFETCH(int, flag);
        QFETCH(QString, code);
        QFETCH(quint64, number);
        QFETCH(QString, name);
        QFETCH(QString, identifier);
        const auto station = SsbDocumentProcessor::station(flag, code, number);
        QCOMPARE(station.name(), name);
        QCOMPARE(station.identifier(), identifier);
    }

    // Follows each field of the default SsbFields into the reservation. Issue on day 60 (1 March
    // 2026) plus a departure offset of 5 gives 6 March. The issuer 1080 becomes the provider of
    // the trip, so the ticket's own issuer stays empty.
    void ssbReservation()
    {
        const auto data = SsbFields().build();
        auto node = nodeWith(processorFor(Kind::Ssb), QVariant::fromValue(SSBv3Ticket(data)));
        processorFor(Kind::Ssb)->beforeExtractors(node, nullptr);
        const auto result = node.result().result();
        QCOMPARE(result.size(), 1);
        QCOMPARE(result[0].metaType(), QMetaType::fromType<TrainReservation>());
        const auto res = result[0].value<TrainReservation>();
        QCOMPARE(res.reservationNumber(), u"ABC123DEF45678"_s);
        const auto trip = res.reservationFor().value<TrainTrip>();
        QCOMPARE(trip.departureStation().identifier(), u"uic:8011160"_s);
        QCOMPARE(trip.arrivalStation().identifier(), u"uic:8000261"_s);
        QCOMPARE(trip.departureStation().name(), u"8011160"_s);
        QCOMPARE(trip.departureDay(), QDate(2026, 3, 6));
        QCOMPARE(trip.trainNumber(), u"ICE12"_s);
        QCOMPARE(trip.provider().identifier(), u"uic:1080"_s);
        const auto ticket = res.reservedTicket().value<Ticket>();
        QCOMPARE(ticket.ticketToken(), token(data));
        QCOMPARE(ticket.ticketNumber(), u"ABC123DEF45678"_s);
        QCOMPARE(ticket.ticketedSeat().seatingType(), u"2"_s);
        QCOMPARE(ticket.ticketedSeat().seatSection(), u"11"_s);
        QCOMPARE(ticket.ticketedSeat().seatNumber(), u"045"_s);
        QVERIFY(ticket.issuedBy().identifier().isEmpty());
    }

    // Tickets without both stations come out as the ticket alone, with its issuer.
    void ssbTicketAlone_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("price");

        // Each row spoils one thing, starting from a fresh SsbFields, so a value from an earlier
        // row can't be the cause of the result. The priced row keeps the open ticket before it and
        // changes the name only.
        SsbFields f;
        f.arrivalNumber = 0;
        QTest::newRow("reservation, arrival code 0") << f.build() << QString() << qQNaN();
        f = {};
        f.departureNumber = 80111608;
        QTest::newRow("reservation, check digit wrong") << f.build() << QString() << qQNaN();
        f = {};
        f.type = 9;
        QTest::newRow("unknown ticket type") << f.build() << QString() << qQNaN();
        f = {};
        f.type = 2;
        f.departureNumber = 0;
        f.name = "FLEXPREIS";
        QTest::newRow("open ticket without departure") << f.build() << u"FLEXPREIS"_s << qQNaN();
        // A name that holds an amount is used up as the price: the ticket gets 49.90 EUR and no
        // name.
        f.name = "SPARPREIS EUR 49.90";
        QTest::newRow("open ticket without departure, priced") << f.build() << QString() << 49.9;
    }
    void ssbTicketAlone()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, name);
        QFETCH(double, price);

        auto node = nodeWith(processorFor(Kind::Ssb), QVariant::fromValue(SSBv3Ticket(data)));
        processorFor(Kind::Ssb)->beforeExtractors(node, nullptr);
        const auto result = node.result().result();
        QCOMPARE(result.size(), 1);
        QCOMPARE(result[0].metaType(), QMetaType::fromType<Ticket>());
        const auto ticket = result[0].value<Ticket>();
        QCOMPARE(ticket.issuedBy().identifier(), u"uic:1080"_s);
        QCOMPARE(ticket.ticketToken(), token(data));
        QCOMPARE(ticket.ticketNumber(), u"ABC123DEF45678"_s);
        // The data says second class, yet a ticket without a trip gets no seat details.
        QVERIFY(ticket.ticketedSeat().seatingType().isEmpty());
        QCOMPARE(ticket.name(), name);
        // NaN stands for a ticket without a price, both in the table and in the result. The
        // currency is checked only when there is a price.
        if (std::isnan(price)) {
            QVERIFY(std::isnan(ticket.totalPrice()));
        } else {
            QCOMPARE(ticket.totalPrice(), price);
            QCOMPARE(ticket.priceCurrency(), u"EUR"_s);
        }
    }

    void ssbOpenTickets_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("underName");

        SsbFields f;
        f.type = 2;
        f.stationFlag = 1;
        f.departureCode = "FRPNO";
        f.arrivalCode = "FRLYS";
        // The blanks around the name must be trimmed, in contrast to the leader's name below.
        f.name = "  FLEXPREIS  ";
        QTest::newRow("open ticket, letter codes") << f.build() << u"FLEXPREIS"_s << qQNaN() << QString();
        f.name = "SPARPREIS EUR 49.90";
        QTest::newRow("open ticket, price in the name") << f.build() << QString() << 49.9 << QString();
        f = {};
        f.type = 3;
        f.leader = "MUSTERMANN";
        // The leader's ten letters come back with two trailing spaces, since the field is twelve
        // characters wide and isn't trimmed.
        QTest::newRow("group ticket") << f.build() << QString() << qQNaN() << u"MUSTERMANN  "_s;
    }
    // With both stations known the result is a reservation, and the price sits there, not on the
    // ticket as in ssbTicketAlone. The first day of validity also serves as the departure day.
    void ssbOpenTickets()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, name);
        QFETCH(double, price);
        QFETCH(QString, underName);

        auto node = nodeWith(processorFor(Kind::Ssb), QVariant::fromValue(SSBv3Ticket(data)));
        processorFor(Kind::Ssb)->beforeExtractors(node, nullptr);
        const auto result = node.result().result();
        QCOMPARE(result.size(), 1);
        const auto res = result[0].value<TrainReservation>();
        const auto trip = res.reservationFor().value<TrainTrip>();
        QVERIFY(!trip.departureStation().name().isEmpty());
        QVERIFY(!trip.arrivalStation().name().isEmpty());
        // Valid from the second to the fourth day after issue, 1 March.
        QCOMPARE(trip.departureDay(), QDate(2026, 3, 3));
        const auto ticket = res.reservedTicket().value<Ticket>();
        QCOMPARE(ticket.validFrom(), QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
        // The last day counts in full, so validity ends one second before midnight: day 1 March +
        // 4 = 5 March, 23:59:59.
        QCOMPARE(ticket.validUntil(), QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59)));
        QCOMPARE(ticket.name(), name);
        if (std::isnan(price)) {
            QVERIFY(std::isnan(res.totalPrice()));
        } else {
            QCOMPARE(res.totalPrice(), price);
            QCOMPARE(res.priceCurrency(), u"EUR"_s);
        }
        QCOMPARE(res.underName().value<Person>().name(), underName);
    }

    void ssbWithoutResult_data()
    {
        QTest::addColumn<QVariant>("content");
        QTest::addColumn<QString>("warning");

        SsbFields f;
        // Type 4 is known but unsupported: it gives a warning and no result, unlike the unknown
        // type 9, which still yields a bare ticket. Version 1 gives no result either, but
        // silently.
        f.type = 4;
        QTest::newRow("rail pass") << QVariant::fromValue(SSBv3Ticket(f.build()))
                                   << u"Unsupported SSB v3 ticket type: 4"_s;
        TestSupport::BitWriter v1;
        v1.write(1, 4).padToBytes(107);
        QTest::newRow("version 1") << QVariant::fromValue(SSBv1Ticket(v1.data())) << QString();
    }
    void ssbWithoutResult()
    {
        QFETCH(QVariant, content);
        QFETCH(QString, warning);
        auto node = nodeWith(processorFor(Kind::Ssb), content);
        processorFor(Kind::Ssb)->beforeExtractors(node, nullptr);
        QVERIFY(node.result().isEmpty());
        // Compares the whole list, so a second or differently worded message fails the test as
        // well.
        QCOMPARE(MessageCollector::messages, warning.isEmpty() ? QStringList() : QStringList { warning });
    }

    void iataReservations_data()
    {
        QTest::addColumn<int>("legs");
        QTest::newRow("one leg") << 1;
        QTest::newRow("two legs") << 2;
    }
    // Expects one reservation per leg, in the order of the legs, each with its own booking
    // reference. Processor and context date are set by hand because the node comes straight from
    // nodeFromData.
    void iataReservations()
    {
        QFETCH(int, legs);
        const auto processor = processorFor(Kind::Iata);
        auto node = processor->nodeFromData(boardingPass(legs).toUtf8());
        node.setProcessor(processor);
        node.setContextDateTime(QDateTime({ 2024, 4, 1 }, { 12, 0 }));
        processor->beforeExtractors(node, nullptr);
        const auto result = node.result().result();
        QCOMPARE(result.size(), legs);
        const auto first = result[0].value<FlightReservation>();
        QCOMPARE(first.reservationNumber(), u"ABC123"_s);
        QCOMPARE(first.reservationFor().value<Flight>().flightNumber(), u"902"_s);
        if (legs > 1) {
            QCOMPARE(result[1].value<FlightReservation>().reservationNumber(), u"XYZ789"_s);
        }
    }

    // Filters name fields of any section, of any leg.
    void iataFilter_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QString>("warning");

        QTest::newRow("unique mandatory") << u"passengerName"_s << u"^DOE/JOHN$"_s << true << QString();
        QTest::newRow("unique conditional")
            << u"airlineDesignatorOfBoardingPassIssuer"_s << u"^LH$"_s << true << QString();
        QTest::newRow("first leg") << u"operatingCarrierDesignator"_s << u"^LH$"_s << true << QString();
        // Only the second leg is flown by BA, so a search that stopped at the first leg would fail
        // here.
        QTest::newRow("second leg") << u"operatingCarrierDesignator"_s << u"^BA$"_s << true << QString();
        // The field name has to be spelled exactly like the property it looks up, so correcting it
        // in this row alone would turn the match into a miss.
        QTest::newRow("first leg, conditional") << u"frequenFlyerNumber"_s << u"^992000"_s << true << QString();
        QTest::newRow("no leg flies from CDG") << u"fromCityAirportCode"_s << u"CDG"_s << false << QString();
        QTest::newRow("unknown field") << u"nonsense"_s << u"."_s << false << QString();
        // The path is invalid for every section and leg the filter tries, but it may be reported
        // just once. Only the start of the message is compared.
        QTest::newRow("path starting with a dot, warned once")
            << u".passengerName"_s << u"."_s << false << u"invalid gadget property name:"_s;
    }
    void iataFilter()
    {
        QFETCH(QString, field);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);
        QFETCH(QString, warning);

        const auto processor = processorFor(Kind::Iata);
        auto node = processor->nodeFromData(boardingPass(2).toUtf8());
        QVERIFY(!node.content().isNull());
        ExtractorFilter filter;
        filter.setMimeType(u"internal/iata-bcbp"_s);
        filter.setFieldName(field);
        filter.setPattern(pattern);
        QCOMPARE(processor->matchesFilter(filter, node), matches);
        if (warning.isEmpty()) {
            QVERIFY(MessageCollector::messages.isEmpty());
        } else {
            QCOMPARE(MessageCollector::messages.size(), 1);
            QVERIFY(MessageCollector::messages[0].startsWith(warning));
        }
    }

    void vdvTicket_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("seatingType");
        QTest::addColumn<double>("price");

        VdvMessage m;
        QTest::newRow("product 9999") << m.build() << u"Deutschlandticket"_s << u"2"_s << 30.0;
        m.productNumber = QByteArray::fromHex("270C");
        QTest::newRow("product 9996") << m.build() << u"Deutschlandsemesterticket"_s << u"2"_s << 30.0;
        m.productNumber = QByteArray::fromHex("0001");
        QTest::newRow("other product") << m.build() << u"Ticket"_s << u"2"_s << 30.0;
        m = {};
        // Class value 3 marks an upgrade. It takes precedence over the product name, although the
        // number is still 9999, and counts as first class.
        m.basicData[7] = '\x03';
        QTest::newRow("upgrade") << m.build() << u"Upgrade"_s << u"1"_s << 30.0;
        m.basicData[7] = '\x01';
        QTest::newRow("first class") << m.build() << u"Deutschlandticket"_s << u"1"_s << 30.0;
        m.basicData[7] = '\x00';
        QTest::newRow("unknown class") << m.build() << u"Deutschlandticket"_s << QString() << 30.0;
        m = {};
        // A price of 0 cents is treated as no price, so the ticket gets NaN and no currency
        // instead of 0 EUR.
        m.basicData[9] = '\0';
        m.basicData[10] = '\0';
        QTest::newRow("price 0") << m.build() << u"Deutschlandticket"_s << u"2"_s << qQNaN();
        // One byte shorter than the full block. Byte 7 still says second class and the price bytes
        // aren't zero, but neither may be used. The name survives because the product number is in
        // the header.
        m.basicData = QByteArray::fromHex("01020000000003020012340013000012");
        QTest::newRow("basic data of 16 bytes") << m.build() << u"Deutschlandticket"_s << QString() << qQNaN();
    }
    void vdvTicket()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, name);
        QFETCH(QString, seatingType);
        QFETCH(double, price);

        // The second argument is the barcode as scanned. The token must be made from it and not
        // from the recovered message, hence two clearly different values.
        const VdvTicket vdv(message, "barcode bytes");
        QVERIFY(vdv.isValid());
        auto node = nodeWith(processorFor(Kind::Vdv), QVariant::fromValue(vdv));
        processorFor(Kind::Vdv)->beforeExtractors(node, nullptr);
        const auto result = node.result().result();
        QCOMPARE(result.size(), 1);
        QCOMPARE(result[0].metaType(), QMetaType::fromType<Ticket>());
        const auto ticket = result[0].value<Ticket>();
        QCOMPARE(ticket.name(), name);
        QCOMPARE(ticket.ticketedSeat().seatingType(), seatingType);
        QCOMPARE(ticket.ticketToken(), token("barcode bytes"));
        QCOMPARE(ticket.ticketNumber(), u"4294967295"_s);
        // Compared with the reader's own dates, so this checks only that they are passed on
        // unchanged. Fixed dates are checked on the real barcode in vdvBarcodeThroughTheChain.
        QCOMPARE(ticket.validFrom(), vdv.beginDateTime());
        QCOMPARE(ticket.validUntil(), vdv.endDateTime());
        QCOMPARE(ticket.underName().familyName(), u"Mustermann"_s);
        if (std::isnan(price)) {
            QVERIFY(std::isnan(ticket.totalPrice()));
            QVERIFY(ticket.priceCurrency().isEmpty());
        } else {
            QCOMPARE(ticket.totalPrice(), price);
            QCOMPARE(ticket.priceCurrency(), u"EUR"_s);
        }
    }

    // The full path for a signed barcode: signature check with the test certificates, decoding,
    // then the ticket. The expected number and start time are those stored in valid.bin and change
    // with that file.
    void vdvBarcodeThroughTheChain()
    {
        const auto data = vdvBarcode();
        const auto processor = processorFor(Kind::Vdv);
        auto node = processor->nodeFromData(data);
        node.setProcessor(processor);
        processor->beforeExtractors(node, nullptr);
        const auto result = node.result().result();
        QCOMPARE(result.size(), 1);
        const auto ticket = result[0].value<Ticket>();
        QCOMPARE(ticket.ticketToken(), token(data));
        QCOMPARE(ticket.ticketNumber(), u"123456789"_s);
        QCOMPARE(ticket.validFrom(), QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    }
};

// Creates a core application without a GUI, which is all these tests need. The moc include after
// it is required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TicketProcessorsTest)
#include "tst_ticketprocessors.moc"
