/*
 * Tests the JsonLd object offered to scripts: date parsing, ready-made reservation objects,
 * conversions between them, and the handling of arguments of the wrong kind. One JsApi::JsonLd
 * lives in the test's QJSEngine as the global JsonLd, and the tests reach it either through
 * evaluated expressions or by direct calls on m_jsonLd. Results of expressions are compared as
 * JSON text. The context date and the collected messages outlast a single call, so init() resets
 * both before each test function and each data row.
 */
#include "model/flight.h"
#include "model/reservation.h"
#include "scripting/jsonld.h"
#include "shared/messagecollector.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

using namespace Tavimo;

namespace {
auto &s_messages = TestSupport::MessageCollector::messages;
} // namespace

class JsApiJsonLdTest : public QObject
{
    Q_OBJECT
private:
    QJSEngine m_engine;
    JsApi::JsonLd *m_jsonLd = nullptr;

    // The program becomes an argument, so it must be a single expression, not statements. An
    // undefined result and a thrown error both come back as ordinary text.
    QString evaluateToJson(const QString &program)
    {
        return m_engine.evaluate(u"JSON.stringify("_qs + program + u')').toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_jsonLd = new JsApi::JsonLd(&m_engine);
        // The global property keeps the script wrapper reachable, so the garbage collector cannot
        // take the object away while m_jsonLd still points to it.
        m_engine.globalObject().setProperty(u"JsonLd"_qs, m_engine.newQObject(m_jsonLd));
        TestSupport::MessageCollector::install();
    }

    void cleanupTestCase() { TestSupport::MessageCollector::uninstall(); }

    void init()
    {
        s_messages.clear();
        m_jsonLd->setContextDate({});
    }

    void testToDateTime_data()
    {
        QTest::addColumn<QString>("input");
        // The formats and locales columns hold JavaScript source, so a row can pass a single
        // string, an array or undefined.
        QTest::addColumn<QString>("formats");
        QTest::addColumn<QString>("locales");
        QTest::addColumn<QDateTime>("contextDate");
        QTest::addColumn<QDateTime>("expected");

        // The expected values are local times, so rows pass in whatever zone the test runs, as
        // long as toDateTime() reads text without a zone as local too.
        const auto local
            = [](int y, int mo, int d, int h = 0, int mi = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); };
        QTest::newRow("a full date in German") << u"12.03.2024 14:05"_qs << u"'dd.MM.yyyy hh:mm'"_qs << u"'de'"_qs
                                               << QDateTime() << local(2024, 3, 12, 14, 5);
        // MMM stands for the locale's short month name, which is "Sep" in English, so the
        // four-letter "Sept" would not match the format unrepaired.
        QTest::newRow("a long-month abbreviation is repaired")
            << u"3 Sept 2024"_qs << u"'d MMM yyyy'"_qs << u"'en'"_qs << QDateTime() << local(2024, 9, 3);
        QTest::newRow("formats are tried in order")
            << u"01.02.2024"_qs << u"['yyyy-MM-dd', 'dd.MM.yyyy']"_qs << u"'en'"_qs << QDateTime() << local(2024, 2, 1);
        QTest::newRow("locales are tried in order")
            << u"3. März 2024"_qs << u"'d. MMMM yyyy'"_qs << u"['en', 'de']"_qs << QDateTime() << local(2024, 3, 3);
        // The match needs the second format together with the second locale; giving up after the
        // first locale, or after the first format, would yield an invalid date.
        QTest::newRow("each format is tried with the list of locales")
            << u"3. März 2024"_qs << u"['yyyy-MM-dd', 'd. MMMM yyyy']"_qs << u"['en', 'de']"_qs << QDateTime()
            << local(2024, 3, 3);
        // 2 January 2024 would lie almost a year before the context date of 30 December 2024, so
        // the year becomes 2025.
        QTest::newRow("no year, early in the next year")
            << u"02.01. 10:00"_qs << u"'dd.MM. hh:mm'"_qs << u"'de'"_qs << local(2024, 12, 30) << local(2025, 1, 2, 10);
        // The counterpart to the row above: one day before the context date keeps its year and is
        // not moved on to December 2025.
        QTest::newRow("no year, the day before the context date")
            << u"29.12. 10:00"_qs << u"'dd.MM. hh:mm'"_qs << u"'de'"_qs << local(2024, 12, 30)
            << local(2024, 12, 29, 10);
        QTest::newRow("a time alone is on 1970-01-01")
            << u"10:30"_qs << u"'hh:mm'"_qs << u"'de'"_qs << local(2024, 12, 30) << local(1970, 1, 1, 10, 30);
        // Qt's own parsing takes yy as a year from 1900 on, so 24 would be 1924 without an
        // adjustment.
        QTest::newRow("a two-digit year is in this century")
            << u"01.02.24"_qs << u"'dd.MM.yy'"_qs << u"'de'"_qs << QDateTime() << local(2024, 2, 1);
        QTest::newRow("no year and no context date gives 2000")
            << u"01.02."_qs << u"'dd.MM.'"_qs << u"'de'"_qs << QDateTime() << local(2000, 2, 1);
        QTest::newRow("a missing locale gives nothing")
            << u"01.02.2024"_qs << u"'dd.MM.yyyy'"_qs << u"undefined"_qs << QDateTime() << QDateTime();
        QTest::newRow("text that is no date gives nothing")
            << u"tomorrow"_qs << u"'dd.MM.yyyy'"_qs << u"'de'"_qs << QDateTime() << QDateTime();
    }

    void testToDateTime()
    {
        QFETCH(QString, input);
        QFETCH(QString, formats);
        QFETCH(QString, locales);
        QFETCH(QDateTime, contextDate);
        QFETCH(QDateTime, expected);

        m_jsonLd->setContextDate(contextDate);
        const auto format = m_engine.evaluate(u'(' + formats + u')');
        const auto locale = m_engine.evaluate(u'(' + locales + u')');
        const auto dt = m_jsonLd->toDateTime(input, format, locale);
        QCOMPARE(dt.isValid(), expected.isValid());
        if (expected.isValid()) {
            QCOMPARE(dt, expected);
        }
    }

    void testSkeletons_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");

        QTest::newRow("a station's address is ready to fill")
            << u"JsonLd.newTrainReservation().reservationFor.departureStation.address['@type']"_qs
            << u"\"PostalAddress\""_qs;
        QTest::newRow("a train ticket has a seat")
            << u"JsonLd.newTrainReservation().reservedTicket.ticketedSeat['@type']"_qs << u"\"Seat\""_qs;
        QTest::newRow("a flight has its airline")
            << u"JsonLd.newFlightReservation().reservationFor.airline"_qs << u"{\"@type\":\"Airline\"}"_qs;
        QTest::newRow("a bus stop has coordinates")
            << u"JsonLd.newBusReservation().reservationFor.arrivalBusStop.geo"_qs
            << u"{\"@type\":\"GeoCoordinates\"}"_qs;
        QTest::newRow("a rental car has pick-up and drop-off places")
            << u"[JsonLd.newRentalCarReservation().pickupLocation['@type'], JsonLd.newRentalCarReservation().dropoffLocation.address['@type']]"_qs
            << u"[\"Place\",\"PostalAddress\"]"_qs;
        QTest::newRow("an event has a place")
            << u"JsonLd.newEventReservation().reservationFor.location['@type']"_qs << u"\"Place\""_qs;
        QTest::newRow("a boat trip has terminals")
            << u"JsonLd.newBoatReservation().reservationFor.departureBoatTerminal['@type']"_qs
            << u"\"BoatTerminal\""_qs;
        QTest::newRow("a new object has its type") << u"JsonLd.newObject('Seat')"_qs << u"{\"@type\":\"Seat\"}"_qs;
        // The function wrapper turns several statements into the one expression that
        // evaluateToJson() accepts. Had b shared its data with a, both names would be B.
        QTest::newRow("a clone is independent")
            << u"(function() { var a = { '@type': 'Person', name: 'A' }; var b = JsonLd.clone(a); b.name = 'B'; return [a.name, b.name]; })()"_qs
            << u"[\"A\",\"B\"]"_qs;
        QTest::newRow("a train reservation becomes a bus reservation")
            << u"JsonLd.trainToBusReservation(JsonLd.newTrainReservation())['@type']"_qs << u"\"BusReservation\""_qs;
        // departureGate exists only in the first object and survives; flightNumber is in both, and
        // the second object's 2 replaces the 1.
        QTest::newRow("apply overlays the second object")
            << u"JsonLd.apply({ '@type': 'Flight', flightNumber: '1', departureGate: 'A' }, { '@type': 'Flight', flightNumber: '2' })"_qs
            << u"{\"@type\":\"Flight\",\"departureGate\":\"A\",\"flightNumber\":\"2\"}"_qs;
        QTest::newRow("a map link gives coordinates")
            << u"JsonLd.toGeoCoordinates('https://www.google.com/maps/place/Tour/@48.858,2.294,17z')"_qs
            << u"{\"@type\":\"GeoCoordinates\",\"latitude\":48.858,\"longitude\":2.294}"_qs;
        // The path has the same coordinate pattern as the row above, so the result depends on the
        // host too. typeof yields a string, which is why the expected text has quotes.
        QTest::newRow("another link gives nothing")
            << u"typeof JsonLd.toGeoCoordinates('https://example.org/@48.858,2.294')"_qs << u"\"undefined\""_qs;
    }

    void testSkeletons()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        // Parsing and writing the text again sorts the keys, so objects compare equal whatever
        // order their properties were added in. QJsonDocument takes just an object or array at the
        // top level: a bare string such as "Seat" gives a null document, and the expression is
        // evaluated again and compared as raw text.
        const auto normalized = QJsonDocument::fromJson(evaluateToJson(expression).toUtf8());
        if (normalized.isNull()) {
            QCOMPARE(evaluateToJson(expression), expected);
        } else {
            QCOMPARE(QString::fromUtf8(normalized.toJson(QJsonDocument::Compact)), expected);
        }
    }

    void testReadQDateTime()
    {
        Flight flight;
        const QDateTime departure(QDate(2024, 3, 12), QTime(14, 5), QTimeZone("Europe/Berlin"));
        flight.setDepartureTime(departure);
        const auto value = m_jsonLd->readQDateTime(QVariant::fromValue(flight), u"departureTime"_qs);
        QCOMPARE(value.property(u"@type"_qs).toString(), u"QDateTime"_qs);
        QCOMPARE(value.property(u"timezone"_qs).toString(), u"Europe/Berlin"_qs);
        QVERIFY(s_messages.isEmpty());

        // A name that the type lacks gives undefined and exactly one warning. The size check has
        // to come before at(0), because a failed QCOMPARE returns and so keeps an empty list from
        // being indexed.
        QVERIFY(m_jsonLd->readQDateTime(QVariant::fromValue(flight), u"noSuchTime"_qs).isUndefined());
        QCOMPARE(s_messages.size(), 1);
        QVERIFY(s_messages.at(0).startsWith(u"Unknown property name:"_qs));
        QVERIFY(m_jsonLd->readQDateTime(QVariant(42), u"departureTime"_qs).isUndefined());
    }

    void testHostileArguments_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("property");

        // Every function that takes an object, with `arg` in the object's place,
        // and what it gives for each kind of argument. The property names exist
        // on the meta-objects that a QObject and an enumeration bring along.
        const char *kinds[] = { "qobject", "enum", "number", "null", "array", "undefined" };
        const auto flight = "{\"@type\":\"Flight\",\"flightNumber\":\"1\"}";
        // The six results follow the order of kinds, so a new kind needs an entry in the same
        // place of each list. They are compared as raw JSON.stringify output, where "undefined"
        // means that no JSON was produced and "null" that the value was null.
        const struct
        {
            const char *call;
            const char *results[6];
        } calls[] = {
            { "JsonLd.readQDateTime(arg, 'objectName')",
                { "undefined", "undefined", "undefined", "undefined", "undefined", "undefined" } },
            { "JsonLd.readQDateTime(arg, 'reservationNumber')",
                { "undefined", "undefined", "undefined", "undefined", "undefined", "undefined" } },
            { "JsonLd.trainToBusReservation(arg)", { "{}", "{}", "{}", "{}", "{}", "{}" } },
            { "JsonLd.busToTrainReservation(arg)", { "{}", "{}", "{}", "{}", "{}", "{}" } },
            { "JsonLd.apply(arg, { '@type': 'Flight', flightNumber: '1' })",
                { flight, flight, flight, flight, flight, flight } },
            { "JsonLd.apply({ '@type': 'Flight', flightNumber: '1' }, arg)",
                { flight, flight, flight, flight, flight, flight } },
            { "JsonLd.toJson(arg)", { "null", "2", "42", "null", "[1,\"two\"]", "null" } },
            { "JsonLd.clone(arg)", { "{\"objectName\":\"hostile\"}", "2", "42", "null", "[1,\"two\"]", "undefined" } },
        };
        for (const auto &[call, results] : calls) {
            // readQDateTime is also called from C++, where an enumeration keeps its type.
            const auto callText = QString::fromLatin1(call);
            // Takes the text between the first two single quotes, such as objectName. The apply
            // calls contain quotes too, hence the test on the function's name; other calls get an
            // empty property, which skips the direct C++ check.
            const auto property
                = callText.startsWith(u"JsonLd.readQDateTime"_qs) ? callText.section(u'\'', 1, 1) : QString();
            for (int i = 0; i < 6; ++i) {
                QTest::addRow("%s with %s", call, kinds[i])
                    << callText << QString::fromLatin1(kinds[i]) << QString::fromLatin1(results[i]) << property;
            }
        }
    }

    void testHostileArguments()
    {
        QFETCH(QString, call);
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        QFETCH(QString, property);

        QObject object;
        object.setObjectName(u"hostile"_qs);
        // The object is on the stack, so the engine's garbage collector must not delete it.
        QJSEngine::setObjectOwnership(&object, QJSEngine::CppOwnership);
        // No branch below handles "undefined": the variant then stays invalid, which the engine
        // converts to undefined.
        QVariant value;
        if (argument == u"qobject") {
            value = QVariant::fromValue(&object);
        } else if (argument == u"enum") {
            value = QVariant::fromValue(Reservation::ReservationHold);
        } else if (argument == u"number") {
            value = 42;
        } else if (argument == u"null") {
            value = QVariant::fromValue(nullptr);
        } else if (argument == u"array") {
            value = QVariantList { 1, u"two"_qs };
        }
        m_engine.globalObject().setProperty(u"arg"_qs, m_engine.toScriptValue(value));

        const auto result = m_engine.evaluate(u"JSON.stringify("_qs + call + u')');
        // Removed before the checks, since a failing one returns at once. The global would
        // otherwise still refer to the local object after its destruction, and later rows would
        // see it.
        m_engine.globalObject().deleteProperty(u"arg"_qs);
        QVERIFY2(!result.isError(), qPrintable(result.toString()));
        QCOMPARE(result.toString(), expected);
        // Passes the variant straight in, without the conversion to a script value and back that
        // the evaluated call goes through.
        if (!property.isEmpty()) {
            QVERIFY(m_jsonLd->readQDateTime(value, property).isUndefined());
        }
    }
};

QTEST_GUILESS_MAIN(JsApiJsonLdTest)

#include "tst_jsapijsonld.moc"
