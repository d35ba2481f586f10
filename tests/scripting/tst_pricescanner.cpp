/*
 * Tests the price scanner from its smallest parts upwards: the characters that may border a price,
 * the currency beside a number, the number itself, and then whole texts. scanAll collects matches
 * with their offsets, pickHighest chooses one of them or rejects the lot, and scanHighest goes
 * from a text straight to that choice. Doubt counts as failure in these tables: an ambiguous
 * currency, an unclear number or overlapping matches are expected to give nothing rather than a
 * guess.
 */
#include "scripting/pricescanner.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <thread>

using namespace Tavimo;

namespace {
// Stands for "no value" in the expected columns. NaN does not equal itself under ==, so the tests
// ask std::isnan before they compare.
constexpr auto NaN = std::numeric_limits<double>::quiet_NaN();

// Writes a match as currency, value and offsets, for example "EUR 123.45@6-16", where the end is
// one past the last character. QString::number rounds to six significant digits, so a row with a
// longer value would not show it in full.
QStringList describe(const std::vector<PriceScanner::Match> &prices)
{
    QStringList r;
    for (const auto &p : prices) {
        r.push_back(p.currency + QLatin1Char(' ') + QString::number(p.value) + QLatin1Char('@')
            + QString::number(p.start) + QLatin1Char('-') + QString::number(p.end));
    }
    return r;
}
} // namespace

class PriceScannerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // first in this program, so that the currency table and pattern are built by racing threads
    void testConcurrentFirstUse()
    {
        std::vector<std::thread> threads;
        // One element per thread. The vector is not resized while they run, so each thread can
        // write its own element without a lock, and the initial 0.0 fails the comparison if a
        // thread leaves no result.
        std::vector<double> values(8, 0.0);
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The index is captured by value because the loop changes it while the threads are
            // already running.
            threads.emplace_back([&values, i] {
                PriceScanner scanner;
                values[i] = scanner.scanHighest(u"Total: 1.234,50 €").value;
            });
        }
        // Joining comes before the comparisons for two reasons: the values are complete by then,
        // and a failing QCOMPARE returns at once, which would destroy threads still joinable and
        // terminate the program.
        for (auto &t : threads) {
            t.join();
        }
        for (const auto v : values) {
            QCOMPARE(v, 1234.5);
        }
    }

    void testBoundaryCharacter_data()
    {
        QTest::addColumn<QChar>("c");
        QTest::addColumn<bool>("boundary");
        QTest::newRow("space") << QChar(u' ') << true;
        QTest::newRow("no-break space") << QChar(u'\u00A0') << true;
        // U+0085 is a control character that Unicode treats as white space.
        QTest::newRow("next line") << QChar(u'\u0085') << true;
        QTest::newRow("comma") << QChar(u',') << true;
        QTest::newRow("parenthesis") << QChar(u'(') << true;
        QTest::newRow("euro sign") << QChar(u'€') << true;
        // The hyphen is punctuation like the comma, but unlike the comma it must not pass for the
        // edge of a price.
        QTest::newRow("hyphen-minus never") << QChar(u'-') << false;
        QTest::newRow("letter") << QChar(u'a') << false;
        QTest::newRow("digit") << QChar(u'7') << false;
    }
    void testBoundaryCharacter()
    {
        QFETCH(QChar, c);
        QFETCH(bool, boundary);
        QCOMPARE(PriceScanner::isBoundaryCharacter(c), boundary);
    }

    void testParseCurrency_data()
    {
        QTest::addColumn<QString>("text");
        // Tells on which side of the number the text stands, true for behind it. This decides
        // where punctuation may surround a symbol: "€." is accepted behind a number and "(€" in
        // front of one.
        QTest::addColumn<bool>("after");
        QTest::addColumn<QString>("currency");
        QTest::newRow("ISO code") << QStringLiteral("EUR") << false << QStringLiteral("EUR");
        QTest::newRow("ISO code with trailing full stop") << QStringLiteral("EUR.") << true << QStringLiteral("EUR");
        QTest::newRow("ISO code in parentheses") << QStringLiteral("(USD") << false << QStringLiteral("USD");
        // An expected empty string means that no currency could be settled on. QString compares
        // null and empty as equal, so either result passes.
        QTest::newRow("ISO code is case-sensitive") << QStringLiteral("eur") << false << QString();
        QTest::newRow("unique symbol") << QStringLiteral("€") << true << QStringLiteral("EUR");
        QTest::newRow("symbol then punctuation after the number")
            << QStringLiteral("€.") << true << QStringLiteral("EUR");
        QTest::newRow("punctuation then symbol before the number")
            << QStringLiteral("(€") << false << QStringLiteral("EUR");
        // The letter directly behind the symbol makes it part of something else, so the symbol is
        // not accepted.
        QTest::newRow("symbol then letter") << QStringLiteral("€x") << true << QString();
        QTest::newRow("prefixed dollar") << QStringLiteral("US$") << false << QStringLiteral("USD");
        // A bare dollar sign fits several currencies and is refused, whereas US$ in the row above
        // names one of them.
        QTest::newRow("dollar sign shared by many currencies") << QStringLiteral("$") << false << QString();
        // The pound sign has a fixed currency, in contrast to the dollar and yen signs, which are
        // left undecided.
        QTest::newRow("pound sign fixed to GBP") << QStringLiteral("£") << false << QStringLiteral("GBP");
        QTest::newRow("yen sign shared by CNY and JPY") << QStringLiteral("¥") << false << QString();
        // The full-width sign is brought to its normal form first and then meets the same doubt
        // between CNY and JPY as the row above.
        QTest::newRow("full-width yen sign narrowed") << QStringLiteral("￥") << false << QString();
        QTest::newRow("yen kanji fixed to JPY") << QStringLiteral("円") << true << QStringLiteral("JPY");
        // Kc without its accent is still read as Kč, so both spellings lead to CZK.
        QTest::newRow("accent ignored") << QStringLiteral("Kc") << true << QStringLiteral("CZK");
        QTest::newRow("accented symbol") << QStringLiteral("Kč") << true << QStringLiteral("CZK");
        // With the full stop ignored, two symbols fall together and neither may win. The row for
        // "Rs." shows the same clash from the dotted side.
        QTest::newRow("symbol colliding with its dotted form") << QStringLiteral("kr") << true << QString();
        // KM gives no currency, while the code BAM in the next row still works: the symbol is
        // switched off, not the currency.
        QTest::newRow("BAM symbol disabled") << QStringLiteral("KM") << true << QString();
        QTest::newRow("BAM code still known") << QStringLiteral("BAM") << true << QStringLiteral("BAM");
        QTest::newRow("symbol of its own") << QStringLiteral("zł") << true << QStringLiteral("PLN");
        QTest::newRow("prefixed yen sign") << QStringLiteral("CN¥") << false << QStringLiteral("CNY");
        // One currency can have several symbols. Gs. and ₲ both have to lead to PYG, so the second
        // must not push out the first.
        QTest::newRow("two symbols of one currency, first") << QStringLiteral("Gs.") << false << QStringLiteral("PYG");
        QTest::newRow("two symbols of one currency, second") << QStringLiteral("₲") << false << QStringLiteral("PYG");
        QTest::newRow("symbol ending in a full stop") << QStringLiteral("лв.") << true << QStringLiteral("BGN");
        QTest::newRow("dotted symbol colliding with its plain form") << QStringLiteral("Rs.") << true << QString();
        QTest::newRow("letters shared by several currencies") << QStringLiteral("Br") << true << QString();
        QTest::newRow("Cyrillic symbol shared by several currencies") << QStringLiteral("сом") << true << QString();
        // The symbol of this currency is its code, and meeting the same text twice must not be
        // taken for a clash.
        QTest::newRow("code whose symbol is the code") << QStringLiteral("CHF") << false << QStringLiteral("CHF");
        QTest::newRow("code of a currency with a fixed symbol")
            << QStringLiteral("JPY") << true << QStringLiteral("JPY");
        QTest::newRow("unknown") << QStringLiteral("abc") << true << QString();
        QTest::newRow("empty") << QString() << true << QString();
    }
    void testParseCurrency()
    {
        QFETCH(QString, text);
        QFETCH(bool, after);
        QFETCH(QString, currency);
        QCOMPARE(PriceScanner::parseCurrency(text, after), currency);
    }

    // The currency decides how many decimals are possible, and so whether a separator splits off
    // decimals or groups of three digits. NaN is expected whenever the number cannot be read in
    // exactly one way.
    void testParseValue_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal point") << QStringLiteral("12.50") << QStringLiteral("EUR") << 12.5;
        QTest::newRow("decimal comma, dot groups") << QStringLiteral("1.234,56") << QStringLiteral("EUR") << 1234.56;
        QTest::newRow("decimal point, comma groups") << QStringLiteral("1,234.56") << QStringLiteral("EUR") << 1234.56;
        // EUR has two decimals, so three digits behind the dot can only be a group: 1234.
        QTest::newRow("three digits after dot are a group")
            << QStringLiteral("1.234") << QStringLiteral("EUR") << 1234.0;
        // KWD has three decimals, so the same text could mean 1.234 or 1234 and is refused.
        QTest::newRow("three digits ambiguous with three decimals")
            << QStringLiteral("1.234") << QStringLiteral("KWD") << NaN;
        // The comma has already been used for a group, which leaves the dot as the decimal
        // separator and removes the doubt of the row above.
        QTest::newRow("three decimals after a group")
            << QStringLiteral("1,234.567") << QStringLiteral("KWD") << 1234.567;
        QTest::newRow("several groups") << QStringLiteral("12.345.678") << QStringLiteral("EUR") << 12345678.0;
        QTest::newRow("one group") << QStringLiteral("12.345") << QStringLiteral("EUR") << 12345.0;
        // Four digits are too many for decimals and do not form a group either.
        QTest::newRow("too many decimals") << QStringLiteral("12.3456") << QStringLiteral("EUR") << NaN;
        // IRR is read without decimals, and 50 is too short for a group, so no reading is left.
        QTest::newRow("no decimals in IRR") << QStringLiteral("12.50") << QStringLiteral("IRR") << NaN;
        QTest::newRow("one decimal in CNY") << QStringLiteral("12,5") << QStringLiteral("CNY") << 12.5;
        // One decimal is accepted for CNY in the row above, but two are not.
        QTest::newRow("two decimals in CNY") << QStringLiteral("12,50") << QStringLiteral("CNY") << NaN;
        QTest::newRow("space groups") << QStringLiteral("1 234 567") << QStringLiteral("EUR") << 1234567.0;
        QTest::newRow("space group and decimal comma") << QStringLiteral("1 234,50") << QStringLiteral("EUR") << 1234.5;
        // Two kinds of group separator in one number are refused, although the last part would be
        // fine as decimals.
        QTest::newRow("mixed group separators") << QStringLiteral("1.234,567.89") << QStringLiteral("EUR") << NaN;
        QTest::newRow("group of two digits") << QStringLiteral("1.23.456") << QStringLiteral("EUR") << NaN;
        // A separator that appears twice marks groups, so the last part needs three digits and 56
        // cannot be decimals.
        QTest::newRow("last group too short") << QStringLiteral("1.234.56") << QStringLiteral("EUR") << NaN;
        // The dot forms a group, so the comma would have to start the decimals, and 567 has one
        // digit too many for EUR.
        QTest::newRow("group then other separator with three digits")
            << QStringLiteral("1.234,567") << QStringLiteral("EUR") << NaN;
        QTest::newRow("plain integer") << QStringLiteral("42") << QStringLiteral("EUR") << 42.0;
        // Arabic-Indic digits count like ASCII ones.
        QTest::newRow("non-ASCII digits") << QStringLiteral("١٢٣") << QStringLiteral("EUR") << 123.0;
        QTest::newRow("leading separator") << QStringLiteral(".50") << QStringLiteral("EUR") << NaN;
        QTest::newRow("trailing separator") << QStringLiteral("12.") << QStringLiteral("EUR") << NaN;
        QTest::newRow("empty") << QString() << QStringLiteral("EUR") << NaN;
        // 400 nines exceed the largest double, about 1.8e308. The result has to be NaN, not
        // infinity, which later comparisons would take for a very high price.
        QTest::newRow("overflow") << QString(400, QLatin1Char('9')) << QStringLiteral("EUR") << NaN;
    }
    void testParseValue()
    {
        QFETCH(QString, number);
        QFETCH(QString, currency);
        QFETCH(double, value);
        const auto result = PriceScanner::parseValue(number, currency);
        if (std::isnan(value)) {
            // The message shows the number that was returned where none was expected.
            QVERIFY2(std::isnan(result), qPrintable(QString::number(result)));
        } else {
            QCOMPARE(result, value);
        }
    }

    // The offsets count UTF-16 units from the start of the text and take in the currency, with the
    // end one past the match.
    void testScanAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("prices");
        QTest::newRow("code before") << QStringLiteral("Total EUR 123.45")
                                     << QStringList { QStringLiteral("EUR 123.45@6-16") };
        QTest::newRow("symbol after") << QStringLiteral("123,45 €") << QStringList { QStringLiteral("EUR 123.45@0-8") };
        // Eight characters of number, the no-break space and the euro sign give 0-10; the words
        // behind them stay out.
        QTest::newRow("no-break space") << QStringLiteral("1.234,00\u00A0€ incl. VAT")
                                        << QStringList { QStringLiteral("EUR 1234@0-10") };
        // The euro sign is at 6 and the number ends before 12. The closing full stop is not part
        // of the match, since no currency follows the number.
        QTest::newRow("symbol before, glued")
            << QStringLiteral("Fare: €12.50.") << QStringList { QStringLiteral("EUR 12.5@6-12") };
        QTest::newRow("kanji after") << QStringLiteral("合計 12,000円")
                                     << QStringList { QStringLiteral("JPY 12000@3-10") };
        // The comma behind the first EUR belongs to the match, so it ends at 16 and not at 15.
        QTest::newRow("two prices, punctuation after the code included")
            << QStringLiteral("Fare: 12,50 EUR, Tax: 3,20 EUR")
            << QStringList { QStringLiteral("EUR 12.5@6-16"), QStringLiteral("EUR 3.2@22-30") };
        // The EUR in the middle could belong to 12 or to 15. The two matches share it, so both are
        // dropped instead of one being preferred.
        QTest::newRow("overlapping prices discarded") << QStringLiteral("12 EUR 15 EUR") << QStringList {};
        QTest::newRow("letters after the number") << QStringLiteral("EUR 12abc") << QStringList {};
        QTest::newRow("letter after the number at the end") << QStringLiteral("EUR 12a") << QStringList {};
        QTest::newRow("letter before the number") << QStringLiteral("abc12 EUR") << QStringList {};
        // The number has a valid currency on each side and they disagree, so it yields no price.
        QTest::newRow("different currencies around one number") << QStringLiteral("EUR 12 USD") << QStringList {};
        QTest::newRow("ambiguous symbol") << QStringLiteral("$ 12") << QStringList {};
        QTest::newRow("code of the same currency")
            << QStringLiteral("USD 12") << QStringList { QStringLiteral("USD 12@0-6") };
        QTest::newRow("no currency") << QStringLiteral("Seat 12A, car 7") << QStringList {};
        QTest::newRow("invalid number") << QStringLiteral("EUR 12.3456") << QStringList {};
        // The lone surrogate at 6 takes up one unit and must not stop the scan; the price starts
        // at 8, behind the space.
        QTest::newRow("lone surrogate in the text")
            << (QStringLiteral("Total ") + QChar(0xD800) + QStringLiteral(" EUR 10"))
            << QStringList { QStringLiteral("EUR 10@8-14") };
        QTest::newRow("no-break space between punctuation and number")
            << QStringLiteral("Preis:\u00A012,00\u00A0€") << QStringList { QStringLiteral("EUR 12@7-14") };
        // The match starts at 6, which is the no-break space itself, whereas in the row above it
        // starts at the number behind that space.
        QTest::newRow("no-break space between punctuation and symbol")
            << QStringLiteral("Total:\u00A0€ 12") << QStringList { QStringLiteral("EUR 12@6-11") };
        // The ordinary space is what separates the word from the price. With the no-break space
        // alone, as in the next row, no price is found after a letter.
        QTest::newRow("space and no-break space after a word")
            << QStringLiteral("Total \u00A012 EUR") << QStringList { QStringLiteral("EUR 12@7-13") };
        QTest::newRow("no-break space alone after a word") << QStringLiteral("Total\u00A012 EUR") << QStringList {};
        // Scanning the run again from each of its positions would cost about 5 billion steps, so
        // the row needs a scan that gets past long white space cheaply. The next one repeats this
        // for no-break spaces.
        QTest::newRow("long run of spaces") << (QString(100000, QLatin1Char(' ')) + QStringLiteral("EUR 12"))
                                            << QStringList { QStringLiteral("EUR 12@100000-100006") };
        QTest::newRow("long run of no-break spaces") << (QString(100000, QChar(0x00A0)) + QStringLiteral(" 12 EUR"))
                                                     << QStringList { QStringLiteral("EUR 12@100001-100007") };
        QTest::newRow("empty") << QString() << QStringList {};
    }
    void testScanAll()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, prices);
        PriceScanner scanner;
        std::vector<PriceScanner::Match> result;
        scanner.scanAll(text, result);
        QCOMPARE(describe(result), prices);
    }

    // scanAll adds to the vector it is given and does not clear it, so dropping overlapping
    // matches has to leave older entries alone even though their offsets may coincide with new
    // ones.
    void testScanAllKeepsEarlierResults()
    {
        PriceScanner scanner;
        std::vector<PriceScanner::Match> result;
        scanner.scanAll(u"EUR 10", result);
        scanner.scanAll(u"12 EUR 15 EUR", result); // only this call's matches are discarded
        QCOMPARE(describe(result), QStringList { QStringLiteral("EUR 10@0-6") });
    }

    void testPickHighest_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QStringList>("currencies");
        QTest::addColumn<double>("highest"); // NaN: no price
        // 4000 is 160 times 25, within the factor of 1000 that is still accepted.
        QTest::newRow("highest of two") << QList<double> { 25, 4000 }
                                        << QStringList { QStringLiteral("EUR"), QStringLiteral("EUR") } << 4000.0;
        // 2000 is about 1333 times 1.5, so the highest price is doubtful and the lower one does
        // not take its place.
        QTest::newRow("more than 1000 times the next")
            << QList<double> { 1.5, 2000 } << QStringList { QStringLiteral("EUR"), QStringLiteral("EUR") } << NaN;
        // With no other price to compare, even a high amount is accepted.
        QTest::newRow("single high price kept")
            << QList<double> { 20000 } << QStringList { QStringLiteral("EUR") } << 20000.0;
        // The factor is just 200 here, so it is the height of the EUR amount beside another price
        // that rules it out. The next row has the same numbers in USD and passes.
        QTest::newRow("high EUR price among others")
            << QList<double> { 20000, 100 } << QStringList { QStringLiteral("EUR"), QStringLiteral("EUR") } << NaN;
        QTest::newRow("high price in other currency")
            << QList<double> { 20000, 100 } << QStringList { QStringLiteral("USD"), QStringLiteral("USD") } << 20000.0;
        // Zero must not serve as the next lower price, since 5000 is more than 1000 times zero and
        // would be refused.
        QTest::newRow("zero beside a price")
            << QList<double> { 0, 5000 } << QStringList { QStringLiteral("EUR"), QStringLiteral("EUR") } << 5000.0;
        QTest::newRow("two currencies") << QList<double> { 25, 30 }
                                        << QStringList { QStringLiteral("EUR"), QStringLiteral("USD") } << NaN;
        QTest::newRow("nothing") << QList<double> {} << QStringList {} << NaN;
    }
    void testPickHighest()
    {
        QFETCH(QList<double>, values);
        QFETCH(QStringList, currencies);
        QFETCH(double, highest);
        std::vector<PriceScanner::Match> prices;
        // Both lists need the same length, as they are read with one index. The spans 0-5, 10-15
        // and so on do not overlap, and the int conversions avoid a narrowing error inside the
        // braces.
        for (qsizetype i = 0; i < values.size(); ++i) {
            prices.push_back({ int(i * 10), int(i * 10 + 5), currencies.at(i), values.at(i) });
        }
        const auto m = PriceScanner::pickHighest(prices);
        QCOMPARE(m.isValid(), !std::isnan(highest));
        if (m.isValid()) {
            QCOMPARE(m.value, highest);
            // The first currency will do: a valid result needs at least one price, and the rows
            // that expect one use a single currency.
            QCOMPARE(m.currency, currencies.at(0));
        } else {
            // A refused choice must come back fully reset, with nothing left over from the prices
            // that were looked at.
            QCOMPARE(m.start, -1);
            QCOMPARE(m.end, -1);
            QVERIFY(m.currency.isEmpty());
            QCOMPARE(m.value, 0.0);
        }
    }

    // The three amounts stand on separate lines and share one currency. 27.50 wins by its value,
    // not by the word Total or its place in the text, and the gap to 25 is far below the limit.
    void testScanHighest()
    {
        PriceScanner scanner;
        const auto m = scanner.scanHighest(u"Ticket 25,00 EUR\nService fee 2,50 EUR\nTotal 27,50 EUR");
        QVERIFY(m.isValid());
        QCOMPARE(m.value, 27.5);
        QCOMPARE(m.currency, QStringLiteral("EUR"));
    }
};

QTEST_GUILESS_MAIN(PriceScannerTest)

#include "tst_pricescanner.moc"
