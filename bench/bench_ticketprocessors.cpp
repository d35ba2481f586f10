// Ticket barcodes from bytes to travel data: the node factory's probing, the
// decoding and the processors' own results.

#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"

#include "shared/benchmain.h"
#include "shared/bitwriter.h"
#include "shared/boardingpasswriter.h"

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// The arguments of writeAt() are bit offset, value and width: the 28-bit field at 152 ends where
// the one at 180 begins. The padding comes first, so the buffer already has its 114 bytes, or 912
// bits, when the fields are written into it.
QByteArray ssbTicket()
{
    TestSupport::BitWriter w;
    w.padToBytes(114);
    w.writeAt(0, 3, 4);
    w.writeAt(4, 1080, 14);
    w.writeAt(22, 1, 5);
    w.writeAt(132, 6, 4);
    w.writeAt(136, 60, 9);
    w.writeAt(152, 8011160, 28);
    w.writeAt(180, 8000261, 28);
    return w.data();
}

QByteArray boardingPass()
{
    TestSupport::BoardingPassLeg leg;
    leg.conditional = TestSupport::repeatedConditional();
    return TestSupport::boardingPass(u"DOE/JOHN"_s, { leg, leg }, TestSupport::uniqueConditional()).toUtf8();
}

QByteArray elbTicket()
{
    return "eHABQXRTZA1234567890211FUTUREUSE.AD01024120121130FRPNOFRLYS006641A1B21230110842PT00SC";
}

void decodeAndConvert(benchmark::State &state, const QByteArray &data)
{
    ExtractorDocumentNodeFactory factory;
    // Fixed, so that the results do not depend on the day of the run. A boarding pass gives its
    // flight date as a day of the year without the year, so the context is set before
    // beforeExtractors() runs.
    const auto context = QDateTime({ 2026, 1, 10 }, { 12, 0 });
    for (auto _ : state) {
        auto node = factory.createNode(data);
        node.setContextDateTime(context);
        node.processor()->beforeExtractors(node, nullptr);
        benchmark::DoNotOptimize(node.result().size());
    }
}

void BM_Ssb(benchmark::State &state)
{
    decodeAndConvert(state, ssbTicket());
}
BENCHMARK(BM_Ssb);

void BM_SsbBase64(benchmark::State &state)
{
    // The 114 bytes become 152 base64 characters, encoded once before the loop. The extra time
    // over BM_Ssb is the cost of handling the encoded form.
    decodeAndConvert(state, ssbTicket().toBase64());
}
BENCHMARK(BM_SsbBase64);

void BM_IataBcbpTwoLegs(benchmark::State &state)
{
    decodeAndConvert(state, boardingPass());
}
BENCHMARK(BM_IataBcbpTwoLegs);

void BM_Elb(benchmark::State &state)
{
    decodeAndConvert(state, elbTicket());
}
BENCHMARK(BM_Elb);
} // namespace

TAVIMO_BENCHMARK_MAIN()
