/*
 * Checks how a ticket or membership token string is split into a barcode type and its content, and
 * how tickets and reservations start out and share data. token() runs each row through
 * Token::tokenType() and Token::tokenData(), then through Ticket and ProgramMembership, which must
 * give the same answers. The remaining tests use privatePointer() to see whether a setter detached
 * a value from its copy.
 */
#include "model/programmembership.h"
#include "model/reservation.h"
#include "model/ticket.h"
#include "model/token.h"
#include "shared/valuetypes.h"

#include <QTest>

#include <cmath>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

class TokensTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void token_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<Token::TokenType>("type");
        QTest::addColumn<QVariant>("data");

        QTest::newRow("qr text, any case") << u"QRCODE:abc"_s << Token::QRCode << QVariant(u"abc"_s);
        // A "bin" prefix marks Base64 content and yields a QByteArray, where the plain prefix
        // yields a QString: "YWJj" decodes to the bytes "abc". Prefixes match in any letter case.
        QTest::newRow("qr binary") << u"qrCodeBin:YWJj"_s << Token::QRCode << QVariant(QByteArray("abc"));
        QTest::newRow("aztec text") << u"aztecCode:XYZ"_s << Token::AztecCode << QVariant(u"XYZ"_s);
        QTest::newRow("aztec binary") << u"aztecbin:YWJj"_s << Token::AztecCode << QVariant(QByteArray("abc"));
        // With nothing after the colon the result is still a byte array, not the null variant that
        // an empty token gives.
        QTest::newRow("binary prefix alone") << u"qrcodebin:"_s << Token::QRCode << QVariant(QByteArray(""));
        // The asterisk lies outside the Base64 alphabet and is skipped, so "YW*Jj" decodes like
        // "YWJj".
        QTest::newRow("base64 skips invalid characters")
            << u"pdf417bin:YW*Jj"_s << Token::PDF417 << QVariant(QByteArray("abc"));
        QTest::newRow("code 128") << u"barcode128:123"_s << Token::Code128 << QVariant(u"123"_s);
        QTest::newRow("data matrix") << u"datamatrix:dm"_s << Token::DataMatrix << QVariant(u"dm"_s);
        QTest::newRow("pdf417 text") << u"pdf417:M1DOE"_s << Token::PDF417 << QVariant(u"M1DOE"_s);
        QTest::newRow("ean13") << u"ean13:4006381333931"_s << Token::EAN13 << QVariant(u"4006381333931"_s);
        QTest::newRow("code39") << u"code39:ABC"_s << Token::Code39 << QVariant(u"ABC"_s);
        QTest::newRow("secure url") << u"https://example.com/t/1"_s << Token::Url
                                    << QVariant(u"https://example.com/t/1"_s);
        // The type is recognised without the colon, but nothing is cut off then: the data is the
        // whole token. URLs and unknown tokens also come back whole.
        QTest::newRow("kind without known prefix") << u"qrcodeXYZ"_s << Token::QRCode << QVariant(u"qrcodeXYZ"_s);
        QTest::newRow("code128 is not a prefix") << u"code128:123"_s << Token::Unknown << QVariant(u"code128:123"_s);
        QTest::newRow("plain text") << u"12345"_s << Token::Unknown << QVariant(u"12345"_s);
        QTest::newRow("empty") << u""_s << Token::Unknown << QVariant();
        QTest::newRow("null") << QString() << Token::Unknown << QVariant();
    }

    void token()
    {
        QFETCH(QString, token);
        QFETCH(Token::TokenType, type);
        QFETCH(QVariant, data);

        QCOMPARE(Token::tokenType(token), type);
        const auto actual = Token::tokenData(token);
        QCOMPARE(actual.isNull(), data.isNull());
        // Text and bytes are different results, so the held type is compared as well as the value.
        QCOMPARE(actual.metaType(), data.metaType());
        QCOMPARE(actual, data);

        Ticket ticket;
        ticket.setTicketToken(token);
        QCOMPARE(ticket.ticketTokenType(), type);
        QCOMPARE(ticket.ticketTokenData(), data);

        ProgramMembership membership;
        membership.setToken(token);
        QCOMPARE(membership.tokenType(), type);
        QCOMPARE(membership.tokenData(), data);
    }

    void ticketDefaults()
    {
        Ticket ticket;
        QVERIFY(std::isnan(ticket.totalPrice()));
        const auto copy = ticket;
        // NaN differs from itself under ==, so the setter has to treat two NaNs as equal, or this
        // call would detach the ticket from its copy for no change.
        ticket.setTotalPrice(std::nan(""));
        QCOMPARE(privatePointer(ticket), privatePointer(copy));
        ticket.setTotalPrice(12.5);
        QCOMPARE(ticket.totalPrice(), 12.5);
        QVERIFY(ticket != copy);
    }

    void reservationDefaults()
    {
        Reservation res;
        QCOMPARE(res.reservationStatus(), Reservation::ReservationConfirmed);
        QVERIFY(std::isnan(res.totalPrice()));
        QVERIFY(res.reservationFor().isNull());
        QVERIFY(res.reservedTicket().isNull());
        QVERIFY(res.underName().isNull());
        QVERIFY(res.potentialAction().isEmpty());
        QVERIFY(res.subjectOf().isEmpty());

        // The copy shares the private with res, so the status change below has to move res to one
        // of its own.
        const Reservation copy = res;
        res.setReservationStatus(Reservation::ReservationCancelled);
        QVERIFY(privatePointer(res) != privatePointer(copy));
        QCOMPARE(int(res.reservationStatus()), 1);

        // Either a person or an organisation can hold a reservation.
        Organization org;
        org.setName(u"ACME"_s);
        res.setUnderName(org);
        QVERIFY(JsonLd::holdsType<Organization>(res.underName()));
    }

    void reservationForEquivalentValueDoesNotDetach()
    {
        TrainTrip trip;
        trip.setTrainNumber(u"ICE 1"_s);
        TrainReservation res;
        res.setReservationFor(trip);
        const auto copy = res;
        TrainTrip same;
        same.setTrainNumber(u"ICE 1"_s);
        // An equal trip in a separate object counts as no change: the setter compares the contents
        // of the variants, not the privates they point to.
        res.setReservationFor(same);
        QCOMPARE(privatePointer(res), privatePointer(copy));
        res.setReservationFor(QVariant());
        QVERIFY(res.reservationFor().isNull());
    }
};

QTEST_GUILESS_MAIN(TokensTest)
#include "tst_tokens.moc"
