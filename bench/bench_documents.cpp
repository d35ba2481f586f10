/*
 * Times the extraction engine from raw document bytes to JSON-LD result, for a wallet pass and for
 * a PDF ticket. Each benchmark builds its document once, and extractEach() then feeds the same
 * bytes to a new engine in every pass and compares the type of the first result with the expected
 * one. A mismatch ends the run with an error in place of a timing.
 */
#include "engine/extractorengine.h"
#include "shared/barcodeimage.h"
#include "shared/benchmain.h"
#include "shared/boardingpasswriter.h"
#include "shared/pdfwriter.h"
#include "shared/uic9183writer.h"
#include "shared/zipwriter.h"
#include "uper/fcbconverterfixtures.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// A boarding pass as airlines issue them: a PDF417 code with the BCBP text and a few fields.
QByteArray boardingWalletPass()
{
    // The leg's repeated conditional part has to be set before boardingPass() takes the leg, as
    // the BCBP text is built in that call.
    TestSupport::BoardingPassLeg leg;
    leg.conditional = TestSupport::repeatedConditional();
    const auto bcbp = TestSupport::boardingPass(u"DOE/JOHN"_s, { leg }, TestSupport::uniqueConditional());
    QJsonArray fields;
    // The label is the key in capitals: "gate" is shown as "GATE" with the value "B12".
    for (const auto &[key, value] : { std::pair { u"gate"_s, u"B12"_s }, std::pair { u"boarding"_s, u"09:30"_s },
             std::pair { u"seat"_s, u"12A"_s }, std::pair { u"passenger"_s, u"John Doe"_s } }) {
        fields.push_back(QJsonObject { { u"key"_s, key }, { u"label"_s, key.toUpper() }, { u"value"_s, value } });
    }
    const QJsonObject pass { { u"formatVersion"_s, 1 }, { u"passTypeIdentifier"_s, u"pass.example.airline"_s },
        { u"serialNumber"_s, u"SER-1"_s }, { u"organizationName"_s, u"Example Air"_s },
        { u"description"_s, u"Boarding pass"_s }, { u"relevantDate"_s, u"2024-05-02T09:30:00+02:00"_s },
        { u"boardingPass"_s,
            QJsonObject { { u"transitType"_s, u"PKTransitTypeAir"_s }, { u"auxiliaryFields"_s, fields } } },
        { u"barcodes"_s,
            QJsonArray { QJsonObject { { u"format"_s, u"PKBarcodeFormatPDF417"_s }, { u"message"_s, bcbp },
                { u"messageEncoding"_s, u"iso-8859-1"_s } } } } };
    return ZipTest::passFile(pass);
}

// One A4 page with a line of text and a UIC 918.3 Aztec code.
QByteArray uicTicketPdf()
{
    using TestSupport::Uic9183Writer;
    // The ticket data is the converter tests' version 3 reservation, so the record is marked as
    // version 3 too. sizeof gives the full byte count because the fixture is an array, not a
    // pointer.
    const auto barcode = Uic9183Writer::barcode(Uic9183Writer::head("1080", "ABC123", "100520241000")
        + Uic9183Writer::record(
            "U_FLEX", 3, QByteArray(reinterpret_cast<const char *>(reservation_v3), sizeof(reservation_v3))));
    const auto code = BarcodeImage::encode(ZXing::BarcodeFormat::Aztec, barcode, true, QSize(300, 300), 10);
    const auto image = PdfWriter::grayImage(BarcodeImage::size(code), BarcodeImage::pixels(code));
    // Halving the pixel size gives the size on the page in points: a code 300 pixels wide is drawn
    // 150 points wide.
    const QByteArray page = PdfWriter::textAt(72, 760, "Fahrkarte")
        + PdfWriter::drawImage("Im1", code.width() / 2.0, code.height() / 2.0, 72, 400);
    return PdfWriter::makePdf({ { page } }, {}, { image, PdfWriter::grayImage(4, 4) });
}

// The document is built by the caller and the context date is fixed before the loop, so a pass
// covers the engine's construction, extraction and destruction, plus the small check of the type.
void extractEach(benchmark::State &state, const QByteArray &data, const QString &type)
{
    const auto contextDate = QDateTime({ 2024, 4, 1 }, { 12, 0 }, QTimeZone::utc());
    for (auto _ : state) {
        ExtractorEngine engine;
        engine.setContextDate(contextDate);
        engine.setData(data);
        const auto result = engine.extract();
        // a fixture that stopped decoding would time the failure path instead
        if (result.isEmpty() || result.at(0).toObject().value(u"@type"_s).toString() != type) {
            state.SkipWithError("not the expected result");
            // SkipWithError() does not leave the loop by itself, so the break is needed to stop
            // after the first wrong result.
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * data.size());
}
} // namespace

// Whole engine, pass bytes in: ZIP, pass.json, BCBP child, merged flight, identifiers.
static void BM_WalletPass(benchmark::State &state)
{
    extractEach(state, boardingWalletPass(), u"FlightReservation"_s);
}
BENCHMARK(BM_WalletPass);

// Whole engine, PDF bytes in: page text and image, Aztec decoding, UIC container, FCB.
static void BM_UicTicketPdf(benchmark::State &state)
{
    extractEach(state, uicTicketPdf(), u"TrainReservation"_s);
}
BENCHMARK(BM_UicTicketPdf)->Unit(benchmark::kMillisecond);

TAVIMO_BENCHMARK_MAIN();
