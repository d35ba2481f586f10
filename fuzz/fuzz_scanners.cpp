// The text scanners and the person name refiner on arbitrary text.
#include "fuzzsetup.h"

#include "model/person.h"
#include "scripting/personnamerefiner.h"
#include "scripting/pricescanner.h"
#include "scripting/terminalscanner.h"
#include "scripting/timescanner.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace Tavimo;

// Splits the input into a selector, a short name and a longer text, then runs one group of
// helpers: prices, times, terminals or person names. One group per input keeps the work for each
// small and lets the fuzzer concentrate on it. Where a scanner reports positions, they are checked
// against the length of the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    const auto selector = fdp.ConsumeIntegralInRange(0, 3);
    const auto name = QString::fromStdString(fdp.ConsumeRandomLengthString(48));
    const auto bytes = fdp.ConsumeRemainingBytesAsString();
    // Invalid UTF-8 is replaced while decoding, so text can differ in length from bytes; the
    // position checks below therefore use text.size().
    const auto text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));

    switch (selector) {
    case 0: {
        static const PriceScanner scanner;
        std::vector<PriceScanner::Match> prices;
        scanner.scanAll(text, prices);
        // Also reached with an empty list, when the scan found no price.
        PriceScanner::hasSingleCurrency(prices);
        PriceScanner::pickHighest(prices);
        scanner.scanHighest(text);
        PriceScanner::parseCurrency(name, true);
        PriceScanner::parseCurrency(name, false);
        PriceScanner::parseValue(text, name);
        break;
    }
    case 1: {
        // Made anew for each input, unlike the static scanners, because it holds the results of
        // its last scan.
        TimeScanner scanner;
        scanner.scan(text);
        for (const auto &m : scanner.results()) {
            // Empty matches, with start equal to end, are allowed.
            FUZZ_CHECK(m.start >= 0 && m.start <= m.end && m.end <= text.size());
        }
        scanner.scanSingleTime(text);
        break;
    }
    case 2: {
        static const TerminalScanner scanner(QStringLiteral("^.*"), QStringLiteral("$"));
        const auto m = scanner.scan(text);
        FUZZ_CHECK(!m.isValid() || (m.start <= m.end && m.end <= text.size()));
        break;
    }
    case 3: {
        PersonNameRefiner::findSpelling(text, name);
        PersonNameRefiner::isHonorific(name);
        Person person;
        // "DOE/JANE" gives family name DOE and given name JANE. Without a slash, value(1) is out
        // of range and returns an empty string.
        const auto parts = name.split(QLatin1Char('/'));
        person.setName(name);
        person.setFamilyName(parts.value(0));
        person.setGivenName(parts.value(1));
        PersonNameRefiner::refinePerson(text, person);
        PersonNameRefiner::refineAll(text, QVariant::fromValue(person));
        // Written as i + 1 < size so that an empty name gives no round; "abc" compares a with b
        // and b with c.
        for (qsizetype i = 0; i + 1 < name.size(); ++i) {
            PersonNameRefiner::isSameLetter(name.at(i).unicode(), name.at(i + 1).unicode());
        }
        break;
    }
    }
    return 0;
}
