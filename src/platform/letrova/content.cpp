// GLib's headers use "signals" as a member name, so they come before any Qt header.
#include <gmime/gmime.h>

#include "letrova/content.h"
#include "letrova/gmimeinit_p.h"
#include "letrova/message.h"

using namespace Letrova;

namespace Letrova {

/** Copies what GMime parsed into the part tree, so no GMime object outlives parsing. */
class ContentBuilder
{
public:
    // Fills the content with the message's headers and then with its top-level part. The depth
    // counts nesting across both multiparts and attached messages.
    static void fillMessage(Content *content, GMimeMessage *message, int depth);

private:
    static void fillObject(Content *content, GMimeObject *object, int depth);
    static void addHeaders(Content *content, GMimeObject *object);
};
} // namespace Letrova

namespace {
// Deeper structures are no real e-mail; their inner parts are left out so
// that nothing recurses without bound.
constexpr int maximumDepth = 32;

QString fromUtf8(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Keeps the sender's UTC offset instead of converting to local time. GLib gives the offset in
// microseconds, so +02:00 arrives as 7200000000 and becomes 7200 seconds.
QDateTime toDateTime(GDateTime *dt)
{
    if (!dt) {
        return {};
    }
    const auto secs = g_date_time_to_unix(dt);
    const auto offset = static_cast<int>(g_date_time_get_utc_offset(dt) / G_TIME_SPAN_SECOND);
    return QDateTime::fromSecsSinceEpoch(secs, Qt::OffsetFromUTC, offset);
}

// Finds the first header of that name and casts it. The search stops there even if the cast fails,
// so the result depends on addHeaders() having created the matching subclass for the name.
template<typename T>
T *typed(const std::vector<std::unique_ptr<Headers::Base>> &headers, QByteArrayView name)
{
    for (const auto &h : headers) {
        if (h->is(name)) {
            return dynamic_cast<T *>(h.get());
        }
    }
    return nullptr;
}
} // namespace

// Appends the object's headers in their order, which is what makes "first header of that name"
// meaningful later. The class created for a name must agree with the one its accessor in Content
// casts to; a new typed header needs a branch here as well.
void ContentBuilder::addHeaders(Content *content, GMimeObject *object)
{
    auto list = g_mime_object_get_header_list(object);
    const auto count = list ? g_mime_header_list_get_count(list) : 0;
    for (int i = 0; i < count; ++i) {
        auto header = g_mime_header_list_get_header_at(list, i);
        const QByteArray name(g_mime_header_get_name(header));
        const auto text = fromUtf8(g_mime_header_get_value(header)).trimmed();
        const auto is = [&name](const char *n) { return name.compare(n, Qt::CaseInsensitive) == 0; };
        if (is("Content-Type")) {
            auto h = std::make_unique<Headers::ContentType>(name, text);
            if (auto ct = g_mime_object_get_content_type(object)) {
                // Type, subtype and parameter names are stored in lower case;
                // ContentType::parameter() lowers its key to match, and mimeType() joins the
                // stored parts as they are.
                h->m_mediaType = QByteArray(g_mime_content_type_get_media_type(ct)).toLower();
                h->m_subType = QByteArray(g_mime_content_type_get_media_subtype(ct)).toLower();
                auto params = g_mime_content_type_get_parameters(ct);
                const auto paramCount = params ? g_mime_param_list_length(params) : 0;
                for (int p = 0; p < paramCount; ++p) {
                    auto param = g_mime_param_list_get_parameter_at(params, p);
                    h->m_parameters.insert(
                        QByteArray(g_mime_param_get_name(param)).toLower(), fromUtf8(g_mime_param_get_value(param)));
                }
            }
            content->m_headers.push_back(std::move(h));
        } else if (is("Content-Disposition")) {
            auto h = std::make_unique<Headers::ContentDisposition>(name, text);
            if (auto cd = g_mime_object_get_content_disposition(object)) {
                h->m_fileName = fromUtf8(g_mime_content_disposition_get_parameter(cd, "filename"));
            }
            content->m_headers.push_back(std::move(h));
        } else if (is("Date")) {
            auto h = std::make_unique<Headers::Date>(name, text);
            auto dt = g_mime_utils_header_decode_date(g_mime_header_get_value(header));
            h->m_dateTime = toDateTime(dt);
            // The decoded date is a new reference owned here, so it is released once its value has
            // been copied. An unreadable date stays an invalid QDateTime, while the header itself
            // is still listed.
            if (dt) {
                g_date_time_unref(dt);
            }
            content->m_headers.push_back(std::move(h));
        } else if (is("Content-ID")) {
            content->m_headers.push_back(std::make_unique<Headers::ContentID>(name, text));
        } else {
            content->m_headers.push_back(std::make_unique<Headers::Base>(name, text));
        }
    }
}

void ContentBuilder::fillMessage(Content *content, GMimeMessage *message, int depth)
{
    addHeaders(content, GMIME_OBJECT(message));
    // The message's own Content-* headers live on its top-level part.
    if (auto part = g_mime_message_get_mime_part(message)) {
        fillObject(content, part, depth);
    }
}

// Copies one MIME object and recurses by its kind: a multipart fills the sub-parts, an attached
// message fills m_message, and a leaf fills the decoded bytes. Just one of the three is filled.
void ContentBuilder::fillObject(Content *content, GMimeObject *object, int depth)
{
    addHeaders(content, object);
    // Headers are added before this check, so a part at depth 32 still shows its type and name but
    // has neither children nor decoded bytes.
    if (depth >= maximumDepth) {
        return;
    }
    if (GMIME_IS_MULTIPART(object)) {
        auto multipart = GMIME_MULTIPART(object);
        const auto count = g_mime_multipart_get_count(multipart);
        for (int i = 0; i < count; ++i) {
            // The sub-part gets its parent at construction and is filled before it is moved into
            // the list; moving the pointer does not move the object, so parent pointers set
            // further down stay valid.
            auto sub = std::make_unique<Content>(content);
            fillObject(sub.get(), g_mime_multipart_get_part(multipart, i), depth + 1);
            content->m_contents.push_back(std::move(sub));
        }
    } else if (GMIME_IS_MESSAGE_PART(object)) {
        if (auto message = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object))) {
            content->m_message = std::make_unique<Message>(content);
            // An attached message costs one level like a multipart child, so messages nested in
            // messages reach the same limit.
            fillMessage(content->m_message.get(), message, depth + 1);
        }
    } else if (GMIME_IS_PART(object)) {
        auto wrapper = g_mime_part_get_content(GMIME_PART(object));
        if (!wrapper) {
            return;
        }
        auto out = g_mime_stream_mem_new();
        // Writing the wrapper to a stream undoes the transfer encoding, such as base64; the
        // charset is left for decodedText().
        g_mime_data_wrapper_write_to_stream(wrapper, out);
        auto bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out));
        if (bytes) {
            // The byte array belongs to the memory stream, so it has to be copied before the
            // stream is released below.
            content->m_decoded
                = QByteArray(reinterpret_cast<const char *>(bytes->data), static_cast<qsizetype>(bytes->len));
        }
        g_object_unref(out);
    }
}

Content::Content() = default;

Content::Content(Content *parent)
    : m_parent(parent)
{ }

Content::~Content() = default;

// Resets everything an earlier parse() produced, then splits the raw text without interpreting it.
// Pointers handed out before, such as those from headers() or contents(), dangle after this call.
void Content::setContent(const QByteArray &data)
{
    m_headers.clear();
    m_contents.clear();
    m_message.reset();
    m_decoded.clear();
    // A leading empty line means there are no headers; searching for two line feeds would miss it
    // and take body text for the head.
    if (data.startsWith('\n')) {
        m_head.clear();
        m_body = data.mid(1);
        return;
    }
    const auto split = data.indexOf("\n\n");
    if (split < 0) {
        m_head = data;
        m_body.clear();
        return;
    }
    // The head keeps its final line feed and the empty line is dropped. "A: 1\n\nhi" splits at 4,
    // giving the head "A: 1\n" and the body "hi".
    m_head = data.left(split + 1);
    m_body = data.mid(split + 2);
}

QByteArray Content::head() const
{
    return m_head;
}

QByteArray Content::body() const
{
    return m_body;
}

// Rebuilds the raw text, lets GMime parse it and copies the result into this object. Headers and
// sub-parts are appended to what is there, so each call should follow a fresh setContent(). If
// GMime returns no message, nothing is added.
void Content::parse()
{
    ensureGMimeInitialised();
    // Puts back the line feed that setContent() removed between head and body. It also guarantees
    // that the text holds at least one line feed, which the search for the end of a separator line
    // relies on.
    QByteArray data = m_head + '\n' + m_body;
    // An mbox separator line is no header; the message starts after it.
    if (data.startsWith("From ")) {
        const auto eol = data.indexOf('\n');
        data = data.mid(eol + 1);
    }

    auto stream = g_mime_stream_mem_new_with_buffer(data.constData(), static_cast<size_t>(data.size()));
    auto parser = g_mime_parser_new_with_stream(stream);
    // The parser holds its own reference to the stream, so ours can go at once; the buffer in data
    // outlives both.
    g_object_unref(stream);
    auto message = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    if (!message) {
        return;
    }
    ContentBuilder::fillMessage(this, message, 0);
    g_object_unref(message);
}

// The pointers stay owned by this part and are valid until setContent() or destruction.
QList<const Headers::Base *> Content::headers() const
{
    QList<const Headers::Base *> list;
    list.reserve(static_cast<qsizetype>(m_headers.size()));
    for (const auto &h : m_headers) {
        list.push_back(h.get());
    }
    return list;
}

const Headers::Base *Content::headerByType(QByteArrayView name) const
{
    return typed<Headers::Base>(m_headers, name);
}

const Headers::ContentType *Content::contentType() const
{
    return typed<Headers::ContentType>(m_headers, "Content-Type");
}

const Headers::ContentDisposition *Content::contentDisposition() const
{
    return typed<Headers::ContentDisposition>(m_headers, "Content-Disposition");
}

const Headers::Date *Content::date() const
{
    return typed<Headers::Date>(m_headers, "Date");
}

const Headers::ContentID *Content::contentID() const
{
    return typed<Headers::ContentID>(m_headers, "Content-ID");
}

QList<Content *> Content::contents() const
{
    QList<Content *> list;
    list.reserve(static_cast<qsizetype>(m_contents.size()));
    for (const auto &c : m_contents) {
        list.push_back(c.get());
    }
    return list;
}

bool Content::bodyIsMessage() const
{
    return m_message != nullptr;
}

Message *Content::bodyAsMessage() const
{
    return m_message.get();
}

QByteArray Content::decodedContent() const
{
    return m_decoded;
}

// Converts the decoded bytes to text on each call, using the charset parameter of the Content-Type
// header. US-ASCII takes the UTF-8 path because it is a subset of it.
QString Content::decodedText() const
{
    const auto ct = contentType();
    const auto charset = ct ? ct->parameter("charset").toLatin1() : QByteArray();
    if (charset.isEmpty() || charset.compare("utf-8", Qt::CaseInsensitive) == 0
        || charset.compare("us-ascii", Qt::CaseInsensitive) == 0) {
        return QString::fromUtf8(m_decoded);
    }
    ensureGMimeInitialised();
    gsize written = 0;
    GError *error = nullptr;
    // "?" stands in for characters that cannot be represented in the target. The length is taken
    // from written, so text holding NUL characters is not cut short.
    auto converted = g_convert_with_fallback(
        m_decoded.constData(), m_decoded.size(), "UTF-8", charset.constData(), "?", nullptr, &written, &error);
    if (!converted) {
        g_clear_error(&error);
        // An unknown charset: the bytes are still more useful as UTF-8 than not at all.
        return QString::fromUtf8(m_decoded);
    }
    const auto text = QString::fromUtf8(converted, static_cast<qsizetype>(written));
    g_free(converted);
    return text;
}

Content *Content::parent() const
{
    return m_parent;
}

// Climbs the parent links to the root. An attached message has the part that holds it as parent,
// so the climb goes on through it to the outermost message.
Content *Content::topLevel() const
{
    // The cast only lets the walk start at this object and return it non-const when it has no
    // parent.
    auto c = const_cast<Content *>(this);
    while (c->m_parent) {
        c = c->m_parent;
    }
    return c;
}

bool Content::isTopLevel() const
{
    return !m_parent;
}

// Drops a CR only when an LF follows directly: "a\r\nb\rc" becomes "a\nb\rc". setContent()
// recognises only LF line ends, so CRLF data has to pass through here first.
QByteArray Letrova::CRLFtoLF(const QByteArray &data)
{
    QByteArray out;
    out.reserve(data.size());
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') {
            continue;
        }
        out.push_back(data[i]);
    }
    return out;
}
