#include "scripting/pricescanner.h"
#include "tickets/uic9183/rct2ticket.h"

using namespace Tavimo;

namespace {
// The ticket readers sit below the text scanners, so RCT2 prices are found
// through this hook. It is installed when the library is loaded: a program that
// reads tickets with the parser alone, and never runs an engine, gets prices too.
void scanPrices(QStringView text, std::vector<Rct2Ticket::Price> &result)
{
    static const PriceScanner scanner;
    std::vector<PriceScanner::Match> matches;
    scanner.scanAll(text, matches);
    for (const auto &match : matches) {
        result.push_back({ match.value, match.currency });
    }
}

[[maybe_unused]] const bool s_installed = (Rct2Ticket::setPriceFinder(scanPrices), true);
} // namespace
