/*
 * Checks FcbConverter against encoded sample tickets, running nearly the same expectations on
 * three schema versions of the format. Fixtures are looked up by name, decoded into the
 * version-independent variant Fcb::UicRailTicketData and kept in m_data, which loadRow() refreshes
 * for each data row before a test reads it. Tests then compare plain values, or compact JSON for
 * schema.org objects, with what the row expects. Log lines go through MessageCollector, whose list
 * is cleared before the calls under test so that expected warnings can be compared exactly. The
 * later tests build document structures by hand instead, to reach station codes, region kinds and
 * extreme values without a fixture.
 */
#include "fcbconverterfixtures.h"
#include "shared/json.h"
#include "shared/messagecollector.h"

#include "jsonld/jsonlddocument.h"
#include "model/postaladdress.h"
#include "model/trainstation.h"
#include "uper/fcb/fcbconverter.h"
#include "uper/fcb/uicrailticketdata.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <limits>

using namespace Tavimo;
using TestSupport::MessageCollector;

Q_DECLARE_METATYPE(Tavimo::Fcb::UicRailTicketData)

namespace {

// Each entry becomes a data row through addRows() and is also printed into the expected warnings
// as the namespace suffix, as in v13. A version added here needs its own case in ticketData(), or
// loadRow() returns false for its rows.
constexpr int versions[] = { 13, 2, 3 };

// Linear search by name content. Taking the array by reference lets N be deduced, so the tables
// need no separate length. The result points into the table and is not owned by the caller; it is
// null when no name matches, which decodeAs() accepts.
template<std::size_t N>
const FcbConverterFixture *findFixture(const FcbConverterFixture (&table)[N], const QByteArray &name)
{
    for (const auto &f : table) {
        if (name == f.name) {
            return &f;
        }
    }
    return nullptr;
}

// T is the root type of one schema version. A missing fixture and data that does not decode both
// end as an empty optional, so a misspelt fixture name fails the test in loadRow() and is not
// taken for an empty ticket.
template<typename T>
std::optional<Fcb::UicRailTicketData> decodeAs(const FcbConverterFixture *f)
{
    if (!f) {
        return {};
    }
    // The size is passed explicitly because encoded data may contain zero bytes, which would
    // otherwise end the array early. QByteArray takes a deep copy here, so the ticket does not
    // depend on the fixture's storage.
    T ticket(QByteArray(reinterpret_cast<const char *>(f->data), qsizetype(f->size)));
    if (!ticket.isValid()) {
        return {};
    }
    return Fcb::UicRailTicketData(std::move(ticket));
}

// The fixture of that name, encoded in that schema version.
std::optional<Fcb::UicRailTicketData> ticketData(int version, const QByteArray &name)
{
    // Picks the decoder and the fixture table together; the two must belong to the same version.
    // Other version numbers fall through to the empty optional.
    switch (version) {
    case 13:
        return decodeAs<Fcb::v13::UicRailTicketData>(findFixture(fcbConverterFixtures_v13, name));
    case 2:
        return decodeAs<Fcb::v2::UicRailTicketData>(findFixture(fcbConverterFixtures_v2, name));
    case 3:
        return decodeAs<Fcb::v3::UicRailTicketData>(findFixture(fcbConverterFixtures_v3, name));
    }
    return {};
}

// Hides the schema version from the tests: the visitor is instantiated for each alternative and
// puts that version's documents into one list of QVariants, in ticket order. Inside the test class
// the slot of the same name hides this function, so callers there must write ::documents.
QVariantList documents(const Fcb::UicRailTicketData &data)
{
    return std::visit(
        [](const auto &t) {
            QVariantList docs;
            for (const auto &doc : t.transportDocument) {
                docs.push_back(doc.ticketVariant());
            }
            return docs;
        },
        data);
}

// Without the context, and without the status every reservation has unless cancelled.
QJsonValue withoutContext(QJsonValue value)
{
    // Recursion goes through arrays only. Objects nested in another object are left as they are,
    // so a context or status further down would still show up in a comparison.
    if (value.isArray()) {
        QJsonArray array;
        for (const auto &v : value.toArray()) {
            array.push_back(withoutContext(v));
        }
        return array;
    }
    // A value that is not an object turns into an empty object here, which compares equal to
    // expected("{}").
    auto obj = value.toObject();
    obj.remove(QLatin1String("@context"));
    // Only the confirmed status is dropped, and it is matched by its ending so the URL in front
    // does not matter. Another status stays in the JSON and makes the comparison fail.
    if (obj.value(QLatin1String("reservationStatus")).toString().endsWith(QLatin1String("/ReservationConfirmed"))) {
        obj.remove(QLatin1String("reservationStatus"));
    }
    return obj;
}

// For single values. The outer toObject() means that a value with nothing to serialise comes out
// as an empty object, which is how rows spell an empty issuer, person or station.
QByteArray json(const QVariant &value)
{
    return TestSupport::compact(withoutContext(JsonLdDocument::toJson(value)).toObject());
}

// Overload for reader output. A QVariantList argument matches it exactly, so it is preferred over
// the conversion to a single QVariant, and an empty list gives "[]".
QByteArray json(const QVariantList &values)
{
    return TestSupport::compact(withoutContext(JsonLdDocument::toJson(values)).toArray());
}

// Sends the hand-written text through the same compact form as the actual result, so line breaks
// and indentation in the raw literals do not count. The top-level kind is kept: an array stays an
// array.
QByteArray expected(const char *text)
{
    const auto v = TestSupport::parseJson(text);
    return v.isArray() ? TestSupport::compact(v.toArray()) : TestSupport::compact(v.toObject());
}

// The ticket the barcode processors prepare before they call the readers.
Ticket callerTicket()
{
    // The values are markers that show where a result came from. "Caller issuer" as the provider
    // or "CALLER" as the reservation number means the ticket data had nothing of its own to offer,
    // while "Caller ticket" and the token are expected to pass through to the reservations.
    Organization issuer;
    issuer.setName(QStringLiteral("Caller issuer"));
    Ticket ticket;
    ticket.setName(QStringLiteral("Caller ticket"));
    ticket.setTicketNumber(QStringLiteral("CALLER"));
    ticket.setIssuedBy(issuer);
    ticket.setTicketToken(QStringLiteral("aztecbin:AAEC"));
    return ticket;
}

// The full enumerator name contains the version's namespace, so the expected text has to be built
// per row: version 2 and "tourist" give a line ending in v2::TravelClassType::tourist.
QString classWarning(int version, const char *key)
{
    return QStringLiteral("Unhandled FCB class code Tavimo::Fcb::v%1::TravelClassType::%2")
        .arg(version)
        .arg(QLatin1String(key));
}

// Counterpart of classWarning() for station code tables. The readers look up departure and arrival
// separately, so one reservation can produce this line twice.
QString tableWarning(int version, const char *key)
{
    return QStringLiteral("Unhandled station code table: Tavimo::Fcb::v%1::CodeTableType::%2")
        .arg(version)
        .arg(QLatin1String(key));
}

// One row per schema version; warnings are given per version.
template<typename... Values>
void addRows(const char *name, const char *fixture, const Values &...values)
{
    for (const auto version : versions) {
        // The tag becomes, for example, "tourist v13". Version and fixture are streamed first, so
        // a _data function using this must declare those two columns first and in that order. The
        // fold then appends the remaining values from left to right; their types have to match the
        // columns, which is why callers pass QString and QByteArray objects and not bare literals.
        auto &row = QTest::addRow("%s v%d", name, version) << version << QByteArray(fixture);
        ((row << values), ...);
    }
}

} // namespace

// Qt Test runs each slot once per row of the matching _data slot. Tests based on fixtures begin
// with QVERIFY(loadRow()) and then read m_data; the ones with hand-built structures leave m_data
// alone.
class FcbConverterTest : public QObject
{
    Q_OBJECT
private:
    // Holds the ticket of the current row and is overwritten by each loadRow(). Dereferencing it
    // is only valid after loadRow() has returned true.
    std::optional<Fcb::UicRailTicketData> m_data;

    // Decodes the row's fixture and starts collecting its log lines.
    bool loadRow()
    {
        // QFETCH reads the row of whichever test is running, so this works only for tests whose
        // data has "version" and "fixture" columns. The result is returned and not verified here
        // because a failing QVERIFY leaves just the function it stands in; the slot itself has to
        // stop.
        QFETCH(int, version);
        QFETCH(QByteArray, fixture);
        m_data = ticketData(version, fixture);
        // Cleared after decoding, so lines logged by the decoder do not count against the
        // converter calls that follow.
        MessageCollector::messages.clear();
        return m_data.has_value();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs before the other slots. Times without a UTC offset are expected in local time, and
        // local dates derived from UTC issuing times depend on the zone, so the zone is fixed to
        // keep results the same on each machine.
        qputenv("TZ", "Europe/Berlin");
        QLocale::setDefault(QLocale::c());
        // Debug and info output is not collected; otherwise the exact comparisons of the message
        // list would depend on unrelated logging.
        MessageCollector::install({ QtWarningMsg, QtCriticalMsg });
    }

    // Ends the collecting begun in initTestCase(), once the last test has run.
    void cleanupTestCase() { MessageCollector::uninstall(); }

    // One row carries the results of four accessors. QString() in the name, PNR and carrier
    // columns asks for a null string and not merely an empty one, see the isNull() checks in
    // textValues(). Carrier codes show the padding: "0080" is filled up to four digits, while
    // "12345" is kept whole.
    void textValues_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<QString>("ticketName");
        QTest::addColumn<QString>("pnr");
        QTest::addColumn<QString>("seatingType");
        QTest::addColumn<QString>("carrierId");

        addRows("no documents", "noDocuments", QString(), QString(), QString(), QStringLiteral("0080"));
        addRows("full reservation", "reservation", QStringLiteral("Flexpreis"), QStringLiteral("RES1"),
            QStringLiteral("1"), QStringLiteral("1080"));
        addRows("issuer PNR wins over the document reference", "issuerPnr", QString(), QStringLiteral("ABC123"),
            QStringLiteral("2"), QStringLiteral("AB"));
        addRows("empty IA5 reference falls back to the number", "referenceNumber", QString(), QStringLiteral("4711"),
            QStringLiteral("2"), QStringLiteral("12345"));
        // The first document supplies no name, so the search has to go on to the next one.
        // Together with the rows after it this pins the order of name sources across and within
        // documents.
        addRows("pass without names, then a reservation tariff", "passThenReservation", QStringLiteral("Flex"),
            QString(), QStringLiteral("2"), QStringLiteral("XY"));
        addRows("pass description after an absent tariff", "passDescription", QStringLiteral("Interrail"), QString(),
            QStringLiteral("2"), QString());
        addRows("empty first tariff gives the info text", "emptyFirstTariff", QStringLiteral("Info"), QString(),
            QStringLiteral("2"), QString());
        addRows("open ticket reference number", "openTicket", QString(), QStringLiteral("4711"), QStringLiteral("1"),
            QStringLiteral("1185"));
        // Expects class "2" from a later source and relies on textValues() demanding an empty
        // message list; that is what proves the skipping is silent.
        addRows("class notApplicable skipped silently", "classAfterNotApplicable", QString(), QString(),
            QStringLiteral("2"), QString());
    }

    void textValues()
    {
        QVERIFY(loadRow());
        QFETCH(QString, ticketName);
        QFETCH(QString, pnr);
        QFETCH(QString, seatingType);
        QFETCH(QString, carrierId);

        QCOMPARE(FcbConverter::ticketName(*m_data), ticketName);
        // QString's comparison treats null and empty as equal, so the line before cannot tell "no
        // value" from an empty value. The same pair of checks follows for the PNR and the carrier.
        QCOMPARE(FcbConverter::ticketName(*m_data).isNull(), ticketName.isNull());
        QCOMPARE(FcbConverter::pnr(*m_data), pnr);
        QCOMPARE(FcbConverter::pnr(*m_data).isNull(), pnr.isNull());
        QCOMPARE(FcbConverter::seatingType(*m_data), seatingType);
        QCOMPARE(FcbConverter::carrierId(*m_data), carrierId);
        QCOMPARE(FcbConverter::carrierId(*m_data).isNull(), carrierId.isNull());
        // None of these rows may log a warning, including the ones that fall back to another field
        // or document.
        QCOMPARE(MessageCollector::messages, QStringList());
    }

    void unhandledClass_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("fixture");
        addRows("tourist", "classTourist");
    }

    // A class without a mapping gives no seating type and exactly one warning. Each call to
    // seatingType() logs again, so it must be called only once before the list is compared.
    void unhandledClass()
    {
        QVERIFY(loadRow());
        QFETCH(int, version);
        QCOMPARE(FcbConverter::seatingType(*m_data), QString());
        QCOMPARE(MessageCollector::messages, QStringList { classWarning(version, "tourist") });
    }

    // Codes get the "uic:" prefix and numbers are padded to four digits: "uic:0080", but
    // "uic:12345" unchanged. An alphanumeric code such as "AB" takes the same prefix. With neither
    // code nor name the organization is empty, which json() renders as "{}".
    void issuer_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<QByteArray>("issuer");

        addRows("padded issuer number", "noDocuments", expected(R"({"@type":"Organization","identifier":"uic:0080"})"));
        addRows("number and name", "reservation",
            expected(R"({"@type":"Organization","identifier":"uic:1080","name":"DB Fernverkehr AG"})"));
        addRows("security provider code", "issuerPnr", expected(R"({"@type":"Organization","identifier":"uic:AB"})"));
        addRows("five digits stay unpadded", "referenceNumber",
            expected(R"({"@type":"Organization","identifier":"uic:12345","name":"Bahn"})"));
        addRows("neither code nor name", "emptyFirstTariff", expected("{}"));
    }

    void issuer()
    {
        QVERIFY(loadRow());
        QFETCH(QByteArray, issuer);
        QCOMPARE(json(QVariant::fromValue(FcbConverter::issuer(*m_data))), issuer);
    }

    // A person is expected only when the ticket has exactly one traveller; with two, neither is
    // picked. First and second name are joined by a space, and the "Anna" row makes sure that no
    // space is left behind when the second is absent.
    void person_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<QByteArray>("person");

        addRows("first and second name", "reservation",
            expected(R"({"@type":"Person","familyName":"Muster","givenName":"Anna Maria"})"));
        addRows("two travellers", "twoTravelers", expected("{}"));
        addRows("no traveller", "noDocuments", expected("{}"));
        addRows("last name only", "lastNameOnly", expected(R"({"@type":"Person","familyName":"Muster"})"));
        addRows("first name only, no trailing space", "firstNameOnly",
            expected(R"({"@type":"Person","givenName":"Anna"})"));
    }

    void person()
    {
        QVERIFY(loadRow());
        QFETCH(QByteArray, person);
        const auto p = FcbConverter::person(*m_data);
        QCOMPARE(json(QVariant::fromValue(p)), person);
    }

    // Expected values come in two forms: a fixed offset where the ticket states one, and local
    // time where it does not. A default QDateTime stands for "no validity known".
    void validity_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<QDateTime>("validFrom");
        QTest::addColumn<QDateTime>("validUntil");

        // The offset is in seconds, so 7200 means +02:00.
        const auto plus2 = [](QDate date, QTime time) { return QDateTime(date, time, Qt::OffsetFromUTC, 7200); };
        addRows("none without documents", "noDocuments", QDateTime(), QDateTime());
        addRows("reservation departure and arrival", "reservation", plus2({ 2024, 5, 12 }, { 10, 0 }),
            plus2({ 2024, 5, 12 }, { 16, 0 }));
        // the reservation has no arrival time, so the end comes from no document at all
        addRows("reservation without arrival", "issuerPnr", QDateTime({ 2024, 5, 10 }, { 0, 0 }), QDateTime());
        // The customer card comes first in this ticket and has a validity of its own starting on 1
        // January 2024, yet the expected range is that of the open ticket. The end has no stated
        // time and therefore runs to the last second of its day.
        addRows("open ticket after a customer card", "openTicketValidity", plus2({ 2024, 5, 11 }, { 8, 0 }),
            QDateTime({ 2024, 5, 13 }, { 23, 59, 59 }));
        // QDateTime replaces a null QTime by midnight when the date is valid, so the expected
        // start is 13 May at 00:00 local time.
        addRows("pass without times", "passDescription", QDateTime({ 2024, 5, 13 }, QTime()),
            QDateTime({ 2024, 6, 12 }, { 23, 59, 59 }));
    }

    void validity()
    {
        QVERIFY(loadRow());
        QFETCH(QDateTime, validFrom);
        QFETCH(QDateTime, validUntil);

        const auto from = FcbConverter::validFrom(*m_data);
        const auto until = FcbConverter::validUntil(*m_data);
        // Validity is compared first, and values are looked at only where a valid one is expected.
        // An invalid result thus needs no further properties to match.
        QCOMPARE(from.isValid(), validFrom.isValid());
        QCOMPARE(until.isValid(), validUntil.isValid());
        if (validFrom.isValid()) {
            QCOMPARE(from, validFrom);
            // Equality of QDateTime compares moments only. In May Berlin is at +02:00, so 10:00
            // local time and 10:00+02:00 are equal; the time spec shows whether the ticket's own
            // offset was kept.
            QCOMPARE(from.timeSpec(), validFrom.timeSpec());
        }
        if (validUntil.isValid()) {
            QCOMPARE(until, validUntil);
            QCOMPARE(until.timeSpec(), validUntil.timeSpec());
        }
    }

    void issuingDateTime_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("fixture");
        addRows("10 May 2024 10:00 UTC", "noDocuments");
    }

    void issuingDateTime()
    {
        QVERIFY(loadRow());
        // The equality pins the moment, 10:00 UTC, which is 12:00 on the same day in the Berlin
        // zone set for the tests.
        QCOMPARE(FcbConverter::issuingDateTime(*m_data), QDateTime({ 2024, 5, 10 }, { 10, 0 }, QTimeZone::utc()));
    }

    // NaN stands for "no price". The currency is expected even then, since it belongs to the
    // ticket as a whole and not to a priced document.
    void price_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("currency");

        const auto nan = std::numeric_limits<double>::quiet_NaN();
        addRows("no documents, preset currency", "noDocuments", nan, QStringLiteral("EUR"));
        addRows("two decimals", "reservation", 123.5, QStringLiteral("EUR"));
        // This row and the next hold the same kinds of document in opposite order. The last
        // document alone decides: a price followed by a card gives NaN, a card followed by a price
        // gives the 12.5.
        addRows("last document has none", "priceThenCard", nan, QStringLiteral("EUR"));
        addRows("last document has one, three decimals", "cardThenPrice", 12.5, QStringLiteral("CHF"));
        addRows("reservation without price", "issuerPnr", nan, QStringLiteral("EUR"));
    }

    void price()
    {
        QVERIFY(loadRow());
        QFETCH(double, value);
        QFETCH(QString, currency);
        const auto p = FcbConverter::price(*m_data);
        // NaN is not equal to itself, so its presence is compared as a flag and the amount only
        // when a number is expected.
        QCOMPARE(std::isnan(p.value), std::isnan(value));
        if (!std::isnan(value)) {
            QCOMPARE(p.value, value);
        }
        QCOMPARE(p.currency, currency);
    }

    // Each row states the complete list that the three readers leave behind for one ticket, along
    // with the complete list of warnings. "[]" therefore means that no reader produced anything
    // for any document of the fixture.
    void documents_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<QStringList>("warnings");

        // Shows how the sources are merged: name and token of the ticket come from callerTicket(),
        // while its number is overwritten by "RES1". Seats are joined into one string, "12, 45,
        // 46". The German departure station has lost its identifier and gained a country, whereas
        // Paris keeps "uic:8700011".
        addRows("reservation with every member", "reservation", expected(R"([{
            "@type": "TrainReservation",
            "priceCurrency": "EUR",
            "programMembershipUsed": {"@type": "ProgramMembership", "membershipNumber": "7081411234567",
                "programName": "BahnCard 50"},
            "reservationFor": {
                "@type": "TrainTrip",
                "arrivalStation": {"@type": "TrainStation", "identifier": "uic:8700011", "name": "Paris Est"},
                "arrivalTime": "2024-05-12T16:00:00+02:00",
                "departureDay": "2024-05-12",
                "departureStation": {"@type": "TrainStation",
                    "address": {"@type": "PostalAddress", "addressCountry": "DE"}, "name": "Frankfurt(Main)Hbf"},
                "departureTime": "2024-05-12T10:00:00+02:00",
                "provider": {"@type": "Organization", "identifier": "uic:1080", "name": "DB Fernverkehr AG"},
                "trainNumber": "ICE 599"
            },
            "reservationNumber": "RES1",
            "reservedTicket": {
                "@type": "Ticket",
                "name": "Caller ticket",
                "ticketNumber": "RES1",
                "ticketToken": "aztecbin:AAEC",
                "ticketedSeat": {"@type": "Seat", "seatNumber": "12, 45, 46", "seatSection": "11",
                    "seatingType": "1"}
            },
            "totalPrice": 123.5,
            "underName": {"@type": "Person", "familyName": "Muster", "givenName": "Anna Maria"}
        }])"),
            QStringList());

        // Written as a loop and not with addRows(), because the expected warnings contain the
        // version. There are two of them, one for the departure and one for the arrival station.
        // The leading space in " RE 7" is part of the expected value, and the departure time has
        // no offset because it is local.
        for (const auto version : versions) {
            QTest::addRow("other station code tables v%d", version)
                << version << QByteArray("reservationLocalCodes") << expected(R"([{
            "@type": "TrainReservation",
            "priceCurrency": "EUR",
            "reservationFor": {
                "@type": "TrainTrip",
                "arrivalStation": {"@type": "TrainStation", "identifier": "XYZ", "name": "Beta"},
                "departureDay": "2024-05-10",
                "departureStation": {"@type": "TrainStation", "identifier": "123", "name": "Alpha"},
                "departureTime": "2024-05-10T08:00:00",
                "provider": {"@type": "Organization", "name": "Caller issuer"},
                "trainNumber": " RE 7"
            },
            "reservationNumber": "CALLER",
            "reservedTicket": {"@type": "Ticket", "name": "Caller ticket", "ticketToken": "aztecbin:AAEC",
                "ticketedSeat": {"@type": "Seat", "seatingType": "2"}}
        }])") << QStringList { tableWarning(version, "stationERA"), tableWarning(version, "stationERA") };
        }

        // Station names are required for a reservation; without them the document is dropped
        // quietly, so the list of warnings is empty too.
        addRows("reservation without station names", "reservationUnnamed", expected("[]"), QStringList());
        // Two documents, one result: the card is emitted, and the open ticket yields nothing for
        // lack of station names.
        addRows("customer card and open ticket without station names", "openTicketValidity",
            expected(R"([{"@type": "ProgramMembership", "token": "aztecbin:AAEC",
                "validFrom": "2024-01-01T00:00:00", "validUntil": "2024-01-01T00:00:00"}])"),
            QStringList());

        // Here the trip has a departure day but neither a departure time nor a train number,
        // unlike the trips made from train links further down.
        addRows("open ticket from and to", "openTicket", expected(R"([{
            "@type": "TrainReservation",
            "priceCurrency": "EUR",
            "programMembershipUsed": {"@type": "ProgramMembership", "membershipNumber": "H123",
                "programName": "Halbtax"},
            "reservationFor": {
                "@type": "TrainTrip",
                "arrivalStation": {"@type": "TrainStation", "identifier": "uic:8507000", "name": "Bern"},
                "departureDay": "2024-05-11",
                "departureStation": {"@type": "TrainStation", "identifier": "uic:8503000", "name": "Zürich HB"},
                "provider": {"@type": "Organization", "identifier": "uic:1185"}
            },
            "reservationNumber": "4711",
            "reservedTicket": {"@type": "Ticket", "name": "Caller ticket", "ticketNumber": "4711",
                "ticketToken": "aztecbin:AAEC", "ticketedSeat": {"@type": "Seat", "seatingType": "1"}},
            "totalPrice": 55,
            "underName": {"@type": "Person", "familyName": "Muster", "givenName": "Anna"}
        }])"),
            QStringList());

        // Tail shared by the three reservations of the next row, which differ only in their trip.
        // It also shows two numbers being kept apart: "PNR9" for the reservation and "OT1" for the
        // ticket.
        const char *regionTicket = R"("reservationNumber": "PNR9",
            "reservedTicket": {"@type": "Ticket", "name": "Caller ticket", "ticketNumber": "OT1",
                "ticketToken": "aztecbin:AAEC", "ticketedSeat": {"@type": "Seat", "seatingType": "2"}})";
        // Each usable train link becomes a reservation of its own, and no extra one is added for
        // the ticket's overall route. The expected days are 11, 10 and 12 May, so results follow
        // list order and are not sorted by date. In the concatenation only the first regionTicket
        // needs wrapping in QByteArray, because from then on the left operand already is one.
        addRows("open ticket train links out and back", "openTicketRegions",
            expected(QByteArray(R"([{
            "@type": "TrainReservation", "priceCurrency": "EUR",
            "reservationFor": {
                "@type": "TrainTrip",
                "arrivalStation": {"@type": "TrainStation", "identifier": "uic:8507000", "name": "Bern"},
                "departureDay": "2024-05-11",
                "departureStation": {"@type": "TrainStation", "identifier": "uic:8503000", "name": "Zürich HB"},
                "departureTime": "2024-05-11T08:00:00",
                "provider": {"@type": "Organization", "identifier": "uic:1185"},
                "trainNumber": "123"
            },)" + QByteArray(regionTicket)
                + R"(}, {
            "@type": "TrainReservation", "priceCurrency": "EUR",
            "reservationFor": {
                "@type": "TrainTrip",
                "arrivalStation": {"@type": "TrainStation", "name": "Basel SBB"},
                "departureDay": "2024-05-10",
                "departureStation": {"@type": "TrainStation", "identifier": "uic:8500218", "name": "Olten"},
                "departureTime": "2024-05-10T10:00:00+02:00",
                "provider": {"@type": "Organization", "identifier": "uic:1185"},
                "trainNumber": "IC 5"
            },)" + regionTicket
                + R"(}, {
            "@type": "TrainReservation", "priceCurrency": "EUR",
            "reservationFor": {
                "@type": "TrainTrip",
                "arrivalStation": {"@type": "TrainStation", "name": "Winterthur"},
                "departureDay": "2024-05-12",
                "departureStation": {"@type": "TrainStation", "identifier": "uic:8507000", "name": "Bern"},
                "departureTime": "2024-05-12T17:00:00",
                "provider": {"@type": "Organization", "identifier": "uic:1185"},
                "trainNumber": "812"
            },)" + regionTicket
                + "}]")
                         .constData()),
            QStringList());

        // Neither the ticket's own route nor the train link has enough data for a trip, so nothing
        // is emitted.
        addRows("open ticket without names and an incomplete train link", "openTicketUnnamed", expected("[]"),
            QStringList());
        // The return flag alone does not create a second trip: one reservation from Zürich to Bern
        // is expected, and none in the other direction.
        addRows("open ticket with return but no return regions", "openTicketReturnWithoutRegions", expected(R"([{
            "@type": "TrainReservation", "priceCurrency": "EUR",
            "reservationFor": {
                "@type": "TrainTrip",
                "arrivalStation": {"@type": "TrainStation", "identifier": "uic:8507000", "name": "Bern"},
                "departureDay": "2024-05-10",
                "departureStation": {"@type": "TrainStation", "identifier": "uic:8503000", "name": "Zürich HB"},
                "provider": {"@type": "Organization", "name": "Caller issuer"}
            },
            "reservationNumber": "CALLER",
            "reservedTicket": {"@type": "Ticket", "name": "Caller ticket", "ticketToken": "aztecbin:AAEC",
                "ticketedSeat": {"@type": "Seat", "seatingType": "2"}}
        }])"),
            QStringList());

        // A card takes its token from the caller's ticket and its member from the ticket's single
        // traveller. Where the card has both a number and a text code, the number becomes the
        // membership number.
        addRows("customer card: number wins, member from the ticket", "customerCard", expected(R"([{
            "@type": "ProgramMembership",
            "member": {"@type": "Person", "familyName": "Muster", "givenName": "Anna"},
            "membershipNumber": "7081",
            "programName": "BahnCard 25",
            "token": "aztecbin:AAEC",
            "validFrom": "2024-01-01T00:00:00",
            "validUntil": "2025-01-01T00:00:00"
        }])"),
            QStringList());
        // Contrast to the row above: only the text code is there, and two travellers leave the
        // member out. The validity ends on 31 December at 00:00, the start of the last day and not
        // its end.
        addRows("customer card: last day at its start, two travellers", "customerCardBare", expected(R"([{
            "@type": "ProgramMembership",
            "membershipNumber": "ABC",
            "token": "aztecbin:AAEC",
            "validFrom": "2024-01-01T00:00:00",
            "validUntil": "2024-12-31T00:00:00"
        }])"),
            QStringList());
    }

    // Every reader on every document, in list order, as the barcode processors call them.
    void documents()
    {
        QVERIFY(loadRow());
        QFETCH(QByteArray, result);
        QFETCH(QStringList, warnings);

        QVariantList out;
        // Each document is offered to all three readers, and a reader appends only for the kind it
        // handles. The output therefore follows document order. The :: is needed because this slot
        // hides the free function.
        for (const auto &doc : ::documents(*m_data)) {
            FcbConverter::readReservation(doc, *m_data, callerTicket(), out);
            FcbConverter::readOpenTicket(doc, *m_data, callerTicket(), out);
            FcbConverter::readCustomerCard(doc, *m_data, callerTicket(), out);
        }
        QCOMPARE(json(out), result);
        // Compared as a list, so number and order of the warnings count as well as their text.
        QCOMPARE(MessageCollector::messages, warnings);
    }

    void stations_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<QByteArray>("departure");
        QTest::addColumn<QByteArray>("arrival");

        // The state that stations() puts into both places before reading. Finding it again proves
        // that a reader did not touch the place.
        const auto untouched = expected(R"({"@type":"TrainStation","identifier":"old","name":"Before"})");
        addRows("German departure loses its identifier", "reservation",
            expected(R"({"@type":"TrainStation","address":{"@type":"PostalAddress","addressCountry":"DE"},
                "name":"Frankfurt(Main)Hbf"})"),
            expected(R"({"@type":"TrainStation","identifier":"uic:8700011","name":"Paris Est"})"));
        addRows("open ticket", "openTicket",
            expected(R"({"@type":"TrainStation","identifier":"uic:8503000","name":"Zürich HB"})"),
            expected(R"({"@type":"TrainStation","identifier":"uic:8507000","name":"Bern"})"));
        // A reservation whose station fields are empty still overwrites: the old name and
        // identifier are expected to be gone. The next row is the opposite case, a document kind
        // without stations.
        addRows("empty fields overwrite", "issuerPnr", expected("{}"), expected("{}"));
        addRows("customer card leaves the place", "customerCard", untouched, untouched);
    }

    void stations()
    {
        QVERIFY(loadRow());
        QFETCH(QByteArray, departure);
        QFETCH(QByteArray, arrival);

        // Only the first document is read. For an empty list value(0) would give an invalid
        // QVariant and not fail.
        const auto first = ::documents(*m_data).value(0);
        TrainStation from;
        from.setName(QStringLiteral("Before"));
        from.setIdentifier(QStringLiteral("old"));
        // Copied before the readers run, so both places start from the same preset values.
        TrainStation to = from;
        FcbConverter::readDepartureStation(first, from);
        FcbConverter::readArrivalStation(first, to);
        QCOMPARE(json(QVariant::fromValue(from)), departure);
        QCOMPARE(json(QVariant::fromValue(to)), arrival);
    }

    // The table is stored as a plain int because stationIdentifier() casts it to the enumeration
    // of each version. The rows name the v3 enumerators, so this depends on the numeric values
    // agreeing in the versions checked.
    void stationIdentifier_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<bool>("hasNumber");
        QTest::addColumn<int>("number");
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("warns");

        using T = Fcb::v3::CodeTableType;
        // Bare literals are fine for the identifier column: Qt Test turns a const char pointer
        // streamed into a row into a QString.
        QTest::newRow("UIC number") << int(T::stationUIC) << true << 8000105 << QByteArray() << "uic:8000105" << false;
        QTest::newRow("UIC code when the number is absent")
            << int(T::stationUICReservation) << false << 0 << QByteArray("8000105") << "uic:8000105" << false;
        // 10000000 has eight digits, one too many for a station number, so the seven-character
        // code is used in its place.
        QTest::newRow("UIC number out of range, code")
            << int(T::stationUIC) << true << 10000000 << QByteArray("1234567") << "uic:1234567" << false;
        // For the UIC tables the number's range decides, not its presence flag. The "local code
        // text" row is the counterpart: there the flag is off and the number 123 is passed over in
        // favour of "XYZ".
        QTest::newRow("UIC number flag not consulted")
            << int(T::stationUIC) << false << 8700011 << QByteArray() << "uic:8700011" << false;
        // 999999 is one below the smallest seven-digit number and "AB" is too short as a code, so
        // no identifier is left. A UIC table does not warn about this.
        QTest::newRow("UIC short number and short code")
            << int(T::stationUIC) << true << 999999 << QByteArray("AB") << QString() << false;
        QTest::newRow("UIC negative number")
            << int(T::stationUIC) << true << -8000105 << QByteArray() << QString() << false;
        // Tables other than the UIC ones give the bare value without a "uic:" prefix and log a
        // warning, even though an identifier was found.
        QTest::newRow("ERA number") << int(T::stationERA) << true << 123 << QByteArray("X") << "123" << true;
        QTest::newRow("local code text") << int(T::localCarrierStationCodeTable) << false << 123 << QByteArray("XYZ")
                                         << "XYZ" << true;
        QTest::newRow("proprietary, nothing")
            << int(T::proprietaryIssuerStationCodeTable) << false << 0 << QByteArray() << "" << true;
    }

    // Station codes as every document kind and version carries them.
    void stationIdentifier()
    {
        QFETCH(int, table);
        QFETCH(bool, hasNumber);
        QFETCH(int, number);
        QFETCH(QByteArray, code);
        QFETCH(QString, identifier);
        QFETCH(bool, warns);

        // Generic so that one body covers several document types and versions; doc is a copy that
        // each call may change freely. Both ends get the same code, which is why a warning row
        // expects two messages. A failing QCOMPARE leaves only the lambda, so the calls after it
        // still run.
        const auto check = [&](auto doc, auto tableValue) {
            using D = decltype(doc);
            doc.fromStationNum = number;
            doc.fromStationIA5 = code;
            // The presence bits are stored in reverse order of the fields, so a field's index has
            // to be mirrored. With ten optional fields, field 2 would sit at position 10 - 1 - 2 =
            // 7.
            doc.presence[D::BitCount - 1 - D::Bit_fromStationNum] = hasNumber;
            doc.toStationNum = number;
            doc.toStationIA5 = code;
            doc.presence[D::BitCount - 1 - D::Bit_toStationNum] = hasNumber;
            MessageCollector::messages.clear();
            QCOMPARE(FcbConverter::fromStationIdentifier(tableValue, doc), identifier);
            QCOMPARE(FcbConverter::toStationIdentifier(tableValue, doc), identifier);
            QCOMPARE(MessageCollector::messages.size(), warns ? 2 : 0);
        };
        // The four calls mix document kinds with schema versions, so that both dimensions are
        // touched without running each combination.
        check(Fcb::v3::ReservationData(), Fcb::v3::CodeTableType(table));
        check(Fcb::v3::TrainLinkType(), Fcb::v3::CodeTableType(table));
        check(Fcb::v2::OpenTicketData(), Fcb::v2::CodeTableType(table));
        check(Fcb::v13::ReturnRouteDescriptionType(), Fcb::v13::CodeTableType(table));
    }

    // The prefix "uic:80" alone decides, with matching case; no complete station number is
    // required. An empty country marks the rows in which the station has to stay as it was.
    void dropGermanStationIdentifier_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("resultIdentifier");
        QTest::addColumn<QString>("country");

        QTest::newRow("German") << "uic:8000105" << QString() << "DE";
        QTest::newRow("French") << "uic:8700011"
                                << "uic:8700011" << QString();
        QTest::newRow("case-sensitive") << "UIC:8000105"
                                        << "UIC:8000105" << QString();
        QTest::newRow("prefix only") << "uic:80" << QString() << "DE";
        QTest::newRow("other scheme") << "ibnr:8000105"
                                      << "ibnr:8000105" << QString();
    }

    void dropGermanStationIdentifier()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, resultIdentifier);
        QFETCH(QString, country);

        PostalAddress address;
        // Serves as a marker: if the locality survives, the address was not replaced.
        address.setAddressLocality(QStringLiteral("Frankfurt"));
        TrainStation station;
        station.setIdentifier(identifier);
        station.setAddress(address);
        FcbConverter::dropGermanStationIdentifier(station);
        QCOMPARE(station.identifier(), resultIdentifier);
        if (country.isEmpty()) {
            QCOMPARE(station.address().addressLocality(), QStringLiteral("Frankfurt"));
        } else {
            // the whole address is replaced
            QCOMPARE(station.address().addressCountry(), country);
            QCOMPARE(station.address().addressLocality(), QString());
        }
    }

    // Checks the return value of readRegionalValidity() together with its output list: a zone is
    // refused and leaves the list empty, while a train link is accepted and appends one
    // reservation built from the res and trip passed in.
    void regionKinds()
    {
        Fcb::v3::RegionalValidityType zone;
        zone.value = Fcb::v3::ZoneType();
        Fcb::v3::RegionalValidityType link;
        Fcb::v3::TrainLinkType l;
        l.trainNum = 42;
        // Assigning trainNum does not mark it as present; the flag has to be set as well, at the
        // mirrored position.
        l.presence[Fcb::v3::TrainLinkType::BitCount - 1 - Fcb::v3::TrainLinkType::Bit_trainNum] = true;
        link.value = l;

        TrainStation a, b;
        a.setName(QStringLiteral("A"));
        b.setName(QStringLiteral("B"));
        TrainTrip trip;
        trip.setDepartureStation(a);
        trip.setArrivalStation(b);
        TrainReservation res;
        res.setReservationNumber(QStringLiteral("R"));
        const QDateTime issuing({ 2024, 5, 10 }, { 10, 0 }, QTimeZone::utc());

        QVariantList out;
        QVERIFY(!FcbConverter::readRegionalValidity(zone, Fcb::v3::CodeTableType::stationUIC, issuing, res, trip, out));
        QVERIFY(out.isEmpty());
        QVERIFY(FcbConverter::readRegionalValidity(link, Fcb::v3::CodeTableType::stationUIC, issuing, res, trip, out));
        QCOMPARE(out.size(), 1);
        // The link has only a train number. The reservation number and station names must
        // therefore come from the passed templates, and the departure falls on the issuing date,
        // 10 May, at local midnight.
        const auto r = out.constFirst().value<TrainReservation>();
        QCOMPARE(r.reservationNumber(), QStringLiteral("R"));
        const auto t = r.reservationFor().value<TrainTrip>();
        QCOMPARE(t.trainNumber(), QStringLiteral("42"));
        QCOMPARE(t.departureStation().name(), QStringLiteral("A"));
        QCOMPARE(t.departureTime(), QDateTime({ 2024, 5, 10 }, { 0, 0 }));
    }

    // The column is a plain QVariant, so a row can hold anything: no value, unrelated types, the
    // ticket container itself, default-constructed documents, and documents filled with extreme
    // numbers.
    void hostileInput_data()
    {
        QTest::addColumn<QVariant>("document");

        QTest::newRow("null") << QVariant();
        QTest::newRow("int") << QVariant(42);
        QTest::newRow("train trip") << QVariant::fromValue(TrainTrip());
        QTest::newRow("ticket data itself") << QVariant::fromValue(Fcb::v3::UicRailTicketData());
        QTest::newRow("document data") << QVariant::fromValue(Fcb::v3::DocumentData());
        QTest::newRow("default reservation") << QVariant::fromValue(Fcb::v3::ReservationData());
        QTest::newRow("default open ticket") << QVariant::fromValue(Fcb::v2::OpenTicketData());
        QTest::newRow("default customer card") << QVariant::fromValue(Fcb::v13::CustomerCardData());

        // values at the ends of the ranges the decoder admits, 64-bit extremes where it admits any
        Fcb::v3::ReservationData r;
        // Names are needed to get past the check that drops unnamed reservations; without them the
        // extreme numbers below would not be reached.
        r.fromStationNameUTF8 = QStringLiteral("A");
        r.toStationNameUTF8 = QStringLiteral("B");
        r.departureDate = 500;
        r.departureTime = 1439;
        r.arrivalDate = -1;
        r.arrivalTime = 1439;
        r.departureUTCOffset = -60;
        r.arrivalUTCOffset = 60;
        // The smallest qint64 has no positive counterpart, so code that negates it or takes its
        // absolute value would overflow.
        r.price = std::numeric_limits<qint64>::min();
        r.trainNum = std::numeric_limits<qint64>::max();
        r.referenceNum = std::numeric_limits<qint64>::min();
        r.fromStationNum = 9999999;
        // Neither this nor the code table below is meant to match an enumerator, so lookups of the
        // enumerator's name have to cope with finding none.
        r.classCode = Fcb::v3::TravelClassType(1000);
        r.stationCodeTable = Fcb::v3::CodeTableType(-5);
        // Marks the optional fields as present, so that no reader skips a value set above on
        // account of a missing flag.
        r.presence.set();
        r.places.placeNum = { 254, 1 };
        Fcb::v3::TariffType tariff;
        tariff.reductionCard = { Fcb::v3::CardReferenceType() };
        tariff.reductionCard[0].cardIdNum = std::numeric_limits<qint64>::min();
        tariff.reductionCard[0].presence.set();
        // The tariff is copied into the reservation, so its card has to be filled in before this
        // line.
        r.tariffs = { tariff };
        QTest::newRow("extreme reservation") << QVariant::fromValue(r);

        Fcb::v3::OpenTicketData o;
        o.fromStationNameUTF8 = QStringLiteral("A");
        o.toStationNameUTF8 = QStringLiteral("B");
        o.validFromDay = -367;
        o.validUntilDay = 500;
        o.validFromUTCOffset = 60;
        o.returnIncluded = true;
        o.presence.set();
        Fcb::v3::RegionalValidityType region;
        // A region holding no alternative at all. The lists below put it before and after a train
        // link, so the reader has to step over it in either place.
        region.value = std::monostate();
        Fcb::v3::RegionalValidityType link;
        link.value = Fcb::v3::TrainLinkType();
        o.validRegion = { region, link, region };
        o.returnDescription.validReturnRegion = { region, link };
        QTest::newRow("extreme open ticket") << QVariant::fromValue(o);

        Fcb::v2::CustomerCardData c;
        // Day 370 lies past the end of any year, so the date calculation has to carry on into
        // another year or give an invalid date.
        c.validFromYear = 2269;
        c.validFromDay = 370;
        c.validUntilYear = 250;
        c.validUntilDay = 370;
        c.cardIdNum = std::numeric_limits<qint64>::min();
        c.presence.set();
        QTest::newRow("extreme customer card") << QVariant::fromValue(c);
    }

    // Values no valid barcode holds give empty or invalid results, never a crash.
    void hostileInput()
    {
        QFETCH(QVariant, document);

        // Supplies the surrounding ticket, which is extreme too: a late issuing year, the last day
        // of a leap year at minute 1439, that is 23:59, and no currency text.
        Fcb::v3::UicRailTicketData t;
        t.issuingDetail.issuingYear = 2269;
        t.issuingDetail.issuingDay = 366;
        t.issuingDetail.issuingTime = 1439;
        t.issuingDetail.currencyFract = 3;
        t.issuingDetail.currency.clear();
        t.issuingDetail.presence.set();
        Fcb::v3::DocumentData doc;
        // Puts a document without content at the front, so accessors that walk the list meet it
        // first.
        doc.ticket = std::monostate();
        t.transportDocument = { doc };
        // The accessors below see only the ticket, not the row's document. A v3 reservation can be
        // added to this v3 ticket, which exposes them to its values as well; other rows reach the
        // readers alone. Reusing doc is fine because the list already holds its own copy.
        if (document.metaType() == QMetaType::fromType<Fcb::v3::ReservationData>()) {
            doc.ticket = document.value<Fcb::v3::ReservationData>();
            t.transportDocument.push_back(doc);
        }
        // Copies the ticket into the variant, so changes to t after this line would have no effect
        // on the calls below.
        const Fcb::UicRailTicketData data(t);

        MessageCollector::messages.clear();
        // The return values are dropped on purpose: for these inputs the test asks only that the
        // calls return.
        FcbConverter::ticketName(data);
        FcbConverter::pnr(data);
        FcbConverter::seatingType(data);
        FcbConverter::carrierId(data);
        FcbConverter::issuer(data);
        FcbConverter::person(data);
        FcbConverter::validFrom(data);
        FcbConverter::validUntil(data);
        FcbConverter::price(data);

        QVariantList out;
        FcbConverter::readReservation(document, data, callerTicket(), out);
        FcbConverter::readOpenTicket(document, data, callerTicket(), out);
        FcbConverter::readCustomerCard(document, data, callerTicket(), out);
        TrainStation station;
        FcbConverter::readDepartureStation(document, station);
        FcbConverter::readArrivalStation(document, station);
        // One document may lead to at most one entry here, even for the open ticket with several
        // regions.
        QVERIFY(out.size() <= 1);
        // Serialising makes the odd dates, prices and numbers pass through text conversion too,
        // which the readers alone would not do.
        JsonLdDocument::toJson(out);
    }
};

// Creates a QCoreApplication without any GUI and runs the slots. Because the Q_OBJECT class is
// defined in this .cpp file, the generated moc code has to be included after it.
QTEST_GUILESS_MAIN(FcbConverterTest)
#include "tst_fcbconverter.moc"
