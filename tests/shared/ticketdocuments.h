#pragma once

// Documents that carry a ticket barcode the way travellers get them: the code
// drawn on a PDF page, a boarding pass in a wallet pass, a railway ticket.

#include "shared/barcodeimage.h"
#include "shared/boardingpasswriter.h"
#include "shared/pdfwriter.h"
#include "shared/uic9183writer.h"
#include "shared/zipwriter.h"
#include "uper/fcbconverterfixtures.h"

#include <QJsonArray>
#include <QJsonObject>

namespace TestSupport {

/** One page with @p caption above @p code, drawn at its own size in points. */
inline QByteArray pdfWithBarcode(const ZXing::BitMatrix &code, const QByteArray &caption)
{
    const auto image = PdfWriter::grayImage(BarcodeImage::size(code), BarcodeImage::pixels(code));
    const QByteArray page = PdfWriter::textAt(72, 760, caption)
        + PdfWriter::drawImage("Im1", code.width() / 2.0, code.height() / 2.0, 72, 400);
    return PdfWriter::makePdf({ { page } }, {}, { image, PdfWriter::grayImage(4, 4) });
}

/** A one-leg boarding pass of DOE/JOHN, FRA-LHR on day 123, issued on day 120 of a year ending in 4. */
inline QString oneLegBoardingPass(
    const QString &pnr = QStringLiteral("ABC123"), const QString &flightNumber = QStringLiteral("0902"))
{
    BoardingPassLeg leg;
    leg.pnr = pnr;
    leg.flightNumber = flightNumber;
    leg.conditional = repeatedConditional();
    return boardingPass(QStringLiteral("DOE/JOHN"), { leg }, uniqueConditional());
}

/** A wallet boarding pass of pass.example.airline whose PDF417 barcode holds @p bcbp. */
inline QByteArray walletBoardingPass(const QString &serial, const QString &bcbp)
{
    using namespace Qt::Literals::StringLiterals;
    const QJsonObject barcode { { u"format"_s, u"PKBarcodeFormatPDF417"_s }, { u"message"_s, bcbp },
        { u"messageEncoding"_s, u"iso-8859-1"_s } };
    const QJsonObject pass { { u"formatVersion"_s, 1 }, { u"passTypeIdentifier"_s, u"pass.example.airline"_s },
        { u"serialNumber"_s, serial }, { u"organizationName"_s, u"Example Air"_s },
        { u"description"_s, u"Boarding pass"_s },
        { u"boardingPass"_s, QJsonObject { { u"transitType"_s, u"PKTransitTypeAir"_s } } },
        { u"barcodes"_s, QJsonArray { barcode } }, { u"relevantDate"_s, u"2024-05-02T09:30:00+02:00"_s } };
    return ZipTest::passFile(pass);
}

/** A UIC 918.3 barcode whose U_FLEX record holds an FCB version 3 reservation, ICE 599 Frankfurt - Paris. */
inline QByteArray railTicketBarcode()
{
    return Uic9183Writer::barcode(Uic9183Writer::head("1080", "ABC123", "100520241000")
        + Uic9183Writer::record("U_FLEX", 3,
            QByteArray(reinterpret_cast<const char *>(reservation_v3), qsizetype(sizeof(reservation_v3)))));
}

/** An Aztec code of the bytes of @p payload. */
inline ZXing::BitMatrix aztecCode(const QByteArray &payload)
{
    return BarcodeImage::encode(ZXing::BarcodeFormat::Aztec, payload, true, QSize(300, 300), 10);
}

} // namespace TestSupport
