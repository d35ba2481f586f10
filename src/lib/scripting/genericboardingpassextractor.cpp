/*
 * Completes flight reservations read from boarding pass barcodes with the airport names, terminals
 * and times printed on the same PDF page. extract() orders the barcode nodes by page and collects
 * the airports, flight and passengers for each in an Airports object. scanAirportNames() adds what
 * the page text says, complete() copies names and terminals into the reservations, and scanTimes()
 * assigns the clock times. The order matters: the name scan accepts only airports already
 * collected, and the times need the departure day and both airport codes. Values that a
 * reservation already has are kept.
 */
#include "scripting/genericboardingpassextractor.h"

#include "engine/extractordocumentnode.h"
#include "engine/extractorresult.h"
#include "engine/logging.h"
#include "engine/ownedptr.h"
#include "formats/pdfdocument.h"
#include "formats/pdfpage.h"
#include "knowledgedb/airportdb.h"
#include "knowledgedb/wordtokenizer.h"
#include "model/airport.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/person.h"
#include "postprocess/aviationutil.h"
#include "postprocess/locationutil.h"
#include "postprocess/stringutil.h"
#include "scripting/terminalscanner.h"
#include "scripting/timescanner.h"

#include <QTimeZone>

#include <algorithm>
#include <map>

using namespace Tavimo;
using KnowledgeDb::IataCode;

namespace {
// A terminal designation follows its airport within a line and is short.
constexpr qsizetype TerminalWindow = 128;

// Built once on first use and then shared. The first pattern ties a match to the very start of the
// text, so callers pass the text that directly follows an airport word, as textAfter() cuts it.
const TerminalScanner &terminalScanner()
{
    // only right at the start of the text after a word
    static const TerminalScanner scanner(u"^", u"(?=\\b|\\s|$)");
    return scanner;
}

// The content may hold the document in an OwnedPtr or as a plain QObject pointer. Other content,
// and QObjects of another class, give null, which canHandle() and extract() take as not being a
// PDF.
PdfDocument *pdfDocument(const ExtractorDocumentNode &node)
{
    const auto content = node.content();
    if (content.metaType() == QMetaType::fromType<Internal::OwnedPtr<PdfDocument>>()) {
        return content.value<Internal::OwnedPtr<PdfDocument>>().get();
    }
    if (content.metaType().flags() & QMetaType::PointerToQObject) {
        return qobject_cast<PdfDocument *>(content.value<QObject *>());
    }
    return nullptr;
}

int pageOf(const ExtractorDocumentNode &node)
{
    return node.location().toInt();
}

// The text after a word as far as a terminal designation can reach.
QStringView textAfter(QStringView text, QStringView word)
{
    // The offset comes from pointer arithmetic, so word must be a view into text itself and not a
    // copy. A word of 3 characters at position 5 makes the rest start at 8; it then ends at 128
    // characters or at the line break, whichever comes first.
    auto rest = text.sliced(word.data() - text.data() + word.size());
    rest = rest.first(std::min(rest.size(), TerminalWindow));
    if (const auto eol = rest.indexOf(QLatin1Char('\n')); eol >= 0) {
        rest = rest.first(eol);
    }
    return rest;
}

// What is known about one barcode's page while it is scanned. add() enters a valid code in both
// maps with empty values, so the keys of names are the airports the scan may accept, even before a
// word has been found for them.
struct Airports
{
    std::map<IataCode, QStringList> names;
    std::map<IataCode, QString> terminals;
    // words of the passengers' names: a given name such as JOHN also names an airport
    QStringList passengerWords;
    QDate departureDay;
    IataCode from;
    IataCode to;

    void add(const QString &code)
    {
        const IataCode iata(code);
        if (!iata.isValid()) {
            return;
        }
        names.try_emplace(iata);
        terminals.try_emplace(iata);
    }
    bool contains(IataCode code) const { return names.find(code) != names.end(); }
    void addPassenger(const Person &person)
    {
        passengerWords += KnowledgeDb::Internal::WordTokenizer(person.givenName()).toStringList();
        passengerWords += KnowledgeDb::Internal::WordTokenizer(person.familyName()).toStringList();
    }
    bool isPassengerWord(QStringView word) const { return passengerWords.contains(word, Qt::CaseInsensitive); }
};

void gatherPassengers(Airports &airports, const ExtractorDocumentNode &node)
{
    for (const auto &value : node.result().result()) {
        if (JsonLd::holdsType<FlightReservation>(value)) {
            airports.addPassenger(JsonLd::valueAs<FlightReservation>(value).underName().value<Person>());
        }
    }
}

void gather(Airports &airports, const ExtractorDocumentNode &node)
{
    for (const auto &value : node.result().result()) {
        if (!JsonLd::holdsType<FlightReservation>(value)) {
            continue;
        }
        const auto flight = JsonLd::valueAs<FlightReservation>(value).reservationFor().value<Flight>();
        airports.add(flight.departureAirport().iataCode());
        airports.add(flight.arrivalAirport().iataCode());
        // With several flights the last one sets the day and the airport pair. Only scanTimes()
        // and its helpers read them, and extract() calls that for exactly two collected airports.
        airports.departureDay = flight.departureDay();
        airports.from = IataCode(flight.departureAirport().iataCode());
        airports.to = IataCode(flight.arrivalAirport().iataCode());
    }
}

void scanAirportNames(Airports &airports, const QString &text)
{
    KnowledgeDb::Internal::WordTokenizer tokenizer(text);
    while (tokenizer.hasNext()) {
        const auto word = tokenizer.next();
        if (word.compare(QLatin1String("international"), Qt::CaseInsensitive) == 0
            || word.compare(QLatin1String("intl"), Qt::CaseInsensitive) == 0) {
            qCDebug(logCategory) << "  ignoring" << word;
            continue;
        }
        const IataCode ownCode(word);
        // The code itself is tested before the passenger words, so it still leads to a terminal
        // when a passenger's name has the same letters. It is not added to the airport's name.
        if (ownCode.isValid() && airports.contains(ownCode)) {
            const auto terminal = terminalScanner().scan(textAfter(text, word));
            if (terminal.isValid() && terminal.name != word) {
                airports.terminals[ownCode] = terminal.name;
            }
            qCDebug(logCategory) << "  found own IATA code" << word;
            continue;
        }
        if (airports.isPassengerWord(word)) {
            continue;
        }
        const auto codes = KnowledgeDb::iataCodesFromName(word);
        for (const auto code : codes) {
            // A word can belong to several airports; only those named by the barcodes matter, and
            // a word shared by both is added to both.
            if (!airports.contains(code)) {
                continue;
            }
            qCDebug(logCategory) << "  found candidate:" << word << code.toString();
            auto &names = airports.names[code];
            const auto it = std::find_if(names.begin(), names.end(),
                [word](const QString &name) { return word.compare(name, Qt::CaseInsensitive) == 0; });
            // The same word in another case, such as FRANKFURT after Frankfurt, does not become a
            // second entry; one of the two spellings is kept in its place.
            if (it != names.end()) {
                *it = StringUtil::preferredSpelling(*it, word).toString();
            } else {
                names.push_back(word.toString());
            }
            const auto terminal = terminalScanner().scan(textAfter(text, word));
            // A designation equal to the airport's own code is the code printed after the name,
            // not a terminal. A later match on the page replaces an earlier one.
            if (terminal.isValid() && terminal.name != code.toString()) {
                airports.terminals[code] = terminal.name;
            }
        }
    }
}

Airport completeAirport(Airport airport, const Airports &airports)
{
    if (airport.name().isEmpty()) {
        const auto it = airports.names.find(IataCode(airport.iataCode()));
        if (it != airports.names.end() && !it->second.isEmpty()) {
            // The words stand in the order in which the page first showed them, each once.
            airport.setName(it->second.join(QLatin1Char(' ')));
        }
    }
    return airport;
}

QString terminalOf(const Airport &airport, const Airports &airports)
{
    const auto it = airports.terminals.find(IataCode(airport.iataCode()));
    return it != airports.terminals.end() ? it->second : QString();
}

// Reservations of other types pass through unchanged, so the output has as many entries as the
// barcode's result.
QVariant complete(const QVariant &value, const Airports &airports)
{
    if (!JsonLd::holdsType<FlightReservation>(value)) {
        return value;
    }
    auto res = JsonLd::valueAs<FlightReservation>(value);
    auto flight = res.reservationFor().value<Flight>();
    if (flight.departureTerminal().isEmpty()) {
        flight.setDepartureTerminal(terminalOf(flight.departureAirport(), airports));
    }
    if (flight.arrivalTerminal().isEmpty()) {
        flight.setArrivalTerminal(terminalOf(flight.arrivalAirport(), airports));
    }
    flight.setDepartureAirport(completeAirport(flight.departureAirport(), airports));
    flight.setArrivalAirport(completeAirport(flight.arrivalAirport(), airports));
    res.setReservationFor(flight);
    return QVariant::fromValue(res);
}

// Clock difference, ignoring any zone or daylight-saving change.
qint64 clockSecs(const QDateTime &from, const QDateTime &to)
{
    const QDateTime a(from.date(), from.time(), Qt::UTC);
    const QDateTime b(to.date(), to.time(), Qt::UTC);
    return a.secsTo(b);
}

bool inRange(qint64 value, qint64 low, qint64 high)
{
    return value >= low && value <= high;
}

// Keeps the clock time and replaces only the zone, since a pass prints local times: 10:00 stays
// 10:00 at the airport. When no valid zone is found, dt is returned as it came.
QDateTime atAirport(const QDateTime &dt, IataCode code)
{
    const auto tz = KnowledgeDb::timezoneForAirport(code);
    return tz.isValid() ? QDateTime(dt.date(), dt.time(), tz) : dt;
}

// Flight time between the two airports for clock times read at each; -1 when unknown.
qint64 flightDuration(const Airports &airports, const QDateTime &departure, const QDateTime &arrival)
{
    // For example, 10:00 at an airport on UTC+1 and 11:30 at one on UTC are 09:00 and 11:30 UTC,
    // which makes 9000 seconds.
    return atAirport(departure, airports.from).secsTo(atAirport(arrival, airports.to));
}

// Needs the coordinates of both airports, at least an hour between the two times, and a speed over
// the distance that AviationUtil accepts. A false result can therefore also mean that an airport's
// position is unknown.
bool isPlausibleFlight(const Airports &airports, const QDateTime &departure, const QDateTime &arrival)
{
    const auto from = KnowledgeDb::coordinateForAirport(airports.from);
    const auto to = KnowledgeDb::coordinateForAirport(airports.to);
    if (!from.isValid() || !to.isValid()) {
        return false;
    }
    const auto duration = flightDuration(airports, departure, arrival);
    if (duration < 3600) {
        return false;
    }
    return AviationUtil::isPlausibleSpeed(
        LocationUtil::distance(from.latitude, from.longitude, to.latitude, to.longitude), duration);
}

bool conflicts(const QDateTime &existing, const QDateTime &given)
{
    return existing.isValid() && given.isValid() && existing != given;
}

void applyTimes(
    QList<QVariant> &results, const QDateTime &boarding, const QDateTime &departure, const QDateTime &arrival)
{
    for (auto &value : results) {
        if (!JsonLd::holdsType<FlightReservation>(value)) {
            continue;
        }
        auto res = JsonLd::valueAs<FlightReservation>(value);
        auto flight = res.reservationFor().value<Flight>();
        // One contradicting time shows that the set belongs to another flight, so the reservation
        // is left alone as a whole and not filled in part. An invalid time on either side is no
        // contradiction.
        if (conflicts(flight.boardingTime(), boarding) || conflicts(flight.departureTime(), departure)
            || conflicts(flight.arrivalTime(), arrival)) {
            continue;
        }
        if (!flight.boardingTime().isValid() && boarding.isValid()) {
            flight.setBoardingTime(boarding);
        }
        if (!flight.departureTime().isValid() && departure.isValid()) {
            flight.setDepartureTime(departure);
        }
        if (!flight.arrivalTime().isValid() && arrival.isValid()) {
            flight.setArrivalTime(arrival);
        }
        res.setReservationFor(flight);
        value = QVariant::fromValue(res);
    }
}

// Sorts the distinct times of the departure day and decides from their number and the gaps between
// them which is boarding, departure and arrival. Gaps are in seconds. If no pattern fits, or there
// are fewer than two or more than four times, the reservations stay as they are.
void scanTimes(QList<QVariant> &results, const Airports &airports, const QString &text)
{
    if (!airports.departureDay.isValid()) {
        return;
    }
    TimeScanner scanner;
    scanner.scan(text);
    std::vector<QDateTime> times;
    for (const auto &match : scanner.results()) {
        if (match.value.metaType().id() == QMetaType::QDateTime) {
            const auto dt = match.value.toDateTime();
            // A time printed with a date counts only on the day of departure, while a bare time is
            // taken to be on that day.
            if (dt.date() == airports.departureDay) {
                times.push_back(dt);
            }
        } else if (match.value.metaType().id() == QMetaType::QTime) {
            times.emplace_back(airports.departureDay, match.value.toTime());
        }
    }
    times.erase(
        std::remove_if(times.begin(), times.end(), [](const QDateTime &dt) { return !dt.isValid(); }), times.end());
    std::sort(times.begin(), times.end());
    // Works only on sorted times, as it compares neighbours. A time printed twice must count once,
    // because the number of times selects the case below.
    times.erase(std::unique(times.begin(), times.end()), times.end());
    qCDebug(logCategory) << times;

    const auto gap = [&times](std::size_t a, std::size_t b) { return clockSecs(times[a], times[b]); };
    switch (times.size()) {
    case 4:
        // 09:30, 10:00, 10:40 and 12:30 have gaps of 1800 and 2400 before the flight, so boarding
        // is 10:00 and 09:30 is dropped. 10:00, 10:20, 10:35 and 12:30 fail here, as 900 is below
        // 1200, but fit the second pattern: boarding is 10:00 and 10:20 is dropped.
        if (inRange(gap(0, 1), 0, 2100) && inRange(gap(1, 2), 1200, 4500)
            && isPlausibleFlight(airports, times[2], times[3])) {
            applyTimes(results, times[1], times[2], times[3]);
        } else if (inRange(gap(0, 2), 1200, 4500) && inRange(gap(0, 1), 900, 1800) && inRange(gap(1, 2), 600, 900)
            && isPlausibleFlight(airports, times[2], times[3])) {
            applyTimes(results, times[0], times[2], times[3]);
        }
        break;
    case 3:
        // 10:00, 10:40 and 12:30 are boarding, departure and arrival in order.
        if (inRange(gap(0, 1), 1200, 4500) && isPlausibleFlight(airports, times[1], times[2])) {
            // Sorting puts an arrival after midnight first: 06:10, 22:00 and 22:40 become boarding
            // at 22:00, departure at 22:40 and arrival at 06:10 on the next day.
            applyTimes(results, times[0], times[1], times[2]);
        } else if (inRange(gap(1, 2), 1200, 4500) && isPlausibleFlight(airports, times[2], times[0].addDays(1))) {
            applyTimes(results, times[1], times[2], times[0].addDays(1));
        } else if (isPlausibleFlight(airports, times[1], times[2])
            && flightDuration(airports, times[1], times[2])
                == qint64(times[0].time().hour()) * 3600 + times[0].time().minute() * 60) {
            applyTimes(results, {}, times[1], times[2]);
        }
        break;
    case 2:
        // Two times 20 to 75 minutes apart could also be a short flight, so they are taken as
        // boarding and departure only if they do not make a plausible one.
        if (inRange(gap(0, 1), 1200, 4500) && !isPlausibleFlight(airports, times[0], times[1])) {
            applyTimes(results, times[0], times[1], {});
        }
        break;
    default:
        break;
    }
}
} // namespace

GenericBoardingPassExtractor::GenericBoardingPassExtractor()
{
    m_filter.setMimeType(QStringLiteral("internal/iata-bcbp"));
    m_filter.setScope(ExtractorFilter::Descendants);
}

GenericBoardingPassExtractor::~GenericBoardingPassExtractor() = default;

QString GenericBoardingPassExtractor::name() const
{
    return QStringLiteral("<Generic PDF Boarding Pass>");
}

bool GenericBoardingPassExtractor::canHandle(const ExtractorDocumentNode &node) const
{
    // The filter looks for a boarding pass barcode below the PDF node; extract() uses the same
    // filter to collect them.
    return pdfDocument(node) && m_filter.matches(node);
}

ExtractorResult GenericBoardingPassExtractor::extract(
    const ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    Q_UNUSED(engine);
    const auto doc = pdfDocument(node);
    if (!doc) {
        return {};
    }
    std::vector<ExtractorDocumentNode> barcodes;
    m_filter.allMatches(node, barcodes);
    // A location that is not an integer would turn into page 0 in pageOf(), and a barcode without
    // a result has nothing to complete.
    barcodes.erase(std::remove_if(barcodes.begin(), barcodes.end(),
                       [](const ExtractorDocumentNode &n) {
                           return n.location().metaType().id() != QMetaType::Int || n.result().isEmpty();
                       }),
        barcodes.end());
    // Brings the barcodes of a page together, which the search for pageEnd relies on, and keeps
    // their order within the page.
    std::stable_sort(barcodes.begin(), barcodes.end(),
        [](const ExtractorDocumentNode &lhs, const ExtractorDocumentNode &rhs) { return pageOf(lhs) < pageOf(rhs); });

    QList<QVariant> result;
    for (auto b = barcodes.begin(); b != barcodes.end(); ++b) {
        const int page = pageOf(*b);
        Airports airports;
        const auto pageEnd = std::find_if(b, barcodes.end(), [page](const auto &n) { return pageOf(n) != page; });
        std::for_each(b, pageEnd, [&airports](const auto &n) { gather(airports, n); });
        // every passenger printed on the page, also those of its barcodes before this one
        const auto pageBegin
            = std::find_if(barcodes.begin(), b, [page](const auto &n) { return pageOf(n) == page; });
        std::for_each(pageBegin, pageEnd, [&airports](const auto &n) { gatherPassengers(airports, n); });

        // A page number outside the document gives empty text; the barcode's reservations are
        // still returned, just without additions from the page.
        const auto text = page >= 0 && page < doc->pageCount() ? doc->page(page).text() : QString();
        qCDebug(logCategory) << "scanning page" << page << "for airport names";
        scanAirportNames(airports, text);

        QList<QVariant> output;
        for (const auto &value : b->result().result()) {
            output.push_back(complete(value, airports));
        }
        // The time patterns test one flight between one pair of airports. With a connection there
        // are three or more airports, and it would be open which flight a printed time belongs to.
        if (airports.names.size() == 2) {
            scanTimes(output, airports, text);
        }
        result += output;
    }
    return ExtractorResult(result);
}
