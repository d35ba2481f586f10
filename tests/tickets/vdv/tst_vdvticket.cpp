/*
 * Checks how a recovered VDV ticket message is decoded: block layout, traveler name, service
 * class, packed times and birth date. Rows that need a ticket build their bytes with Message and
 * tlv() and hand them to VdvTicket; the date rows go straight to vdvDateTime() or
 * VdvTicketTravelerData. Each _data slot supplies the rows for the slot named like it. Warnings
 * come from the shared message collector, which init() empties before each row, so a row sees just
 * its own messages.
 */
#include "model/person.h"
#include "tickets/vdv/vdvdatetime.h"
#include "tickets/vdv/vdvticket.h"
#include "tickets/vdv/vdvticketbasicdata.h"
#include "tickets/vdv/vdvticketcommontransactiondata.h"
#include "tickets/vdv/vdvticketheader.h"
#include "tickets/vdv/vdvticketissuedata.h"
#include "tickets/vdv/vdvtickettrailer.h"
#include "tickets/vdv/vdvtickettravelerdata.h"

#include "shared/messagecollector.h"

#include <QLoggingCategory>
#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// Writes the tag, the BER length and the content. From 0x80 on, 0x81 announces one length byte, so
// 200 bytes of content follow the tag, 81 and C8. That single byte limits the content to 255
// bytes.
QByteArray tlv(uint8_t tag, const QByteArray &content)
{
    QByteArray out(1, char(tag));
    if (content.size() >= 0x80) {
        out.push_back(char(0x81));
    }
    out.push_back(char(content.size()));
    return out + content;
}

// The parts of a ticket message, each replaceable to make one fault.
struct Message
{
    // 18 bytes: ticket number 4294967295, issuer 0x1876 = 6262, product 0x270F = 9999, operator
    // 0x0BB8 = 3000, then two equal packed times. records() expects these numbers.
    QByteArray header = QByteArray::fromHex("FFFFFFFF"
                                            "1876"
                                            "270F"
                                            "0BB8"
                                            "36F18BE0"
                                            "36F18BE0");
    // 17 bytes. Byte 7 is the service class, 02 for second; bytes 9 and 10 end the price, 0x0BB8 =
    // 3000; the last two end the product number 0x1234.
    QByteArray basicData = QByteArray::fromHex("0102000000000302000BB8001300001234");
    QByteArray travelerData = QByteArray::fromHex("0119850321") + "Erika#Mustermann";
    uint8_t productTag = 0x85;
    // The fill bytes 01, 02 and 03 differ from part to part, so a read from the wrong block shows
    // in the value, as with samSeq1 and its 0x03030303.
    QByteArray commonTransaction = QByteArray(17, '\x01');
    uint8_t transactionTag = 0x8A;
    QByteArray transaction = QByteArray(40, '\x02');
    QByteArray issue = QByteArray(12, '\x03');
    QByteArray trailer = QByteArray("VDV\x01\x11", 5);

    // The default parts give 138 bytes: header 18, product block 2 + 19 + 23, common transaction
    // data 17, transaction block 42, issue data 12, trailer 5. tlv() derives the lengths, so a
    // resized part still yields a consistent message until a caller cuts it.
    QByteArray build() const
    {
        return header + tlv(productTag, tlv(0xDA, basicData) + tlv(0xDB, travelerData)) + commonTransaction
            + tlv(transactionTag, transaction) + issue + trailer;
    }
};
} // namespace

class VdvTicketTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Turns on the category's debug messages, so that the collector gets them whatever the
        // default is.
        QLoggingCategory::setFilterRules(QStringLiteral("org.halvex.tavimo.debug=true"));
        TestSupport::MessageCollector::install({ QtDebugMsg, QtWarningMsg });
    }
    void init() { TestSupport::MessageCollector::messages.clear(); }

    void records()
    {
        const auto message = Message().build();
        const VdvTicket ticket(message, "raw");
        QVERIFY(ticket.isValid());
        QCOMPARE(ticket.header()->kvpOrgId(), 6262u);
        QCOMPARE(ticket.header()->productId(), 9999u);
        QCOMPARE(ticket.issuerId(), 6262);
        QCOMPARE(ticket.operatorId(), 3000);
        QCOMPARE(ticket.ticketNumber(), QStringLiteral("4294967295"));
        // 36F18BE0 splits into 7 bits of year, 4 of month, 5 of day, 5 of hour, 6 of minute and 5
        // of seconds: 27, 7, 17, 17, 31, 0. Years count from 1990.
        QCOMPARE(ticket.beginDateTime(), QDateTime(QDate(2017, 7, 17), QTime(17, 31)));
        QCOMPARE(ticket.productData().type(), 0x85u);
        QCOMPARE(ticket.productSpecificTransactionData().type(), 0x8Au);
        // Compares addresses: the pointer has to lie in the message's own buffer, at offset 62,
        // behind the header and the 44 bytes of the product block.
        QCOMPARE(
            reinterpret_cast<const char *>(ticket.commonTransactionData()), message.constData() + 18 + 2 + 19 + 23);
        QCOMPARE(ticket.issueData()->samSeq1(), 0x03030303u);
        // The version bytes follow the three letters without a terminating zero, hence the
        // explicit length.
        QCOMPARE(QByteArray(ticket.trailer()->identifier(), 3), QByteArray("VDV"));
        QCOMPARE(ticket.trailer()->version(), 0x0111u);
        QCOMPARE(ticket.rawData(), QByteArray("raw"));

        const auto basic = ticket.productData().find(0xDA);
        QCOMPARE(reinterpret_cast<const VdvTicketBasicData *>(basic.contentData())->price(), 3000u);
        QCOMPARE(reinterpret_cast<const VdvTicketBasicData *>(basic.contentData())->productNumber(), 0x1234u);
        const auto traveler = ticket.productData().find(0xDB);
        QCOMPARE(
            reinterpret_cast<const VdvTicketTravelerData *>(traveler.contentData())->birthDate(), QDate(1985, 3, 21));

        // The copy has to share the original's header address, not hold a duplicate.
        const auto copy = ticket;
        QCOMPARE(copy.header(), ticket.header());
    }

    void invalidMessage_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("warning");

        Message m;
        QTest::newRow("valid") << m.build() << QString();
        // 110 is one byte below the smallest accepted size; the "111 bytes" row tests the other
        // side.
        QTest::newRow("110 bytes") << m.build().left(110) << QStringLiteral("Ticket data too small");
        // build() still returns 138 bytes here, so 27 of the 40 transaction bytes go. The 13 left
        // get a matching length, and the total is exactly 111.
        m.transaction.resize(m.transaction.size() - (m.build().size() - 111));
        QTest::newRow("111 bytes") << m.build() << QString();
        // Restores the default parts, so that faults do not add up from row to row.
        m = {};
        m.trailer = QByteArray("VDX\x01\x11", 5);
        QTest::newRow("trailer VDX") << m.build() << QStringLiteral("Invalid ticket trailer identifier:");
        m = {};
        m.productTag = 0x86;
        QTest::newRow("product tag") << m.build() << QStringLiteral("Invalid product block");
        m = {};
        m.transactionTag = 0x8B;
        QTest::newRow("transaction tag") << m.build() << QStringLiteral("Invalid product transaction block");
        m = {};
        m.transaction.resize(120);
        // The message of 218 bytes is cut to 178, but the transaction content would run from byte
        // 81 up to 201. The total size passes; the block length does not.
        QTest::newRow("transaction past the end")
            << m.build().left(m.build().size() - 40) << QStringLiteral("Invalid product transaction block");
        m = {};
        m.issue.clear();
        // Behind the transaction block 5 bytes remain, where issue data and trailer need 12 + 5.
        QTest::newRow("issue data missing")
            << m.build() << QStringLiteral("Ticket data too small for VDV ticket trailer");
        m = {};
        m.travelerData.resize(200);
        // The record of 200 bytes makes a product block of 225. Starting at byte 18 it would end
        // at 243, past the 150 bytes kept.
        QTest::newRow("product past the end") << m.build().left(150) << QStringLiteral("Invalid product block");
    }
    void invalidMessage()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, warning);

        const VdvTicket ticket(message, message);
        QCOMPARE(ticket.isValid(), warning.isEmpty());
        if (!warning.isEmpty()) {
            // A single message: parsing has to stop at the first fault.
            QCOMPARE(TestSupport::MessageCollector::messages.size(), 1);
            QVERIFY(TestSupport::MessageCollector::messages.front().startsWith(warning));
            QVERIFY(!ticket.header());
            QVERIFY(!ticket.commonTransactionData());
            QVERIFY(!ticket.issueData());
            QVERIFY(!ticket.trailer());
            QVERIFY(!ticket.productData().isValid());
            QVERIFY(!ticket.beginDateTime().isValid());
            QCOMPARE(ticket.issuerId(), 0);
            QVERIFY(ticket.ticketNumber().isNull());
            QCOMPARE(ticket.serviceClass(), VdvTicket::UnknownClass);
            QVERIFY(ticket.person().name().isEmpty());
        }
    }

    void person_data()
    {
        QTest::addColumn<QByteArray>("travelerData");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("givenName");
        QTest::addColumn<QString>("familyName");

        const auto fixed = QByteArray::fromHex("0119850321");
        QTest::newRow("given#family") << fixed + "Erika#Mustermann" << QString() << u"Erika"_s << u"Mustermann"_s;
        QTest::newRow("initials") << fixed + "E@M" << QString() << u"E"_s << u"M"_s;
        // With @ just the first letter of each side counts, even if more text is there.
        QTest::newRow("initials from longer parts") << fixed + "Erika@Mustermann" << QString() << u"E"_s << u"M"_s;
        QTest::newRow("# at the start") << fixed + "#Mustermann" << u"#Mustermann"_s << QString() << QString();
        QTest::newRow("plain name") << fixed + "Erika Mustermann" << u"Erika Mustermann"_s << QString() << QString();
        QTest::newRow("UTF-8") << fixed + "J\xC3\xBCrgen#M" << QString() << u"J\u00FCrgen"_s << u"M"_s;
        // E9 on its own is not valid UTF-8, so the name has to be read as Latin-1.
        QTest::newRow("Latin-1") << fixed + "Ren\xE9" << u"Ren\u00E9"_s << QString() << QString();
        QTest::newRow("ends at a zero byte")
            << fixed + QByteArray("Max\0junk", 8) << u"Max"_s << QString() << QString();
        QTest::newRow("empty name") << fixed + QByteArray(3, '\0') << QString() << QString() << QString();
        QTest::newRow("no name") << fixed << QString() << QString() << QString();
        // Shorter than the 5 fixed bytes in front of the name.
        QTest::newRow("short record") << QByteArray::fromHex("01") << QString() << QString() << QString();
    }
    void person()
    {
        QFETCH(QByteArray, travelerData);
        QFETCH(QString, name);
        QFETCH(QString, givenName);
        QFETCH(QString, familyName);

        Message m;
        m.travelerData = travelerData;
        const auto p = VdvTicket(m.build(), {}).person();
        QCOMPARE(p.name(), name);
        QCOMPARE(p.givenName(), givenName);
        QCOMPARE(p.familyName(), familyName);
    }

    void serviceClass_data()
    {
        QTest::addColumn<QByteArray>("basicData");
        QTest::addColumn<int>("serviceClass");
        QTest::addColumn<bool>("logged");

        const auto basic = [](char c) {
            auto b = QByteArray(17, '\0');
            b[7] = c;
            return b;
        };
        QTest::newRow("unknown") << basic(0) << int(VdvTicket::UnknownClass) << false;
        QTest::newRow("first") << basic(1) << int(VdvTicket::FirstClass) << false;
        QTest::newRow("second") << basic(2) << int(VdvTicket::SecondClass) << false;
        QTest::newRow("upgrade") << basic(3) << int(VdvTicket::FirstClassUpgrade) << false;
        QTest::newRow("value 5") << basic(5) << int(VdvTicket::UnknownClass) << true;
        // Byte 7 says first class, but one byte is missing from the record of 17, so the class
        // stays unknown without a log message. The ticket itself remains valid.
        QTest::newRow("16 bytes") << basic(1).left(16) << int(VdvTicket::UnknownClass) << false;
    }
    void serviceClass()
    {
        QFETCH(QByteArray, basicData);
        QFETCH(int, serviceClass);
        QFETCH(bool, logged);

        Message m;
        m.basicData = basicData;
        const VdvTicket ticket(m.build(), {});
        QVERIFY(ticket.isValid());
        QCOMPARE(int(ticket.serviceClass()), serviceClass);
        QCOMPARE(TestSupport::MessageCollector::messages.contains(u"Unknown service class: 5"_s), logged);
    }

    void dateTime_data()
    {
        QTest::addColumn<QByteArray>("packed");
        QTest::addColumn<QDateTime>("dateTime");

        QTest::newRow("17 July 2017") << QByteArray::fromHex("36F18BE0")
                                      << QDateTime(QDate(2017, 7, 17), QTime(17, 31));
        // Five bits cannot hold 59, so seconds count in steps of two: 0xFD ends in 11101 = 29,
        // which gives 58.
        QTest::newRow("seconds are doubled")
            << QByteArray::fromHex("36F18BFD") << QDateTime(QDate(2017, 7, 17), QTime(17, 31, 58));
        QTest::newRow("month 0") << QByteArray::fromHex("36118BE0") << QDateTime();
        QTest::newRow("hour 25") << QByteArray::fromHex("36F1CBE0") << QDateTime();
    }
    void dateTime()
    {
        QFETCH(QByteArray, packed);
        QFETCH(QDateTime, dateTime);

        const auto result = vdvDateTime(reinterpret_cast<const uint8_t *>(packed.constData()));
        QCOMPARE(result.isValid(), dateTime.isValid());
        if (dateTime.isValid()) {
            QCOMPARE(result, dateTime);
            // QDateTime compares points in time, so the time spec needs its own check.
            QCOMPARE(result.timeSpec(), Qt::LocalTime);
        }
    }

    void birthDate_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QDate>("date");

        QTest::newRow("21 March 1985") << QByteArray::fromHex("0119850321") << QDate(1985, 3, 21);
        // Each half byte is one decimal digit, which A cannot be.
        QTest::newRow("not decimal") << QByteArray::fromHex("01198A0321") << QDate();
        QTest::newRow("day 32") << QByteArray::fromHex("0119850332") << QDate();
    }
    void birthDate()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QDate, date);
        QCOMPARE(reinterpret_cast<const VdvTicketTravelerData *>(bytes.constData())->birthDate(), date);
    }
};

QTEST_GUILESS_MAIN(VdvTicketTest)
#include "tst_vdvticket.moc"
