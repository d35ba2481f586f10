/*
 * Checks the price helpers with data-driven Qt tests: a slot ending in _data fills a table, and Qt
 * Test runs the slot of the same name once per row, where QFETCH reads the columns by name. The
 * price rows wrap different model types in a QVariant and compare four getters with the expected
 * values. The other tests cover writing a price in place and finding and calling the helpers
 * through the meta-object.
 */
#include "postprocess/priceutil.h"

#include "model/flight.h"
#include "model/foodestablishmentreservation.h"
#include "model/lodgingreservation.h"
#include "model/ticket.h"
#include "model/trainreservation.h"

#include <QMetaMethod>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Tavimo;

namespace {
// Expected amount when an element carries no price. NaN compares unequal to itself, so testPrice()
// looks for it with std::isnan().
constexpr auto NaN = std::numeric_limits<double>::quiet_NaN();

Ticket pricedTicket(double price, const QString &currency)
{
    Ticket t;
    t.setTotalPrice(price);
    t.setPriceCurrency(currency);
    return t;
}
} // namespace

class PriceUtilTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testDecimalCount_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<int>("decimals");
        QTest::newRow("three decimals") << QStringLiteral("BHD") << 3;
        QTest::newRow("no decimals") << QStringLiteral("IRR") << 0;
        QTest::newRow("one decimal") << QStringLiteral("CNY") << 1;
        QTest::newRow("last table entry") << QStringLiteral("VND") << 1;
        // Two decimals is the fallback for a code without a table entry; the rows below have to
        // reach it as well.
        QTest::newRow("not in the table") << QStringLiteral("EUR") << 2;
        // Lookup is case-sensitive: BHD gives 3, bhd the fallback.
        QTest::newRow("lower case") << QStringLiteral("bhd") << 2;
        // Must not match BHD by its first three characters, which would give 3.
        QTest::newRow("code with more after it") << QStringLiteral("BHDX") << 2;
        QTest::newRow("empty") << QString() << 2;
    }
    void testDecimalCount()
    {
        QFETCH(QString, currency);
        QFETCH(int, decimals);
        QCOMPARE(PriceUtil::decimalCount(currency), decimals);
        QCOMPARE(PriceUtil::decimalCount(QStringView(currency)), decimals);
    }

    void testPrice_data()
    {
        QTest::addColumn<QVariant>("item");
        QTest::addColumn<bool>("canHavePrice");
        QTest::addColumn<bool>("hasPrice");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("currency");

        TrainReservation res;
        res.setReservedTicket(pricedTicket(12.5, QStringLiteral("EUR")));
        // fromValue() copies the reservation, so this row keeps 12.5 EUR although res is changed
        // right after.
        QTest::newRow("price of the ticket")
            << QVariant::fromValue(res) << true << true << 12.5 << QStringLiteral("EUR");
        // The ticket still holds 12.5 EUR; the reservation's own 20 USD has to win for both amount
        // and currency.
        res.setTotalPrice(20);
        res.setPriceCurrency(QStringLiteral("USD"));
        QTest::newRow("own price first") << QVariant::fromValue(res) << true << true << 20.0 << QStringLiteral("USD");

        // An amount alone does not count as a price: price() returns 20, but hasPrice() needs a
        // currency too.
        TrainReservation noCurrency;
        noCurrency.setTotalPrice(20);
        QTest::newRow("price without currency")
            << QVariant::fromValue(noCurrency) << true << false << 20.0 << QString();

        QTest::newRow("reservation without price")
            << QVariant::fromValue(LodgingReservation()) << true << false << NaN << QString();

        // price() and currency() still read the stored 40 EUR, so only canHavePrice() and
        // hasPrice() tell that this type is excluded.
        FoodEstablishmentReservation food;
        food.setTotalPrice(40);
        food.setPriceCurrency(QStringLiteral("EUR"));
        QTest::newRow("restaurant never has a price")
            << QVariant::fromValue(food) << false << false << 40.0 << QStringLiteral("EUR");

        QTest::newRow("ticket") << QVariant::fromValue(pricedTicket(5, QStringLiteral("CHF"))) << true << true << 5.0
                                << QStringLiteral("CHF");
        QTest::newRow("trip") << QVariant::fromValue(Flight()) << false << false << NaN << QString();
        QTest::newRow("null") << QVariant() << false << false << NaN << QString();
    }
    void testPrice()
    {
        QFETCH(QVariant, item);
        QFETCH(bool, canHavePrice);
        QFETCH(bool, hasPrice);
        QFETCH(double, price);
        QFETCH(QString, currency);
        QCOMPARE(PriceUtil::canHavePrice(item), canHavePrice);
        QCOMPARE(PriceUtil::hasPrice(item), hasPrice);
        if (std::isnan(price)) {
            QVERIFY(std::isnan(PriceUtil::price(item)));
        } else {
            QCOMPARE(PriceUtil::price(item), price);
        }
        QCOMPARE(PriceUtil::currency(item), currency);
    }

    void testSetPrice()
    {
        // setPrice() changes the variant it is given, so the values are read back from res itself.
        QVariant res = QVariant::fromValue(LodgingReservation());
        PriceUtil::setPrice(res, 99.5, QStringLiteral("EUR"));
        QCOMPARE(res.value<LodgingReservation>().totalPrice(), 99.5);
        QCOMPARE(res.value<LodgingReservation>().priceCurrency(), QStringLiteral("EUR"));
        QVERIFY(PriceUtil::hasPrice(res));

        // A type that cannot have a price is left untouched: the flight still equals a default one
        // after the call.
        QVariant flight = QVariant::fromValue(Flight());
        PriceUtil::setPrice(flight, 99.5, QStringLiteral("EUR"));
        QCOMPARE(flight.value<Flight>(), Flight());
    }

    void testInvokableByName_data()
    {
        QTest::addColumn<QByteArray>("signature");
        // indexOfMethod() expects normalized signatures: const references are written as plain
        // types, while the non-const reference of setPrice() keeps its &.
        QTest::newRow("hasPrice") << QByteArray("hasPrice(QVariant)");
        QTest::newRow("canHavePrice") << QByteArray("canHavePrice(QVariant)");
        QTest::newRow("price") << QByteArray("price(QVariant)");
        QTest::newRow("currency") << QByteArray("currency(QVariant)");
        QTest::newRow("setPrice") << QByteArray("setPrice(QVariant&,double,QString)");
        QTest::newRow("decimalCount") << QByteArray("decimalCount(QString)");
    }
    void testInvokableByName()
    {
        QFETCH(QByteArray, signature);
        QVERIFY(PriceUtil::staticMetaObject.indexOfMethod(signature.constData()) >= 0);
    }

    void testInvoke()
    {
        const auto &mo = PriceUtil::staticMetaObject;
        const auto method = mo.method(mo.indexOfMethod("decimalCount(QString)"));
        // Starts at -1 so that the 3 expected for KWD can only come from the call.
        int decimals = -1;
        PriceUtil gadget;
        QVERIFY(method.invokeOnGadget(&gadget, Q_RETURN_ARG(int, decimals), Q_ARG(QString, QStringLiteral("KWD"))));
        QCOMPARE(decimals, 3);
    }
};

QTEST_GUILESS_MAIN(PriceUtilTest)

#include "tst_priceutil.moc"
