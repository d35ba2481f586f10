/*
 * Moves a terminal designation from the end of an airport name into the flight's terminal field,
 * for departure and arrival separately. splitTerminal() cuts the designation off and calls itself
 * on the remainder, so that of several in a row the frontmost one found is kept as the terminal.
 */
#include "postprocess/extractorutil.h"

#include "model/airport.h"
#include "scripting/terminalscanner.h"

#include <utility>

using namespace Tavimo;

namespace {
// Names are short; longer texts are no airport names and would make the
// backtracking expressions expensive.
constexpr qsizetype MaximumNameLength = 512;
// A second designation before the first is looked for; more are not.
constexpr int MaximumDepth = 4;

// Built on the first call and shared by later ones.
const TerminalScanner &terminalScanner()
{
    // only at the end of a name
    static const TerminalScanner scanner(u"^.*", u"$");
    return scanner;
}

bool isTrailingSeparator(QChar c)
{
    return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char('-');
}

std::pair<QString, QString> splitTerminal(const QString &text, int depth)
{
    if (text.isEmpty() || text.size() > MaximumNameLength) {
        return { text, {} };
    }
    const auto match = terminalScanner().scan(text);
    if (!match.isValid() || match.start >= text.size()) {
        return { text, {} };
    }
    qsizetype end = match.start;
    // Drops what joined name and designation, so "Name - " becomes "Name".
    while (end > 0 && isTrailingSeparator(text.at(end - 1))) {
        --end;
    }
    const auto rest = text.left(end);
    // Depth counts from 0, so at most five designations are cut from one name.
    if (depth >= MaximumDepth) {
        return { rest, match.name };
    }
    auto r = splitTerminal(rest, depth + 1);
    // An empty second part means the remainder held no further designation, so the one found at
    // this level stands.
    if (r.first == text || r.second.isEmpty()) {
        return { rest, match.name };
    }
    return r;
}

template<typename GetTerminal, typename SetTerminal, typename GetAirport, typename SetAirport>
void extractTerminal(
    Flight &flight, GetTerminal getTerminal, SetTerminal setTerminal, GetAirport getAirport, SetAirport setAirport)
{
    // A terminal that is already known is kept, and the airport name then stays whole.
    if (!(flight.*getTerminal)().isEmpty()) {
        return;
    }
    auto airport = (flight.*getAirport)();
    auto [name, terminal] = splitTerminal(airport.name(), 0);
    // This changes a local copy, which takes effect only through the setter below. Without a match
    // the name is unchanged and the terminal empty.
    airport.setName(name);
    (flight.*setAirport)(airport);
    (flight.*setTerminal)(terminal);
}
} // namespace

Flight ExtractorUtil::extractTerminals(Flight flight)
{
    extractTerminal(flight, &Flight::departureTerminal, &Flight::setDepartureTerminal, &Flight::departureAirport,
        &Flight::setDepartureAirport);
    extractTerminal(flight, &Flight::arrivalTerminal, &Flight::setArrivalTerminal, &Flight::arrivalAirport,
        &Flight::setArrivalAirport);
    return flight;
}
