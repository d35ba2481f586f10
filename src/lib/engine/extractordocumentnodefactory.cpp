/*
 * Builds document nodes from raw bytes or decoded content and gives each its MIME type and
 * processor. Bytes pass a size check, then go to the separate extractor if that is enabled, else
 * to the processor of the named type or to a probe over the registered ones, fallback kinds last.
 * Decoded content is looked up by its named type alone. The registry is shared by the whole
 * process, so a processor has to be registered before the documents that need it.
 */
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/logging.h"
#include "engine/mimetypesniffer_p.h"
#include "engine/processorregistry_p.h"

using namespace Tavimo;
using Tavimo::Internal::ProcessorRegistry;

namespace Tavimo {
class ExtractorDocumentNodeFactoryPrivate
{
public:
    ProcessorRegistry *registry = nullptr;
    // Null unless setUseSeparateProcess() has set it.
    const ExtractorDocumentProcessor *separateProcessProcessor = nullptr;
};
} // namespace Tavimo

namespace {
// Smaller data holds no document, larger data is not read, wherever in the tree it occurs.
constexpr qsizetype MinimumDocumentSize = 5;

// Decodes with the entry's processor; the node carries the entry's type and processor.
ExtractorDocumentNode nodeFromEntry(const ProcessorRegistry::Entry &entry, const QByteArray &data)
{
    auto node = entry.processor->nodeFromData(data);
    // Filters compare MIME types by exact string, so the node gets the registered type and not an
    // alias the caller passed.
    node.setMimeType(entry.mimeType);
    node.setProcessor(entry.processor);
    return node;
}
} // namespace

ExtractorDocumentNodeFactory::ExtractorDocumentNodeFactory()
    : d(std::make_unique<ExtractorDocumentNodeFactoryPrivate>())
{
    d->registry = ProcessorRegistry::instance();
}

ExtractorDocumentNodeFactory::~ExtractorDocumentNodeFactory() = default;

ExtractorDocumentNode ExtractorDocumentNodeFactory::createNode(
    const QByteArray &data, QStringView fileName, QStringView mimeType) const
{
    // Both limits are inclusive: 4 bytes give a null node, 5 and 10,000,000 are read, 10,000,001
    // are not.
    if (data.size() < MinimumDocumentSize || data.size() > MaximumDocumentSize) {
        return {};
    }

    // This comes before the type lookup, so a document accepted here is taken even when the caller
    // named a MIME type.
    if (d->separateProcessProcessor && d->separateProcessProcessor->acceptsData(data, fileName)) {
        auto node = d->separateProcessProcessor->nodeFromData(data);
        if (node.mimeType().isEmpty()) {
            node.setMimeType(QStringLiteral("internal/external-process"));
        }
        // The engine uses the processor of a non-null node without checking it, so a node must not
        // leave here without one.
        node.setProcessor(d->separateProcessProcessor);
        return node;
    }

    // A named type is binding: if no processor has it, the result is a null node and detection is
    // not tried.
    if (!mimeType.isEmpty()) {
        const auto resolved = d->registry->resolveAlias(mimeType);
        if (const auto entry = d->registry->find(resolved)) {
            return nodeFromEntry(*entry, data);
        }
        qCDebug(Tavimo::logCategory) << "No document processor found for mimetype" << mimeType;
        return {};
    }

    // The specific kinds may also be chosen by the detected type; the general
    // fallback kinds only by recognising their data.
    const auto detected = d->registry->resolveAlias(Internal::MimeTypeSniffer::detectMimeType(data, fileName));
    const auto probe
        = [&](const std::vector<ProcessorRegistry::Entry> &entries, bool byDetectedType) -> ExtractorDocumentNode {
        for (const auto &entry : entries) {
            // List order decides: an earlier entry that accepts the data is tried before the
            // detected one. The detected entry is decoded without asking acceptsData().
            const bool isDetected = byDetectedType && !detected.isEmpty() && detected == entry.mimeType;
            if (!isDetected && !entry.processor->acceptsData(data, fileName)) {
                continue;
            }
            auto node = nodeFromEntry(entry, data);
            // Null content means the decoding failed, so the next entry gets its chance.
            if (!node.content().isNull()) {
                return node;
            }
        }
        return {};
    };
    auto node = probe(d->registry->canonicalProcessors(), true);
    if (node.isNull()) {
        node = probe(d->registry->fallbackProcessors(), false);
    }
    return node;
}

ExtractorDocumentNode ExtractorDocumentNodeFactory::createNode(const QVariant &decodedData, QStringView mimeType) const
{
    const auto resolved = d->registry->resolveAlias(mimeType);
    const auto entry = d->registry->find(resolved);
    if (!entry) {
        qCDebug(Tavimo::logCategory) << "No document processor found for mimetype" << mimeType;
        return {};
    }
    auto node = entry->processor->nodeFromContent(decodedData);
    node.setMimeType(entry->mimeType);
    node.setProcessor(entry->processor);
    return node;
}

void ExtractorDocumentNodeFactory::registerProcessor(std::unique_ptr<ExtractorDocumentProcessor> &&processor,
    QStringView mimeType, std::initializer_list<QStringView> aliases)
{
    Internal::MimeTypeSniffer::noteRegisteredTypes(mimeType, aliases);
    d->registry->registerProcessor(std::move(processor), mimeType, std::vector<QStringView>(aliases), {});
}

void ExtractorDocumentNodeFactory::setUseSeparateProcess(bool separateProcess)
{
    d->separateProcessProcessor = separateProcess ? ProcessorRegistry::separateProcessProcessor() : nullptr;
    // The pointer is null in this case, so createNode() goes on decoding in this process.
    if (separateProcess && !d->separateProcessProcessor) {
        qCDebug(Tavimo::logCategory) << "No separate extractor process available";
    }
}
