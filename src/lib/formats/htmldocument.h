#pragma once

#include "tavimo_export.h"

#include "formats/htmlelement.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>

struct _xmlDoc;

namespace Tavimo {

/** A parsed HTML page, read-only.
 *  Malformed markup is repaired while parsing; the elements handed out point
 *  into this document and must not be used after it is destroyed. */
class TAVIMO_EXPORT HtmlDocument : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Tavimo::HtmlElement root READ root)
    Q_PROPERTY(QString rawData READ rawData CONSTANT)

public:
    ~HtmlDocument() override;

    /** Parses UTF-8 encoded HTML. Null when nothing could be parsed at all;
     *  the caller owns the result when no @p parent is given. */
    static HtmlDocument *fromData(const QByteArray &data, QObject *parent = nullptr);
    /** As fromData, with @p data encoded as UTF-8. */
    static HtmlDocument *fromString(const QString &data, QObject *parent = nullptr);

    /** The root element, null when the page has none. */
    HtmlElement root() const;
    /** The bytes the document was parsed from, decoded as UTF-8. */
    QString rawData() const;

    /** Evaluates @p xpath from the root element, see HtmlElement::eval. */
    Q_INVOKABLE QVariant eval(const QString &xpath) const;

private:
    HtmlDocument(_xmlDoc *doc, const QByteArray &rawData, QObject *parent);

    _xmlDoc *m_doc;
    QByteArray m_rawData;
};

} // namespace Tavimo
