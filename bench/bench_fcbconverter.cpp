// FCB tickets converted into train reservations and memberships as the barcode
// processors do it: the ticket-level values, then every document through the
// three readers. Items are tickets; the decoding is timed apart.

#include "shared/benchmain.h"

#include "../tests/uper/fcbconverterfixtures.h"
#include "uper/fcb/fcbconverter.h"
#include "uper/fcb/uicrailticketdata.h"

#include <cstring>

using namespace Tavimo;

// Indexed by the first benchmark argument. The names are keys into the fixture tables, so they
// must be spelled as there.
static const char *const ticketNames[] = { "reservation", "openTicketRegions", "customerCard" };

template<std::size_t N>
static QByteArray fixture(const FcbConverterFixture (&table)[N], const char *name)
{
    for (const auto &f : table) {
        if (std::strcmp(f.name, name) == 0) {
            return QByteArray(reinterpret_cast<const char *>(f.data), qsizetype(f.size));
        }
    }
    // An unknown name gives an empty array, not an error; the decoder then gets no bytes.
    return {};
}

// Each version has its own ticket class, and the return type is a variant that holds one of them.
// 13 stands for version 1.3, and any number other than 13 and 2 is decoded as version 3.
static Fcb::UicRailTicketData decode(int version, const char *name)
{
    switch (version) {
    case 13:
        return Fcb::v13::UicRailTicketData(fixture(fcbConverterFixtures_v13, name));
    case 2:
        return Fcb::v2::UicRailTicketData(fixture(fcbConverterFixtures_v2, name));
    default:
        return Fcb::v3::UicRailTicketData(fixture(fcbConverterFixtures_v3, name));
    }
}

static QVariantList convert(const Fcb::UicRailTicketData &data)
{
    // The ticket-level values are collected first because each reader call below takes this ticket
    // as an argument.
    Ticket ticket;
    ticket.setName(FcbConverter::ticketName(data));
    ticket.setTicketNumber(FcbConverter::pnr(data));
    ticket.setIssuedBy(FcbConverter::issuer(data));
    ticket.setUnderName(FcbConverter::person(data));
    ticket.setValidFrom(FcbConverter::validFrom(data));
    ticket.setValidUntil(FcbConverter::validUntil(data));
    QVariantList result;
    // The document type differs between versions, so the loop is a generic lambda compiled once
    // for each of them.
    std::visit(
        [&](const auto &t) {
            for (const auto &doc : t.transportDocument) {
                const auto document = doc.ticketVariant();
                // Every document goes through all three readers, whatever its kind, and they share
                // one result list.
                FcbConverter::readReservation(document, data, ticket, result);
                FcbConverter::readOpenTicket(document, data, ticket, result);
                FcbConverter::readCustomerCard(document, data, ticket, result);
            }
        },
        data);
    return result;
}

// Registers nine runs, three tickets in three versions. The order of the values matters: range(0)
// is the ticket and range(1) the version.
static void arguments(benchmark::internal::Benchmark *b)
{
    b->ArgNames({ "ticket", "version" });
    for (int ticket = 0; ticket < 3; ++ticket) {
        for (const int version : { 13, 2, 3 }) {
            b->Args({ ticket, version });
        }
    }
}

static void BM_FcbConvert(benchmark::State &state)
{
    const auto data = decode(int(state.range(1)), ticketNames[state.range(0)]);
    // One untimed conversion comes first, so that a fixture without results is reported and not
    // timed as a very fast run.
    if (convert(data).isEmpty()) {
        state.SkipWithError("fixture gives nothing");
        return;
    }
    for (auto _ : state) {
        auto result = convert(data);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FcbConvert)->Apply(arguments);

static void BM_FcbDecodeAndConvert(benchmark::State &state)
{
    const auto name = ticketNames[state.range(0)];
    const auto version = int(state.range(1));
    for (auto _ : state) {
        // Here the fixture lookup and the copy of its bytes are timed as well, since decode() does
        // both on each call.
        auto result = convert(decode(version, name));
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FcbDecodeAndConvert)->Apply(arguments);

TAVIMO_BENCHMARK_MAIN()
