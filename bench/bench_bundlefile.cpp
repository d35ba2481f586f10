/*
 * Times writing and reading a bundle archive that lives in memory, with no disk access. bundle()
 * writes its entries through File into a QBuffer and returns the bytes: the write benchmark times
 * that whole call, while the read benchmark makes the bytes once, ahead of its loop, and opens
 * them anew in each pass. One item in the reported rate is a reservation together with its custom
 * data entry.
 */
#include "integration/file.h"
#include "model/trainreservation.h"
#include "model/traintrip.h"
#include "shared/benchmain.h"

#include <QBuffer>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
QVariant reservation(int i)
{
    TrainTrip trip;
    trip.setTrainNumber(u"ICE %1"_s.arg(i));
    // Departures lie one hour apart and run on into later days: i = 30 gives 5 May 2026, 14:15
    // UTC.
    trip.setDepartureTime(QDateTime({ 2026, 5, 4 }, { 8, 15 }, Qt::UTC).addSecs(i * 3600));
    TrainReservation res;
    res.setReservationNumber(u"RES%1"_s.arg(i));
    res.setReservationFor(trip);
    return res;
}

QByteArray bundle(int count)
{
    QBuffer buffer;
    File f(&buffer);
    f.open(File::Write);
    for (int i = 0; i < count; ++i) {
        f.addReservation(u"r%1"_s.arg(i), reservation(i));
        f.addCustomData(u"app", u"c%1"_s.arg(i), QByteArray(256, char('a' + i % 26)));
    }
    // The bytes are taken after close(), so whatever File writes on closing is part of them.
    f.close();
    return buffer.data();
}
} // namespace

// Writing: JSON-LD of every reservation, deflate, the archive's directory.
static void BM_WriteBundle(benchmark::State &state)
{
    const auto count = int(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(bundle(count));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WriteBundle)->Arg(10)->Arg(1000);

// Reading: the directory tree at open, then every reservation and custom entry.
static void BM_ReadBundle(benchmark::State &state)
{
    const auto count = int(state.range(0));
    const auto data = bundle(count);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(data);
        File f(&buffer);
        f.open(File::Read);
        for (const auto &id : f.reservations()) {
            benchmark::DoNotOptimize(f.reservation(id));
        }
        for (const auto &id : f.listCustomData(u"app")) {
            benchmark::DoNotOptimize(f.customData(u"app", id));
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReadBundle)->Arg(10)->Arg(1000);

TAVIMO_BENCHMARK_MAIN();
