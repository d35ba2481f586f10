// Decoding of FCB version 3 ticket data; with TAVIMO_BENCH_ASN1C also by the
// decoder asn1c generates from the published module, side by side. The same for
// versions 2 and 1.3 (TAVIMO_BENCH_ASN1C_V2, TAVIMO_BENCH_ASN1C_V13).

#include "shared/benchmain.h"

#include "../tests/uper/dosipasfixtures.h"
#include "../tests/uper/fcbfixtures.h"
#include "../tests/uper/fcbfixturesv13.h"
#include "../tests/uper/fcbfixturesv2.h"
#include "uper/dosipas/v2/uicbarcodeheader.h"
#include "uper/fcb/v13/uicrailticketdata.h"
#include "uper/fcb/v2/uicrailticketdata.h"
#include "uper/fcb/v3/uicrailticketdata.h"

#ifdef TAVIMO_BENCH_ASN1C
#include "UicRailTicketData.h"
#endif
#ifdef TAVIMO_BENCH_ASN1C_DOSIPAS
#include "UicBarcodeHeader.h"
#endif

#include <chrono>

#ifdef TAVIMO_BENCH_ASN1C_V2
// Just plain C types cross this interface, so the generated headers of version 2 need not be
// included here next to those of version 3.
extern "C" int fcbAsn1cDecodeV2(const void *data, size_t size);
#endif
#ifdef TAVIMO_BENCH_ASN1C_V13
extern "C" int fcbAsn1cDecodeV13(const void *data, size_t size);
#endif

// The length comes from the array type, so zero bytes inside the data do not cut it short. A
// pointer would not match this parameter.
template<std::size_t N>
static QByteArray fixture(const unsigned char (&data)[N])
{
    return QByteArray(reinterpret_cast<const char *>(data), N);
}

// Index 0 is the minimal ticket and 1 the reservation; any other index gives the ticket with all
// documents. ticketArguments() passes 0 to 2.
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

// Runs both decoders in turn on the same input; the counter "ratio" is this
// decoder's time over asn1c's.
template<typename Ours, typename Theirs>
[[maybe_unused]] static void compareWithAsn1c(benchmark::State &state, Ours ours, Theirs theirs)
{
    using Clock = std::chrono::steady_clock;
    // The sums start at zero and grow over all passes, so the ratio is one of total times and not
    // a mean of single ratios.
    Clock::duration oursTime {}, theirsTime {};
    for (auto _ : state) {
        const auto start = Clock::now();
        ours();
        // One time stamp ends the first measurement and starts the second, so nothing between the
        // two decoders goes untimed. Both callbacks must release what they decode before they
        // return, or that cost would be missing from their side.
        const auto middle = Clock::now();
        theirs();
        const auto end = Clock::now();
        oursTime += middle - start;
        theirsTime += end - middle;
    }
    // Mean microseconds per pass; called after the loop, when the iteration count is final.
    const auto perIteration = [&state](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / double(state.iterations());
    };
    // Both counts are in the same clock unit, which cancels out: 30 against 20 microseconds gives
    // 1.5, and a value below 1 means that this decoder is the faster one.
    state.counters["ratio"] = double(oursTime.count()) / double(theirsTime.count());
    state.counters["tavimo_us"] = perIteration(oursTime);
    state.counters["asn1c_us"] = perIteration(theirsTime);
}

// Decoding happens in the constructor, and the object is destroyed at the end of each pass, so
// both are in the time. The byte rate refers to the encoded ticket.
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
    // The pointer must start as null: asn1c's decoder then allocates the structure itself, whereas
    // any other value would be taken for an existing one to fill.
    UicRailTicketData_t *decoded = nullptr;
    const auto result = uper_decode_complete(
        nullptr, &asn_DEF_UicRailTicketData, reinterpret_cast<void **>(&decoded), data.constData(), data.size());
    benchmark::DoNotOptimize(result);
    // Frees the structure and all it points to, also what a failed decode left half filled.
    // Without it each pass would leak a ticket. It also matches the other side, where the
    // destructor is timed.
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

// Both lambdas read the same byte array, which outlives them because compareWithAsn1c() returns
// before it goes out of scope.
static void BM_Ratio(benchmark::State &state)
{
    const auto data = ticket(int(state.range(0)));
    compareWithAsn1c(
        state,
        [&data] {
            Tavimo::Fcb::v3::UicRailTicketData decoded(data);
            benchmark::DoNotOptimize(decoded);
        },
        [&data] { asn1cDecode(data); });
}
BENCHMARK(BM_Ratio)->Apply(ticketArguments);
#endif

// versions 2 and 1.3: the same three kinds of ticket, encoded by asn1c from their modules
static QByteArray olderTicket(int version, int index)
{
    // Version 2 is picked by its number and any other value gives the 1.3 tickets. The indexes
    // mean the same as in ticket(), so equal arguments can be compared across versions.
    if (version == 2) {
        return index == 0 ? fixture(fcbV2Minimal) : index == 1 ? fixture(fcbV2Reservation) : fixture(fcbV2AllDocuments);
    }
    return index == 0 ? fixture(fcbV13Minimal) : index == 1 ? fixture(fcbV13Reservation) : fixture(fcbV13AllDocuments);
}

// Version selects the fixtures and Ticket the decoder. Nothing ties the two together, so each
// registration has to name a matching pair.
template<typename Ticket, int Version>
static void BM_FcbDecodeOlder(benchmark::State &state)
{
    const auto data = olderTicket(Version, int(state.range(0)));
    for (auto _ : state) {
        Ticket decoded(data);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
// The explicit name replaces the template expression, which would otherwise be the benchmark's
// name in reports and filters.
BENCHMARK(BM_FcbDecodeOlder<Tavimo::Fcb::v2::UicRailTicketData, 2>)->Name("BM_FcbDecodeV2")->Apply(ticketArguments);
BENCHMARK(BM_FcbDecodeOlder<Tavimo::Fcb::v13::UicRailTicketData, 13>)->Name("BM_FcbDecodeV13")->Apply(ticketArguments);

// The C decoder is a template argument and not a run-time one, so each version becomes a benchmark
// function with the plain signature that the registration expects.
template<typename Ticket, int Version, int (*Asn1cDecode)(const void *, size_t)>
static void BM_RatioOlder(benchmark::State &state)
{
    const auto data = olderTicket(Version, int(state.range(0)));
    compareWithAsn1c(
        state,
        [&data] {
            Ticket decoded(data);
            benchmark::DoNotOptimize(decoded);
        },
        [&data] { benchmark::DoNotOptimize(Asn1cDecode(data.constData(), size_t(data.size()))); });
}
#ifdef TAVIMO_BENCH_ASN1C_V2
BENCHMARK(BM_RatioOlder<Tavimo::Fcb::v2::UicRailTicketData, 2, fcbAsn1cDecodeV2>)
    ->Name("BM_RatioV2")
    ->Apply(ticketArguments);
#endif
#ifdef TAVIMO_BENCH_ASN1C_V13
BENCHMARK(BM_RatioOlder<Tavimo::Fcb::v13::UicRailTicketData, 13, fcbAsn1cDecodeV13>)
    ->Name("BM_RatioV13")
    ->Apply(ticketArguments);
#endif

// A version 2 barcode header with three data blocks, signatures and dynamic
// content, and the FCB version 3 ticket of its one FCB3 block.
static QByteArray dosipasFrame()
{
    return fixture(dosipasV2Full);
}

// Times the header alone; the difference to BM_DosipasDecodeWithFcb is the cost of looking through
// the blocks and decoding the ticket.
static void BM_DosipasDecode(benchmark::State &state)
{
    const auto data = dosipasFrame();
    for (auto _ : state) {
        Tavimo::Dosipas::v2::UicBarcodeHeader decoded(data);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_DosipasDecode);

// the header, then fcb() on its blocks in order until one yields ticket data, as the document processor reads it
static void BM_DosipasDecodeWithFcb(benchmark::State &state)
{
    const auto data = dosipasFrame();
    for (auto _ : state) {
        Tavimo::Dosipas::v2::UicBarcodeHeader decoded(data);
        for (const auto &block : decoded.level2SignedData.level1Data.dataSequence) {
            // Decodes the block's content on request. A result that tests false means no ticket
            // data here, and the search goes on with the next block.
            const auto ticket = block.fcb();
            benchmark::DoNotOptimize(ticket);
            if (ticket) {
                // Later blocks are not tried once a ticket is found, so the cost depends on where
                // the FCB block stands in the sequence.
                break;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_DosipasDecodeWithFcb);

#ifdef TAVIMO_BENCH_ASN1C_DOSIPAS
static void asn1cDosipasDecode(const QByteArray &data)
{
    // Same rules as in asn1cDecode(): start from null so that the decoder allocates, and free the
    // result in every pass.
    UicBarcodeHeader_t *decoded = nullptr;
    const auto result = uper_decode_complete(
        nullptr, &asn_DEF_UicBarcodeHeader, reinterpret_cast<void **>(&decoded), data.constData(), data.size());
    benchmark::DoNotOptimize(result);
    ASN_STRUCT_FREE(asn_DEF_UicBarcodeHeader, decoded);
}

static void BM_Asn1cDosipasDecode(benchmark::State &state)
{
    const auto data = dosipasFrame();
    for (auto _ : state) {
        asn1cDosipasDecode(data);
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_Asn1cDosipasDecode);

// Compares the header decoding only; neither side calls fcb() or decodes the ticket inside a data
// block.
static void BM_DosipasRatio(benchmark::State &state)
{
    const auto data = dosipasFrame();
    compareWithAsn1c(
        state,
        [&data] {
            Tavimo::Dosipas::v2::UicBarcodeHeader decoded(data);
            benchmark::DoNotOptimize(decoded);
        },
        [&data] { asn1cDosipasDecode(data); });
}
BENCHMARK(BM_DosipasRatio);
#endif

TAVIMO_BENCHMARK_MAIN();
