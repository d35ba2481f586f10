#include "formats/htmldocument.h"

#include "engine/logging.h"
#include "formats/libxmlerrorsilencer_p.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <limits>

using namespace Tavimo;

namespace {
// Recover from broken markup silently and never touch the network.
constexpr int ParserOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NOBLANKS
    | HTML_PARSE_NONET | HTML_PARSE_COMPACT;
static_assert(ParserOptions == 0x10961);

void initOnce()
{
    // libxml2 wants its global state set up before the first parse, and
    // elements travel in variants by name to scripts.
    [[maybe_unused]] static const bool done = [] {
        xmlInitParser();
        qRegisterMetaType<HtmlElement>();
        return true;
    }();
}
} // namespace

HtmlDocument::HtmlDocument(_xmlDoc *doc, const QByteArray &rawData, QObject *parent)
    : QObject(parent)
    , m_doc(doc)
    , m_rawData(rawData)
{ }

HtmlDocument::~HtmlDocument()
{
    xmlFreeDoc(m_doc);
}

HtmlDocument *HtmlDocument::fromData(const QByteArray &data, QObject *parent)
{
    initOnce();
    // The parser counts bytes in an int.
    if (data.size() > std::numeric_limits<int>::max()) {
        qCDebug(logCategory) << "HTML document too large to parse:" << data.size();
        return nullptr;
    }
    const LibXmlErrorSilencer silencer;
    auto doc = htmlReadMemory(data.constData(), static_cast<int>(data.size()), nullptr, "utf-8", ParserOptions);
    if (!doc) {
        qCDebug(logCategory) << "Failed to parse HTML document of size" << data.size();
        return nullptr;
    }
    return new HtmlDocument(doc, data, parent);
}

HtmlDocument *HtmlDocument::fromString(const QString &data, QObject *parent)
{
    return fromData(data.toUtf8(), parent);
}

HtmlElement HtmlDocument::root() const
{
    return HtmlElement(xmlDocGetRootElement(m_doc));
}

QString HtmlDocument::rawData() const
{
    return QString::fromUtf8(m_rawData);
}

QVariant HtmlDocument::eval(const QString &xpath) const
{
    return root().eval(xpath);
}
