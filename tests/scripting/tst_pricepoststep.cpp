/*
 * Covers the step that gives extracted items a price found in the document's text. canTakePrice
 * decides whether a single item may receive one; fillPriceFromText applies the price to the
 * qualifying items of a node, and leaves them alone when the prices in the text contradict each
 * other or look implausible. Its results are compared as short strings, in which a dash stands for
 * an item without a price.
 */
#include "scripting/pricepoststep.h"

#include "engine/extractordocumentnode.h"
#include "engine/extractorresult.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/foodestablishmentreservation.h"
#include "model/lodgingreservation.h"
#include "model/rentalcarreservation.h"
#include "model/ticket.h"
#include "model/trainreservation.h"
#include "postprocess/priceutil.h"

#include <QTest>

#include <cmath>

using namespace Tavimo;

namespace {
// Gives one string per item in the same order, so a price that lands on the wrong item is noticed
// too. QString::number drops trailing zeros: 42.50 EUR in a text becomes "42.5 EUR" here.
QStringList prices(const QList<QVariant> &items)
{
    QStringList r;
    for (const auto &item : items) {
        // The price and currency are read after hasPrice has confirmed them, which keeps the dash
        // apart from a price of zero.
        r.push_back(PriceUtil::hasPrice(item)
                ? QString::number(PriceUtil::price(item)) + QLatin1Char(' ') + PriceUtil::currency(item)
                : QStringLiteral("-"));
    }
    return r;
}

// T has to be a default-constructible type with setReservationStatus(). The variant holds T
// itself, not its Reservation base, so the concrete type stays visible to the code under test.
template<typename T>
QVariant withStatus(Reservation::ReservationStatus status)
{
    T res;
    res.setReservationStatus(status);
    return QVariant::fromValue(res);
}
} // namespace

class PricePostStepTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testCanTakePrice_data()
    {
        QTest::addColumn<QVariant>("item");
        QTest::addColumn<bool>("canTake");

        QTest::newRow("reservation without price") << QVariant::fromValue(TrainReservation()) << true;
        QTest::newRow("ticket without price") << QVariant::fromValue(Ticket()) << true;
        QTest::newRow("restaurant") << QVariant::fromValue(FoodEstablishmentReservation()) << false;
        QTest::newRow("trip") << QVariant::fromValue(Flight()) << false;
        QTest::newRow("rental car") << QVariant::fromValue(RentalCarReservation()) << false;
        QTest::newRow("cancelled") << withStatus<LodgingReservation>(Reservation::ReservationCancelled) << false;

        TrainReservation priced;
        // Amount and currency are both set, so an existing price is not replaced by one from the
        // text.
        priced.setTotalPrice(10);
        priced.setPriceCurrency(QStringLiteral("EUR"));
        QTest::newRow("already priced") << QVariant::fromValue(priced) << false;

        // No total price is set, so the currency call alone has to make the answer false.
        TrainReservation blocked;
        blocked.setPriceCurrency(QLatin1StringView(""));
        QTest::newRow("empty currency keeps text prices away") << QVariant::fromValue(blocked) << false;

        // This flight and the one after it differ in the ticket's token alone: with a token the
        // reservation is refused a price, without one it may take it.
        Ticket boardingPass;
        boardingPass.setTicketToken(QStringLiteral("aztecCode:M1DOE/JOHN"));
        FlightReservation boarding;
        boarding.setReservedTicket(QVariant::fromValue(boardingPass));
        QTest::newRow("boarding pass") << QVariant::fromValue(boarding) << false;

        FlightReservation flight;
        flight.setReservedTicket(QVariant::fromValue(Ticket()));
        QTest::newRow("flight with ticket without token") << QVariant::fromValue(flight) << true;
    }
    void testCanTakePrice()
    {
        QFETCH(QVariant, item);
        QFETCH(bool, canTake);
        QCOMPARE(canTakePrice(item), canTake);
    }

    void testFillPriceFromText_data()
    {
        QTest::addColumn<QList<QVariant>>("results");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("prices");

        // Two building blocks for the rows: per the table above, a plain train reservation can
        // take a price and a restaurant reservation cannot.
        const auto train = QVariant::fromValue(TrainReservation());
        const auto food = QVariant::fromValue(FoodEstablishmentReservation());
        QTest::newRow("one result, one price") << QList<QVariant> { train } << QStringLiteral("Total EUR 42.50")
                                               << QStringList { QStringLiteral("42.5 EUR") };
        // A single candidate gets the larger amount, so the total of 35 wins over the fare of 30.
        QTest::newRow("one result, two prices: the highest")
            << QList<QVariant> { train } << QStringLiteral("Fare 30,00 € Total 35,00 €")
            << QStringList { QStringLiteral("35 EUR") };
        // The text is that of the row above, but with three candidates the highest price is no
        // longer handed out, and the items stay without one.
        QTest::newRow("three results, two prices")
            << QList<QVariant> { train, train, train } << QStringLiteral("Fare 30,00 € Total 35,00 €")
            << QStringList { QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-") };
        // The restaurant does not count as a candidate, which leaves the train to take the 99 CHF.
        QTest::newRow("two results, one price, only those that can take it") << QList<QVariant> { train,
            food } << QStringLiteral("Total: 99 CHF") << QStringList { QStringLiteral("99 CHF"), QStringLiteral("-") };
        QTest::newRow("two currencies") << QList<QVariant> { train } << QStringLiteral("EUR 10 or USD 12")
                                        << QStringList { QStringLiteral("-") };
        // 2000 is about 1333 times 1.50. A gap of more than 1000 times makes the highest price
        // doubtful, so neither is used.
        QTest::newRow("implausible prices")
            << QList<QVariant> { train } << QStringLiteral("EUR 1.50, EUR 2000") << QStringList { QStringLiteral("-") };
        QTest::newRow("no price in the text")
            << QList<QVariant> { train } << QStringLiteral("Seat 42") << QStringList { QStringLiteral("-") };
        QTest::newRow("nothing can take a price")
            << QList<QVariant> { food } << QStringLiteral("EUR 10") << QStringList { QStringLiteral("-") };
        QTest::newRow("no results") << QList<QVariant> {} << QStringLiteral("EUR 10") << QStringList {};
    }
    void testFillPriceFromText()
    {
        QFETCH(QList<QVariant>, results);
        QFETCH(QString, text);
        // QFETCH declares a local variable that hides the helper function of the same name. The ::
        // in the comparison below reaches the function; without it the line would try to call the
        // string list.
        QFETCH(QStringList, prices);

        // The node carries the items in and out: they are stored before the call, changed through
        // the node, and read back from it for the comparison.
        ExtractorDocumentNode node;
        node.setResult(ExtractorResult(results));
        fillPriceFromText(text, node);
        QCOMPARE(::prices(node.result().result()), prices);
    }
};

QTEST_GUILESS_MAIN(PricePostStepTest)

#include "tst_pricepoststep.moc"
