#pragma once

#include "platformexport.h"

#include "letrova/headers.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace Letrova {

class Message;

/** One MIME part: its headers, its sub-parts or its body. Owns everything below it. */
class TAVIMO_PLATFORM_EXPORT Content
{
public:
    Content();
    explicit Content(Content *parent);
    virtual ~Content();
    Content(const Content &) = delete;
    Content &operator=(const Content &) = delete;

    /** Takes the raw part, head and body split at the first empty line (LF line ends). */
    void setContent(const QByteArray &data);
    QByteArray head() const;
    QByteArray body() const;
    /** Reads headers and structure from the raw part given to setContent(). */
    void parse();

    /** The headers in order of appearance. */
    QList<const Headers::Base *> headers() const;
    /** The first header named @p name (ignoring case); null when there is none. */
    const Headers::Base *headerByType(QByteArrayView name) const;
    /** These never create a header: null when the part has none. */
    const Headers::ContentType *contentType() const;
    const Headers::ContentDisposition *contentDisposition() const;
    const Headers::Date *date() const;
    const Headers::ContentID *contentID() const;

    /** The sub-parts of a multipart; empty for any other part. */
    QList<Content *> contents() const;
    /** Whether the body is a whole message of its own (message/rfc822). */
    bool bodyIsMessage() const;
    /** That message; null unless bodyIsMessage(). */
    Message *bodyAsMessage() const;

    /** The body with its transfer encoding undone. */
    QByteArray decodedContent() const;
    /** The decoded body converted from its charset; UTF-8 where none is named. */
    QString decodedText() const;

    /** The enclosing part; null for the top level. */
    Content *parent() const;
    Content *topLevel() const;
    bool isTopLevel() const;

private:
    friend class ContentBuilder;
    Content *m_parent = nullptr;
    QByteArray m_head;
    QByteArray m_body;
    std::vector<std::unique_ptr<Headers::Base>> m_headers;
    std::vector<std::unique_ptr<Content>> m_contents;
    std::unique_ptr<Message> m_message;
    QByteArray m_decoded;
};

/** Converts CRLF line ends to LF; lone CRs are kept. */
TAVIMO_PLATFORM_EXPORT QByteArray CRLFtoLF(const QByteArray &data);

} // namespace Letrova
