#include "engine/extractorengine.h"
#include "engine/abstractextractor.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorrepository.h"
#include "engine/extractorresult.h"
#include "engine/logging.h"
#include "formats/barcodedecoder.h"
#include "scripting/extractorscriptengine.h"

#include <QJsonObject>

using namespace Tavimo;

namespace Tavimo {
class ExtractorEnginePrivate
{
public:
    void repositoryExtractorsForNode(
        const ExtractorDocumentNode &node, std::vector<const AbstractExtractor *> &extractors) const;
    void runExtractors(ExtractorDocumentNode &node) const;

    // Destroyed bottom up: the decoder, the factory, then the nodes, which
    // destroyPrivate() has already released while the factory still existed.
    ExtractorEngine *q = nullptr;
    std::vector<const AbstractExtractor *> additionalExtractors;
    ExtractorDocumentNode rootNode;
    ExtractorDocumentNode contextNode;
    ExtractorDocumentNodeFactory factory;
    ExtractorRepository repository;
    BarcodeDecoder barcodeDecoder;
    // Destroyed first: its watchdog thread stops before anything else goes.
    mutable std::unique_ptr<ExtractorScriptEngine> scriptEngine;
    ExtractorEngine::Hints hints;
    // Nesting of processNode() calls, nested extraction from scripts included.
    mutable int processingDepth = 0;
};
} // namespace Tavimo

// The library's own extractors join the caller's here, as a set ordered by
// object identity.
void ExtractorEnginePrivate::repositoryExtractorsForNode(
    const ExtractorDocumentNode &node, std::vector<const AbstractExtractor *> &extractors) const
{
    repository.extractorsForNode(node, extractors);
}

void ExtractorEnginePrivate::runExtractors(ExtractorDocumentNode &node) const
{
    auto extractors = additionalExtractors;
    repositoryExtractorsForNode(node, extractors);

    ExtractorResult combined;
    QString usedExtractor;
    for (const auto *extractor : extractors) {
        auto result = extractor->extract(node, q);
        if (!result.isEmpty()) {
            combined.append(std::move(result));
            usedExtractor = extractor->name();
        }
    }
    if (!combined.isEmpty()) {
        node.setResult(std::move(combined));
        node.setUsedExtractor(usedExtractor);
    }
}

namespace {
// Real documents nest about ten levels deep (a mail, its attachment, a page, an
// image, a barcode); a crafted one could nest until the stack runs out.
constexpr int MaximumProcessingDepth = 64;

void applyContextDate(ExtractorDocumentNode &node)
{
    const auto contextDate = node.contextDateTime();
    if (!contextDate.isValid()) {
        return;
    }
    const auto contextDateText = contextDate.toString(Qt::ISODate);
    auto results = node.jsonLdResult();
    for (auto it = results.begin(); it != results.end(); ++it) {
        auto obj = (*it).toObject();
        if (!obj.contains(QLatin1String("modifiedTime"))) {
            obj.insert(QLatin1String("modifiedTime"), contextDateText);
        }
        *it = obj;
    }
    node.setResult(ExtractorResult(results));
}

void destroyPrivate(std::unique_ptr<ExtractorEnginePrivate> &d)
{
    if (!d) {
        return;
    }
    // The nodes go first, while everything their processors may need still exists.
    d->rootNode = {};
    d->contextNode = {};
    d.reset();
}
} // namespace

ExtractorEngine::ExtractorEngine()
    : d(std::make_unique<ExtractorEnginePrivate>())
{
    d->q = this;
}

ExtractorEngine::ExtractorEngine(ExtractorEngine &&other) noexcept
    : d(std::move(other.d))
{
    // Processors and extractors are handed the engine; it is this one now.
    if (d) {
        d->q = this;
    }
}

ExtractorEngine &ExtractorEngine::operator=(ExtractorEngine &&other) noexcept
{
    if (this != &other) {
        destroyPrivate(d);
        d = std::move(other.d);
        if (d) {
            d->q = this;
        }
    }
    return *this;
}

ExtractorEngine::~ExtractorEngine()
{
    destroyPrivate(d);
}

ExtractorEngine::Hints ExtractorEngine::hints() const
{
    return d->hints;
}

void ExtractorEngine::setHints(Hints hints)
{
    d->hints = hints;
}

void ExtractorEngine::clear()
{
    d->rootNode = {};
    d->contextNode = {};
}

void ExtractorEngine::setData(const QByteArray &data, QStringView fileName, QStringView mimeType)
{
    d->rootNode = d->factory.createNode(data, fileName, mimeType);
}

void ExtractorEngine::setContent(const QVariant &data, QStringView mimeType)
{
    d->rootNode = d->factory.createNode(data, mimeType);
}

void ExtractorEngine::setContext(const QVariant &data, QStringView mimeType)
{
    d->contextNode = d->factory.createNode(data, mimeType);
}

void ExtractorEngine::setContextDate(const QDateTime &dt)
{
    d->contextNode.setContextDateTime(dt);
}

void ExtractorEngine::setAdditionalExtractors(std::vector<const AbstractExtractor *> &&extractors)
{
    d->additionalExtractors = std::move(extractors);
}

void ExtractorEngine::setUseSeparateProcess(bool separateProcess)
{
    d->factory.setUseSeparateProcess(separateProcess);
}

QJsonArray ExtractorEngine::extract()
{
    // The context is never processed itself; it only lends the root its date
    // and location and is seen by filters looking upwards.
    d->rootNode.setParent(d->contextNode);
    processNode(d->rootNode);
    return d->rootNode.jsonLdResult();
}

QString ExtractorEngine::usedCustomExtractor() const
{
    return d->rootNode.usedExtractor();
}

const ExtractorDocumentNodeFactory *ExtractorEngine::documentNodeFactory() const
{
    return &d->factory;
}

const BarcodeDecoder *ExtractorEngine::barcodeDecoder() const
{
    return &d->barcodeDecoder;
}

const ExtractorRepository *ExtractorEngine::extractorRepository() const
{
    return &d->repository;
}

ExtractorScriptEngine *ExtractorEngine::scriptEngine() const
{
    if (!d->scriptEngine) {
        d->scriptEngine = std::make_unique<ExtractorScriptEngine>();
    }
    d->scriptEngine->setEngine(this);
    return d->scriptEngine.get();
}

ExtractorDocumentNode ExtractorEngine::rootDocumentNode() const
{
    return d->rootNode;
}

void ExtractorEngine::processNode(ExtractorDocumentNode &node) const
{
    if (node.isNull()) {
        return;
    }
    if (d->processingDepth >= MaximumProcessingDepth) {
        qCDebug(Tavimo::logCategory) << "Document nested too deeply, not processed:" << node.mimeType();
        return;
    }
    struct DepthGuard
    {
        int &depth;
        ~DepthGuard() { --depth; }
    } depthGuard { ++d->processingDepth };

    const auto *processor = node.processor();
    processor->expandChildren(node, this);
    // A copy of the child list: extractors and processors may append to the node.
    const auto children = node.childNodes();
    for (auto child : children) {
        processNode(child);
    }
    processor->mergeChildResults(node);
    processor->beforeExtractors(node, this);
    d->runExtractors(node);
    processor->afterExtractors(node, this);
    applyContextDate(node);
}
