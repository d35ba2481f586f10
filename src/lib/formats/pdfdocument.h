#pragma once

#include "tavimo_export.h"

#include "formats/pdfpage.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace Tavimo {

class PdfDocumentPrivate;

/** A PDF document held in memory, read-only. */
class TAVIMO_EXPORT PdfDocument : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(QVariantList pages READ pagesVariant CONSTANT)
    Q_PROPERTY(QDateTime creationTime READ creationTime CONSTANT)
    Q_PROPERTY(QDateTime modificationTime READ modificationTime CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString producer READ producer CONSTANT)
    Q_PROPERTY(QString creator READ creator CONSTANT)
    Q_PROPERTY(QString author READ author CONSTANT)

public:
    ~PdfDocument() override;

    /** Null when the data is no readable PDF document (malformed, or
     *  encrypted with a password); the caller owns the result when no
     *  @p parent is given. @p data is read in place, not copied. */
    static PdfDocument *fromData(const QByteArray &data, QObject *parent = nullptr);
    /** Whether @p data starts like a PDF file. */
    static bool maybePdf(const QByteArray &data);

    /** The text of all pages, in order. */
    QString text() const;
    int pageCount() const;
    /** A null page when @p index is out of range. */
    PdfPage page(int index) const;
    QVariantList pagesVariant() const;

    /** In bytes. */
    int fileSize() const;

    /** Null when not given. */
    QString title() const;
    QString producer() const;
    QString creator() const;
    QString author() const;
    /** Invalid when not given or not readable. */
    QDateTime creationTime() const;
    QDateTime modificationTime() const;

private:
    explicit PdfDocument(QObject *parent);
    QString infoString(const char *key) const;
    QDateTime infoDateTime(const char *key) const;

    std::unique_ptr<PdfDocumentPrivate> d;
};

} // namespace Tavimo
