// Decoding of FCB version 3 ticket data; with TAVIMO_BENCH_ASN1C also by the
// decoder asn1c generates from the published module, side by side.

#include "shared/benchmain.h"

#include "../tests/uper/fcbfixtures.h"
#include "uper/fcb/v3/uicrailticketdata.h"

#ifdef TAVIMO_BENCH_ASN1C
#include "UicRailTicketData.h"
#endif

#include <chrono>

template<std::size_t N>
static QByteArray fixture(const unsigned char (&data)[N])
{
    return QByteArray(reinterpret_cast<const char *>(data), N);
}

static QByteArray ticket(int index)
{
    switch (index) {
    case 0:
        return fixture(fcbMinimal);
    case 1:
        return fixture(fcbReservation);
    default:
        return fixture(fcbAllDocuments);
    }
}

static void ticketArguments(benchmark::internal::Benchmark *b)
{
    b->ArgNames({ "ticket" })->Arg(0)->Arg(1)->Arg(2);
}

static void BM_FcbDecode(benchmark::State &state)
{
    const auto data = ticket(int(state.range(0)));
    for (auto _ : state) {
        Tavimo::Fcb::v3::UicRailTicketData decoded(data);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_FcbDecode)->Apply(ticketArguments);

#ifdef TAVIMO_BENCH_ASN1C
static void asn1cDecode(const QByteArray &data)
{
    UicRailTicketData_t *decoded = nullptr;
    const auto result = uper_decode_complete(
        nullptr, &asn_DEF_UicRailTicketData, reinterpret_cast<void **>(&decoded), data.constData(), data.size());
    benchmark::DoNotOptimize(result);
    ASN_STRUCT_FREE(asn_DEF_UicRailTicketData, decoded);
}

static void BM_Asn1cDecode(benchmark::State &state)
{
    const auto data = ticket(int(state.range(0)));
    for (auto _ : state) {
        asn1cDecode(data);
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_Asn1cDecode)->Apply(ticketArguments);

// both decoders in turn on the same ticket; the counter is this decoder's time over asn1c's
static void BM_Ratio(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    const auto data = ticket(int(state.range(0)));
    Clock::duration ours {}, theirs {};
    for (auto _ : state) {
        const auto start = Clock::now();
        Tavimo::Fcb::v3::UicRailTicketData decoded(data);
        benchmark::DoNotOptimize(decoded);
        const auto middle = Clock::now();
        asn1cDecode(data);
        const auto end = Clock::now();
        ours += middle - start;
        theirs += end - middle;
    }
    state.counters["ratio"] = double(ours.count()) / double(theirs.count());
    state.counters["tavimo_us"] = std::chrono::duration<double, std::micro>(ours).count() / double(state.iterations());
    state.counters["asn1c_us"] = std::chrono::duration<double, std::micro>(theirs).count() / double(state.iterations());
}
BENCHMARK(BM_Ratio)->Apply(ticketArguments);
#endif

TAVIMO_BENCHMARK_MAIN();
