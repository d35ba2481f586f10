#pragma once

#include "platformexport.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

namespace Letrova {
class ContentBuilder;

namespace Headers {

/** One header line of a content part: its name and its decoded text. */
class TAVIMO_PLATFORM_EXPORT Base
{
public:
    Base(const QByteArray &type, const QString &text);
    virtual ~Base();

    /** The header name as written, e.g. "Subject". */
    QByteArray type() const;
    /** Whether this header is named @p name, ignoring case. */
    bool is(QByteArrayView name) const;
    /** The value with encoded words decoded and folding undone. */
    QString asUnicodeString() const;

private:
    QByteArray m_type;
    QString m_text;
};

/** Content-Type: media type, subtype and parameters. */
class TAVIMO_PLATFORM_EXPORT ContentType : public Base
{
public:
    using Base::Base;

    /** Lower-case "type/subtype". */
    QByteArray mimeType() const;
    bool isMediatype(QByteArrayView mediaType) const;
    bool isSubtype(QByteArrayView subType) const;
    bool isMultipart() const;
    bool isText() const;
    bool isPlainText() const;
    bool isHTMLText() const;
    /** The parameter @p key (case-insensitive), decoded; empty when absent. */
    QString parameter(QByteArrayView key) const;
    /** The "name" parameter. */
    QString name() const;

private:
    friend class Letrova::ContentBuilder;
    QByteArray m_mediaType;
    QByteArray m_subType;
    QHash<QByteArray, QString> m_parameters;
};

/** Content-Disposition: only its file name matters here. */
class TAVIMO_PLATFORM_EXPORT ContentDisposition : public Base
{
public:
    using Base::Base;
    QString filename() const;

private:
    friend class Letrova::ContentBuilder;
    QString m_fileName;
};

/** Date: the time the message was written. */
class TAVIMO_PLATFORM_EXPORT Date : public Base
{
public:
    using Base::Base;
    /** Invalid when the header could not be read as a date. */
    QDateTime dateTime() const;

private:
    friend class Letrova::ContentBuilder;
    QDateTime m_dateTime;
};

/** Content-ID: the identifier other parts refer to with "cid:". */
class TAVIMO_PLATFORM_EXPORT ContentID : public Base
{
public:
    using Base::Base;
    /** The identifier without angle brackets. */
    QByteArray identifier() const;
};

} // namespace Headers
} // namespace Letrova
