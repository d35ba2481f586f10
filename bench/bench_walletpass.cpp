/*
 * Times the handling of generated wallet passes at three depths: parsing one archive, running the
 * whole engine on it, and running the engine on a bundle of them. Each benchmark builds its input
 * before its timed loop, so JSON building and zipping stay out of the measurement. Inside the loop
 * the pass or engine is created anew, so its construction and destruction are part of the time.
 * The items counted are passes, which makes the three rates comparable.
 */
#include "engine/extractorengine.h"
#include "shared/benchmain.h"
#include "shared/zipwriter.h"

#include <walmora/pass.h>

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// An event ticket of the usual size: a dozen fields, a QR code, a location.
QByteArray eventPass(int serial)
{
    QJsonArray fields;
    for (int i = 0; i < 12; ++i) {
        fields.push_back(QJsonObject { { u"key"_s, u"field%1"_s.arg(i) }, { u"label"_s, u"LABEL %1"_s.arg(i) },
            { u"value"_s, u"Value number %1"_s.arg(i) } });
    }
    // The thirteenth field differs from the twelve before it: its value is a JSON number and it
    // has a currency code instead of a label.
    fields.push_back(QJsonObject { { u"key"_s, u"price"_s }, { u"value"_s, 45.5 }, { u"currencyCode"_s, u"EUR"_s } });
    // The serial goes into both the serial number and the barcode message, so that passes bundled
    // together stay distinct.
    const QJsonObject pass { { u"formatVersion"_s, 1 }, { u"passTypeIdentifier"_s, u"pass.example.event"_s },
        { u"serialNumber"_s, QString::number(serial) }, { u"organizationName"_s, u"Concert Hall"_s },
        { u"description"_s, u"Harbour Jazz Night"_s }, { u"relevantDate"_s, u"2026-03-03T20:00+01:00"_s },
        { u"expirationDate"_s, u"2026-03-03T23:00+01:00"_s },
        { u"barcodes"_s,
            QJsonArray { QJsonObject { { u"format"_s, u"PKBarcodeFormatQR"_s },
                { u"message"_s, u"TICKET-%1"_s.arg(serial) }, { u"messageEncoding"_s, u"utf-8"_s } } } },
        { u"locations"_s, QJsonArray { QJsonObject { { u"latitude"_s, 53.54 }, { u"longitude"_s, 9.98 } } } },
        { u"eventTicket"_s, QJsonObject { { u"secondaryFields"_s, fields } } } };
    return ZipTest::passFile(pass);
}
} // namespace

// Reading alone: ZIP directory, pass.json, fields.
static void BM_ReadPass(benchmark::State &state)
{
    const auto data = eventPass(1);
    for (auto _ : state) {
        const std::unique_ptr<Walmora::Pass> pass(Walmora::Pass::fromData(data));
        // Without this the compiler could drop work whose result is unused.
        benchmark::DoNotOptimize(pass.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadPass);

// A whole extraction: pass, barcode child, pass-built reservation, identifiers.
static void BM_ExtractPass(benchmark::State &state)
{
    const auto data = eventPass(1);
    for (auto _ : state) {
        ExtractorEngine engine;
        engine.setData(data);
        benchmark::DoNotOptimize(engine.extract());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExtractPass);

// A bundle of passes, each extracted in turn.
static void BM_ExtractBundle(benchmark::State &state)
{
    ZipTest::ZipWriter bundle;
    for (int i = 0; i < state.range(0); ++i) {
        bundle.add("p" + QByteArray::number(i) + ".pkpass", eventPass(i));
    }
    const auto data = bundle.write();
    for (auto _ : state) {
        ExtractorEngine engine;
        engine.setData(data);
        benchmark::DoNotOptimize(engine.extract());
    }
    // One iteration handles the whole bundle: with the argument 20, ten iterations count as 200
    // items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExtractBundle)->Arg(20);

TAVIMO_BENCHMARK_MAIN();
