#pragma once

// Barcodes drawn by ZXing's writer, as fixtures for the decoding tests.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <string>

namespace BarcodeImage {

/** The modules of a code of @p payload, scaled by the writer to about @p size pixels.
 *  A text payload is written as UTF-8, a @p binary one byte for byte. A negative
 *  margin keeps the writer's own quiet zone. */
inline ZXing::BitMatrix encode(
    ZXing::BarcodeFormat format, const QByteArray &payload, bool binary, QSize size, int margin = -1)
{
    ZXing::MultiFormatWriter writer(format);
    std::wstring text;
    if (binary) {
        writer.setEncoding(ZXing::CharacterSet::BINARY);
        for (const auto c : payload) {
            text.push_back(wchar_t(static_cast<unsigned char>(c)));
        }
    } else {
        writer.setEncoding(ZXing::CharacterSet::UTF8);
        text = QString::fromUtf8(payload).toStdWString();
    }
    if (margin >= 0) {
        writer.setMargin(margin);
    }
    return writer.encode(text, size.width(), size.height());
}

inline QSize size(const ZXing::BitMatrix &matrix)
{
    return QSize(matrix.width(), matrix.height());
}

/** Draws @p matrix, dark modules black on white, into 8-bit grey pixels at @p at.
 *  The target is written in place, so a caller's own buffer stays the image's. */
inline void draw(const ZXing::BitMatrix &matrix, uchar *pixels, qsizetype bytesPerLine, QPoint at = {})
{
    for (int y = 0; y < matrix.height(); ++y) {
        auto line = pixels + (at.y() + y) * bytesPerLine + at.x();
        for (int x = 0; x < matrix.width(); ++x) {
            line[x] = matrix.get(x, y) ? 0 : 0xff;
        }
    }
}

/** The grey pixels of @p matrix, one byte each, row by row. */
inline QByteArray pixels(const ZXing::BitMatrix &matrix)
{
    QByteArray out(qsizetype(matrix.width()) * matrix.height(), Qt::Uninitialized);
    draw(matrix, reinterpret_cast<uchar *>(out.data()), matrix.width());
    return out;
}

/** @p matrix as a grey image of its own size. */
inline QImage image(const ZXing::BitMatrix &matrix)
{
    QImage out(size(matrix), QImage::Format_Grayscale8);
    draw(matrix, out.bits(), out.bytesPerLine());
    return out;
}

/** @p image as the bytes of a PNG file. */
inline QByteArray png(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

} // namespace BarcodeImage
