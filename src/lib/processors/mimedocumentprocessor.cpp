/*
 * Turns e-mail messages into a tree of document nodes, each part converted to text, HTML, a nested
 * message or plain bytes. A node decoded from raw data owns its message until releaseNode()
 * deletes it, while a node made from a pointer, including one for a nested message, only borrows.
 * The variant's type records which of the two applies. Borrowed pointers reach into the owning
 * message, so the node holding it must be released last. Filters test the headers of a part and of
 * its ancestors.
 */
#include "processors/mimedocumentprocessor_p.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "engine/extractorfilter.h"
#include "engine/ownedptr.h"
#include "processors/builtinprocessor_p.h"

#include <letrova/message.h>

using namespace Tavimo;

using OwnedContent = Internal::OwnedPtr<const Letrova::Content>;
// A metatype separate from the bare pointer is what lets contentPart() and releaseNode() tell an
// owned message from a borrowed one.
Q_DECLARE_METATYPE(OwnedContent)

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<MimeDocumentProcessor>(u"message/rfc822");

// Bytes above 0x7F fail these ranges whether char is signed or not, so binary data soon ends the
// scan in acceptsData().
bool isHeaderNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Compares exact metatypes, so content must be stored as one of these two types; a variant holding
// a Letrova::Message pointer would give null.
const Letrova::Content *contentPart(const ExtractorDocumentNode &node)
{
    const auto content = node.content();
    if (content.metaType() == QMetaType::fromType<OwnedContent>()) {
        return content.value<OwnedContent>().get();
    }
    if (content.metaType() == QMetaType::fromType<const Letrova::Content *>()) {
        return content.value<const Letrova::Content *>();
    }
    return nullptr;
}

// Climbs from the part towards the root and takes the nearest Date header, as most parts of a
// message have none themselves. Invalid when no ancestor has one.
QDateTime dateOf(const Letrova::Content *part)
{
    for (; part; part = part->parent()) {
        if (const auto date = part->date()) {
            return date->dateTime();
        }
    }
    return {};
}

// The name in Content-Type wins; the file name in Content-Disposition is consulted only when that
// is missing or empty.
QString partName(const Letrova::Content *part)
{
    const auto ct = part->contentType();
    auto name = ct ? ct->name() : QString();
    if (name.isEmpty()) {
        if (const auto cd = part->contentDisposition()) {
            name = cd->filename();
        }
    }
    return name;
}

ExtractorDocumentNode appendPartNode(
    const Letrova::Content *part, ExtractorDocumentNode &parent, const ExtractorEngine *engine)
{
    const auto factory = engine->documentNodeFactory();
    const auto name = partName(part);
    const auto ct = part->contentType();
    ExtractorDocumentNode node;
    // Plain text with a name is taken for an attached file and falls through to the last branch,
    // where the name can help to recognise it. HTML is treated as HTML with or without a name.
    if (ct && ct->isPlainText() && name.isEmpty()) {
        node = factory->createNode(QVariant(part->decodedText()), u"text/plain");
    } else if (ct && ct->isHTMLText()) {
        node = factory->createNode(QVariant(part->decodedText()), u"text/html");
    } else if (!ct && (part->isTopLevel() || dynamic_cast<const Letrova::Message *>(part))) {
        // A missing Content-Type means plain text by the MIME standard; this is applied to whole
        // messages only, and other untyped parts are left to recognition by content.
        node = factory->createNode(QVariant(part->decodedText()), u"text/plain");
    } else if (part->bodyIsMessage()) {
        // The message is cast to a Content pointer and only borrowed; it remains part of the
        // message around it.
        node = factory->createNode(
            QVariant::fromValue<const Letrova::Content *>(part->bodyAsMessage()), u"message/rfc822");
    } else {
        node = factory->createNode(part->decodedContent(), name);
    }
    parent.appendChild(node);
    return node;
}

void expandPart(const Letrova::Content *part, ExtractorDocumentNode &parent, const ExtractorEngine *engine)
{
    const auto ct = part->contentType();
    const auto contents = part->contents();
    if (!ct || contents.isEmpty()) {
        appendPartNode(part, parent, engine);
        return;
    }

    // In an HTML mail with two inline images, the HTML part becomes a child of the parent and both
    // images become children of the HTML node. Anything not shaped like this is handled by the
    // loop below.
    if (ct->isMultipart() && ct->isSubtype("related") && ct->parameter("type") == QLatin1String("text/html")
        && contents.size() >= 2) {
        const auto firstType = contents.front()->contentType();
        if (firstType && firstType->isHTMLText()) {
            auto html = appendPartNode(contents.front(), parent, engine);
            for (auto it = std::next(contents.begin()); it != contents.end(); ++it) {
                auto child = appendPartNode(*it, html, engine);
                if (const auto cid = (*it)->contentID()) {
                    // The content ID is what HTML uses to refer to an inline part, so it serves as
                    // location. It is set after the node was appended, which relies on node copies
                    // sharing their data.
                    child.setLocation(cid->identifier());
                }
            }
            return;
        }
    }

    for (const auto sub : contents) {
        // A nested message stays one node and is expanded on its own later, so its parts are not
        // mixed with those of the outer message.
        if (sub->bodyIsMessage()) {
            appendPartNode(sub, parent, engine);
        } else {
            // Nested multiparts are flattened: their leaves all belong to this message.
            expandPart(sub, parent, engine);
        }
    }
}
} // namespace

bool MimeDocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView fileName) const
{
    // "Subject: Hello" is accepted because the scan stops at the colon, "Hello world" is not
    // because it stops at the space. The "From " line that opens an mbox file has no colon there
    // and needs the test below.
    const auto end = std::find_if_not(encodedData.begin(), encodedData.end(), isHeaderNameCharacter);
    if (end != encodedData.end() && *end == ':') {
        return true;
    }
    return encodedData.startsWith("From ") || fileName.endsWith(QLatin1String(".eml"), Qt::CaseInsensitive)
        || fileName.endsWith(QLatin1String(".mbox"), Qt::CaseInsensitive);
}

ExtractorDocumentNode MimeDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    auto message = std::make_unique<Letrova::Message>();
    message->setContent(Letrova::CRLFtoLF(encodedData));
    // Head and body are already split before parse(), so input lacking either is dropped without a
    // full parse, and the unique_ptr frees the message.
    if (message->head().isEmpty() || message->body().isEmpty()) {
        return {};
    }
    message->parse();

    ExtractorDocumentNode node;
    if (const auto date = message->date()) {
        node.setContextDateTime(date->dateTime());
    }
    // Ownership passes to the node only here, in the last step; OwnedContent does not delete by
    // itself, so releaseNode() must do it.
    node.setContent(QVariant::fromValue(OwnedContent(message.release())));
    return node;
}

ExtractorDocumentNode MimeDocumentProcessor::nodeFromContent(const QVariant &decodedData) const
{
    const Letrova::Content *part = nullptr;
    // Callers may hold any of four pointer types; all are reduced to the const Content pointer
    // that contentPart() looks for.
    if (decodedData.canConvert<const Letrova::Content *>()) {
        part = decodedData.value<const Letrova::Content *>();
    } else if (decodedData.canConvert<Letrova::Content *>()) {
        part = decodedData.value<Letrova::Content *>();
    } else if (decodedData.canConvert<const Letrova::Message *>()) {
        part = decodedData.value<const Letrova::Message *>();
    } else if (decodedData.canConvert<Letrova::Message *>()) {
        part = decodedData.value<Letrova::Message *>();
    }
    if (!part) {
        return {};
    }
    ExtractorDocumentNode node;
    node.setContent(QVariant::fromValue(part));
    node.setContextDateTime(dateOf(part));
    return node;
}

void MimeDocumentProcessor::expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    if (const auto part = contentPart(node)) {
        expandPart(part, node, engine);
    }
}

bool MimeDocumentProcessor::matchesFilter(const ExtractorFilter &filter, const ExtractorDocumentNode &node) const
{
    const auto name = filter.fieldName().toUtf8();
    // Starts at the part itself and goes outwards, so a filter on a sender also matches a part
    // nested inside that sender's message.
    for (auto part = contentPart(node); part; part = part->parent()) {
        for (const auto header : part->headers()) {
            if (header->is(name) && filter.matches(header->asUnicodeString())) {
                return true;
            }
        }
    }
    return false;
}

void MimeDocumentProcessor::releaseNode(ExtractorDocumentNode &node) const
{
    const auto content = node.content();
    if (content.metaType() == QMetaType::fromType<OwnedContent>()) {
        delete content.value<OwnedContent>().get();
        // Clearing the content keeps the node from holding a dangling pointer, and makes a second
        // call do nothing.
        node.setContent({});
    }
}
