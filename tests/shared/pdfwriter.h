#pragma once

// Small PDF files written by the tests themselves.

#include <QByteArray>
#include <QList>
#include <QSize>

namespace PdfWriter {

// One page: its content stream and extra entries of its page dictionary.
struct PageSpec
{
    QByteArray content;
    QByteArray extra = {};
};

inline QByteArray stream(const QByteArray &dict, const QByteArray &data)
{
    return "<< " + dict + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// A PDF file of @p objects, numbered from 1 with object 1 the catalog, and a
// correct cross-reference table; @p trailerExtra goes into the trailer.
inline QByteArray document(const QList<QByteArray> &objects, const QByteArray &trailerExtra = {})
{
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const auto xref = out.size();
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const auto offset : offsets) {
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R" + trailerExtra
        + " >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// A PDF file with a correct cross-reference table. Objects: 1 catalog,
// 2 page tree, 3 Helvetica, 4.. @p extraObjects, then each page and its
// content, then the document information when given.
inline QByteArray makePdf(const QList<PageSpec> &pages, const QByteArray &info = {},
    const QList<QByteArray> &extraObjects = {}, const QByteArray &trailerExtra = {}, int pageCount = -1)
{
    QList<QByteArray> objects;
    const int firstPage = 4 + int(extraObjects.size());
    QByteArray kids;
    for (int i = 0; i < pages.size(); ++i) {
        kids += QByteArray::number(firstPage + 2 * i) + " 0 R ";
    }
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count "
        + QByteArray::number(pageCount < 0 ? pages.size() : pageCount) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    objects += extraObjects;
    for (int i = 0; i < pages.size(); ++i) {
        const auto &page = pages[i];
        QByteArray dict = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents "
            + QByteArray::number(firstPage + 2 * i + 1)
            + " 0 R /Resources << /Font << /F1 3 0 R >> /XObject << /Im1 4 0 R /Im2 5 0 R >> >> " + page.extra + " >>";
        objects.push_back(dict);
        objects.push_back(stream({}, page.content));
    }
    QByteArray trailer = trailerExtra;
    if (!info.isEmpty()) {
        objects.push_back(info);
        trailer += " /Info " + QByteArray::number(objects.size()) + " 0 R";
    }
    return document(objects, trailer);
}

inline QByteArray textAt(int x, int y, const QByteArray &text)
{
    return "BT /F1 12 Tf " + QByteArray::number(x) + " " + QByteArray::number(y) + " Td (" + text + ") Tj ET\n";
}

// Image objects 4 and 5 of the fixtures.
inline QByteArray grayImage(int w, int h, int bits = 8, const QByteArray &extra = {})
{
    return stream("/Type /XObject /Subtype /Image /Width " + QByteArray::number(w) + " /Height " + QByteArray::number(h)
            + " /ColorSpace /DeviceGray /BitsPerComponent " + QByteArray::number(bits) + " " + extra,
        QByteArray(((w * bits + 7) / 8) * h, '\x80'));
}

// An 8-bit grey image object of @p pixels, one byte each, row by row.
inline QByteArray grayImage(QSize size, const QByteArray &pixels)
{
    return stream("/Type /XObject /Subtype /Image /Width " + QByteArray::number(size.width()) + " /Height "
            + QByteArray::number(size.height()) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
        pixels);
}

inline QByteArray drawImage(const QByteArray &name, double w, double h, double x = 50, double y = 50)
{
    return "q " + QByteArray::number(w) + " 0 0 " + QByteArray::number(h) + " " + QByteArray::number(x) + " "
        + QByteArray::number(y) + " cm /" + name + " Do Q\n";
}

} // namespace PdfWriter
