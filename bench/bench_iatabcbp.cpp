/*
 * Measures the reading of a boarding pass text at two levels: access to its single fields through
 * IataBcbp, and conversion to reservations through IataBcbpParser. Both benchmarks take their text
 * from onePass(), which fills the optional sections too, so the getters for those have data to
 * read. The text is made before the timed loop, while the parse is repeated in each iteration.
 */
#include "shared/benchmain.h"
#include "shared/boardingpasswriter.h"

#include "tickets/iata/iatabcbp.h"
#include "tickets/iata/iatabcbpparser.h"

using namespace Tavimo;
using namespace TestSupport;

static QString onePass()
{
    // Just the optional parts are set here, and the other members keep the defaults of
    // BoardingPassLeg. They have to be set before the call below, because the braced list takes a
    // copy of the leg.
    BoardingPassLeg leg;
    leg.conditional = repeatedConditional();
    leg.airlineUse = QStringLiteral("SEAT MAP 12");
    return boardingPass(
        QStringLiteral("DOE/JOHN"), { leg }, uniqueConditional(), securitySection(QStringLiteral("SIGNATURE")));
}

// Validation and every field of every section, as a script or filter reads them.
static void parseAllFields(benchmark::State &state)
{
    const auto text = onePass();
    for (auto _ : state) {
        // Constructed inside the loop, so the work done on the raw text is part of the figure and
        // not the getters alone.
        const IataBcbp pass(text);
        const auto unique = pass.uniqueMandatorySection();
        benchmark::DoNotOptimize(unique.formatCode());
        benchmark::DoNotOptimize(unique.numberOfLegs());
        benchmark::DoNotOptimize(unique.passengerName());
        benchmark::DoNotOptimize(unique.electronicTicketIndicator());
        const auto uc = pass.uniqueConditionalSection();
        benchmark::DoNotOptimize(uc.version());
        benchmark::DoNotOptimize(uc.fieldSize());
        benchmark::DoNotOptimize(uc.passengerDescription());
        benchmark::DoNotOptimize(uc.sourceOfCheckin());
        benchmark::DoNotOptimize(uc.sourceOfBoardingPassIssuance());
        benchmark::DoNotOptimize(uc.yearOfIssue());
        benchmark::DoNotOptimize(uc.dayOfIssue());
        benchmark::DoNotOptimize(uc.documentType());
        benchmark::DoNotOptimize(uc.airlineDesignatorOfBoardingPassIssuer());
        benchmark::DoNotOptimize(uc.baggageTagLicensePlateNumber1());
        benchmark::DoNotOptimize(uc.baggageTagLicensePlateNumber2());
        benchmark::DoNotOptimize(uc.baggageTagLicensePlateNumber3());
        // Leg sections are indexed from 0, and onePass() writes a single leg, so 0 is the one
        // index that has data.
        const auto rm = pass.repeatedMandatorySection(0);
        benchmark::DoNotOptimize(rm.operatingCarrierPNRCode());
        benchmark::DoNotOptimize(rm.fromCityAirportCode());
        benchmark::DoNotOptimize(rm.toCityAirportCode());
        benchmark::DoNotOptimize(rm.operatingCarrierDesignator());
        benchmark::DoNotOptimize(rm.flightNumber());
        benchmark::DoNotOptimize(rm.dayOfFlight());
        benchmark::DoNotOptimize(rm.compartmentCode());
        benchmark::DoNotOptimize(rm.seatNumber());
        benchmark::DoNotOptimize(rm.checkinSequenceNumber());
        benchmark::DoNotOptimize(rm.passengerStatus());
        benchmark::DoNotOptimize(rm.variableFieldSize());
        const auto rc = pass.repeatedConditionalSection(0);
        benchmark::DoNotOptimize(rc.conditionalFieldSize());
        benchmark::DoNotOptimize(rc.airlineNumericCode());
        benchmark::DoNotOptimize(rc.documentNumber());
        benchmark::DoNotOptimize(rc.selecteeIndicator());
        benchmark::DoNotOptimize(rc.internationalDocumentVerification());
        benchmark::DoNotOptimize(rc.marketingCarrierDesignator());
        benchmark::DoNotOptimize(rc.frequentFlyerAirlineDesignator());
        benchmark::DoNotOptimize(rc.frequenFlyerNumber());
        benchmark::DoNotOptimize(rc.idAdIndicator());
        benchmark::DoNotOptimize(rc.freeBaggageAllowance());
        benchmark::DoNotOptimize(rc.fastTrack());
        benchmark::DoNotOptimize(pass.airlineUseSection(0));
        const auto security = pass.securitySection();
        benchmark::DoNotOptimize(security.type());
        benchmark::DoNotOptimize(security.size());
        benchmark::DoNotOptimize(security.securityData());
    }
    // An item is one pass read with the full set of getters above, so the rate reads as passes per
    // second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(parseAllFields);

static void toReservations(benchmark::State &state)
{
    const auto text = onePass();
    // A leg states its flight date as a day of the year without the year, so turning it into a
    // date needs a reference moment. A fixed one, instead of the current time, gives the same
    // input on whatever day the benchmark runs.
    const QDateTime context(QDate(2024, 3, 1), QTime(12, 0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(IataBcbpParser::parse(text, context));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(toReservations);

TAVIMO_BENCHMARK_MAIN();
