/*
 * Answers questions about headers whose values were already worked out while the message was
 * parsed. The typed classes mostly return fields that ContentBuilder fills in as a friend, so an
 * object built by hand has only its name and text. Comparisons of names and types ignore case.
 */
#include "letrova/headers.h"

using namespace Letrova::Headers;

Base::Base(const QByteArray &type, const QString &text)
    : m_type(type)
    , m_text(text)
{ }

Base::~Base() = default;

QByteArray Base::type() const
{
    return m_type;
}

bool Base::is(QByteArrayView name) const
{
    return QByteArrayView(m_type).compare(name, Qt::CaseInsensitive) == 0;
}

QString Base::asUnicodeString() const
{
    return m_text;
}

// Lower case comes from the stored parts, not from this call; if no type was parsed the result is
// just "/".
QByteArray ContentType::mimeType() const
{
    return m_mediaType + '/' + m_subType;
}

bool ContentType::isMediatype(QByteArrayView mediaType) const
{
    return QByteArrayView(m_mediaType).compare(mediaType, Qt::CaseInsensitive) == 0;
}

bool ContentType::isSubtype(QByteArrayView subType) const
{
    return QByteArrayView(m_subType).compare(subType, Qt::CaseInsensitive) == 0;
}

bool ContentType::isMultipart() const
{
    return isMediatype("multipart");
}

bool ContentType::isText() const
{
    return isMediatype("text");
}

bool ContentType::isPlainText() const
{
    return isText() && isSubtype("plain");
}

bool ContentType::isHTMLText() const
{
    return isText() && isSubtype("html");
}

// The keys are stored in lower case, so the requested key is lowered before the lookup: "Charset"
// finds "charset".
QString ContentType::parameter(QByteArrayView key) const
{
    return m_parameters.value(key.toByteArray().toLower());
}

QString ContentType::name() const
{
    return parameter("name");
}

QString ContentDisposition::filename() const
{
    return m_fileName;
}

QDateTime Date::dateTime() const
{
    return m_dateTime;
}

QByteArray ContentID::identifier() const
{
    auto id = asUnicodeString().trimmed().toUtf8();
    // Brackets are removed only as a pair: "<a@b>" has 5 characters and yields the 3 from index 1,
    // "a@b", while an identifier with one bracket is returned as it is.
    if (id.startsWith('<') && id.endsWith('>') && id.size() >= 2) {
        id = id.mid(1, id.size() - 2);
    }
    return id;
}
