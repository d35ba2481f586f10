// One page's content stream inside an otherwise valid PDF file, so that every
// input reaches the page rendering instead of failing at the file structure.
#include "pdfwalk.h"

#include <QList>

namespace {
// Builds a complete PDF in memory around the input and hands it to the shared document walk. The
// fixed objects supply catalog, page and resources, the input becomes the body of the page's
// content stream, and the cross-reference table is computed from the offsets noted while writing.
// Object numbers come from list positions, so the references inside the fixed text depend on the
// order of that list.
QByteArray stream(const QByteArray &dict, const QByteArray &data)
{
    // Length counts the data alone, not the line break added before endstream: for the three bytes
    // "q Q" it is 3.
    return "<< " + dict + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Resources for the operators worth reaching: a font, raster images with and
// without masks, a stencil mask, a form, a graphics state; and a link annotation.
const QList<QByteArray> &fixedObjects()
{
    // Entry i is written as object i + 1, so the page's "/Contents 4 0 R" means index 3. Inserting
    // or moving an entry shifts the numbers, and every reference in the text has to follow. The
    // list is built once and shared by all inputs.
    static const QList<QByteArray> objects = [] {
        // Sample sizes must match the image dictionaries: 8 x 8 pixels of one byte make 64 bytes,
        // 4 x 4 pixels of three bytes make 48.
        QByteArray gray(8 * 8, '\x80');
        QByteArray rgb(4 * 4 * 3, '\x20');
        return QList<QByteArray> {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /CropBox [10 10 585 832] /Contents 4 0 R "
            "/Annots [11 0 R] /Resources << /Font << /F1 5 0 R >> /XObject << /Im1 6 0 R /Im2 7 0 R /Im3 8 0 R "
            "/Im4 9 0 R /Fm1 10 0 R >> /ExtGState << /GS1 12 0 R >> >> >>",
            {}, // the content stream
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
            stream(
                "/Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceGray /BitsPerComponent 8", gray),
            stream("/Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
                   "/SMask 6 0 R",
                rgb),
            stream("/Type /XObject /Subtype /Image /Width 8 /Height 8 /ImageMask true", QByteArray(8, '\x55')),
            stream(
                "/Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace [/Indexed /DeviceRGB 1 <000000FFFFFF>] "
                "/BitsPerComponent 1 /Mask 8 0 R",
                QByteArray(4, '\x90')),
            stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /XObject << /Im1 6 0 R >> >>",
                "0 0 0 rg 0 0 10 50 re f q 20 0 0 20 30 30 cm /Im1 Do Q"),
            "<< /Type /Annot /Subtype /Link /Rect [100 700 300 720] /A << /S /URI /URI (https://example.org/) >> >>",
            "<< /Type /ExtGState /LW 2 /CA 1 >>",
        };
    }();
    return objects;
}

QByteArray makePdf(const QByteArray &content)
{
    // A copy, so that filling in the content below leaves the shared list unchanged.
    auto objects = fixedObjects();
    // Fills the empty slot for object 4, the one the page names as its contents.
    objects[3] = stream({}, content);
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Noted before the object is appended, so the offset points at its number. The first is 9,
        // the length of the header line.
        offsets.push_back(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const auto xref = out.size();
    // The table also counts the free entry 0, so twelve objects give "0 13"; Size in the trailer
    // follows the same rule.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const auto offset : offsets) {
        // Each entry must be exactly 20 bytes: ten digits of offset plus ten characters here,
        // including the space before the line break. Offset 9 becomes "0000000009 00000 n ".
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    // startxref takes the position noted before the table was written, which is how a reader finds
    // it from the end of the file.
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    walkPdfDocument(makePdf(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size))));
    return 0;
}
