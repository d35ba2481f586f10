/*
 * Unpacks a bundle of wallet passes into one child node per pass and extracts nothing from the
 * bundle itself. The node owns the bundle parsed from its data, marked by the wrapper type around
 * the pointer, and has to keep it until the children are made, as their data is read through it.
 */
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "engine/ownedptr.h"
#include "processors/builtinprocessor_p.h"
#include "processors/pkpassdocumentprocessor_p.h"
#include "processors/pkpassesdocumentprocessor_p.h"

#include <walmora/passes.h>

using namespace Tavimo;

using OwnedPasses = Internal::OwnedPtr<Walmora::Passes>;
Q_DECLARE_METATYPE(OwnedPasses)

namespace {
[[maybe_unused]] const bool s_provided
    = Internal::provideProcessor<PkPassesDocumentProcessor>(u"application/vnd.apple.pkpasses");

const Walmora::Passes *passesOf(const ExtractorDocumentNode &node)
{
    const auto content = node.content();
    if (content.metaType() == QMetaType::fromType<OwnedPasses>()) {
        return content.value<OwnedPasses>().get();
    }
    // A plain pointer is a bundle that the node only borrows.
    if (content.metaType() == QMetaType::fromType<Walmora::Passes *>()) {
        return content.value<Walmora::Passes *>();
    }
    return nullptr;
}
} // namespace

bool PkPassesDocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView fileName) const
{
    // The counterpart of the test in PkPassDocumentProcessor, so that the content of a ZIP file
    // speaks for just one of the two.
    if (encodedData.startsWith(QByteArrayView("PK\x03\x04", 4))
        && PkPassDocumentProcessor::namesPassEntry(encodedData)) {
        return true;
    }
    return fileName.endsWith(QLatin1String(".pkpasses"), Qt::CaseInsensitive);
}

ExtractorDocumentNode PkPassesDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    const auto passes = Walmora::Passes::fromData(encodedData);
    if (!passes) {
        return {};
    }
    ExtractorDocumentNode node;
    node.setContent(QVariant::fromValue(OwnedPasses(passes)));
    return node;
}

void PkPassesDocumentProcessor::expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    const auto passes = passesOf(node);
    if (!passes) {
        return;
    }
    for (const auto &entry : passes->entries()) {
        // No type is passed along with the data of the entry.
        node.appendChild(engine->documentNodeFactory()->createNode(passes->passData(entry)));
    }
}

void PkPassesDocumentProcessor::releaseNode(ExtractorDocumentNode &node) const
{
    const auto content = node.content();
    if (content.metaType() == QMetaType::fromType<OwnedPasses>()) {
        // Only an owned bundle is deleted, and the content is cleared so that no dangling pointer
        // stays in the node.
        delete content.value<OwnedPasses>().get();
        node.setContent({});
    }
}
