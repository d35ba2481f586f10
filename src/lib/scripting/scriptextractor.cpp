/*
 * Turns a JSON description into an extractor that selects document nodes by MIME type and filters
 * and hands them to a script function. load() fills the private data and builds the full script
 * path; canHandle() and extract() then only read it. The filters serve twice: in canHandle() they
 * decide whether a node is accepted, and in extract() those that look beyond the current node
 * supply the trigger nodes, one script run for each. The script itself is run by the script
 * engine, which extract() fetches from the engine passed in.
 */
#include "scripting/scriptextractor.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractorengine.h"
#include "engine/extractorresult.h"
#include "engine/logging.h"
#include "scripting/extractorscriptengine.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

using namespace Tavimo;

namespace Tavimo {
class ScriptExtractorPrivate
{
public:
    QString name;
    QString mimeType;
    QString fileName;
    QString scriptFileName;
    QString scriptFunction;
    std::vector<ExtractorFilter> filters;
    int index = -1;
};
} // namespace Tavimo

namespace {
// Descriptions come from folders anyone may drop files into; their script must
// stay inside the description's own folder.
bool scriptPathStaysInFolder(const QString &script)
{
    // A leading colon is Qt's resource prefix, so such a path would not be relative to the
    // description's folder either.
    if (QDir::isAbsolutePath(script) || script.startsWith(u':') || script.startsWith(u'/')
        || script.startsWith(u'\\')) {
        return false;
    }
    // Whole path parts are compared, so "lib/../../x.js" is refused while "a..b/x.js" passes. A
    // backslash is refused in every part because it separates folders on Windows, where it could
    // hide a ".." inside what looks like one part.
    const auto parts = QStringView(script).split(u'/');
    for (const auto &part : parts) {
        if (part == u".." || part.contains(u'\\')) {
            return false;
        }
    }
    return true;
}
} // namespace

ScriptExtractor::ScriptExtractor()
    : d(std::make_unique<ScriptExtractorPrivate>())
{ }

ScriptExtractor::~ScriptExtractor() = default;

QString ScriptExtractor::name() const
{
    return d->name;
}

bool ScriptExtractor::canHandle(const ExtractorDocumentNode &node) const
{
    if (node.mimeType() != d->mimeType) {
        return false;
    }
    // Without filters the MIME type alone decides; with filters, one match is enough.
    if (d->filters.empty()) {
        return true;
    }
    return std::any_of(
        d->filters.begin(), d->filters.end(), [&node](const auto &filter) { return filter.matches(node); });
}

// Filters of scope Current have done their work in canHandle() and give no triggers. With three
// trigger nodes the script runs three times on the same node, and the results are joined in
// trigger order. Without any trigger it runs once, with the node standing in as its own trigger.
ExtractorResult ScriptExtractor::extract(const ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    auto *scriptEngine = engine->scriptEngine();
    std::vector<ExtractorDocumentNode> triggerNodes;
    for (const auto &filter : d->filters) {
        if (filter.scope() != ExtractorFilter::Current) {
            filter.allMatches(node, triggerNodes);
        }
    }
    if (triggerNodes.empty()) {
        return scriptEngine->execute(this, node, node);
    }

    ExtractorResult result;
    for (const auto &trigger : triggerNodes) {
        result.append(scriptEngine->execute(this, node, trigger));
    }
    return result;
}

// Fields are assigned as they are read, so after a false return the object can hold a mix of new
// and earlier values. An empty "script" is accepted and leaves the script path empty, which also
// skips the existence check.
bool ScriptExtractor::load(const QJsonObject &obj, const QString &fileName, int index)
{
    d->fileName = fileName;
    d->index = index;
    d->mimeType = obj.value(QLatin1String("mimeType")).toString();

    const auto filters = obj.value(QLatin1String("filter")).toArray();
    d->filters.clear();
    d->filters.reserve(filters.size());
    for (const auto &filterValue : filters) {
        ExtractorFilter filter;
        if (!filter.load(filterValue.toObject())) {
            qCDebug(logCategory) << "invalid filter expression:" << fileName;
            return false;
        }
        d->filters.push_back(std::move(filter));
    }

    const auto script = obj.value(QLatin1String("script")).toString();
    d->scriptFileName.clear();
    if (!script.isEmpty()) {
        if (!scriptPathStaysInFolder(script)) {
            qCWarning(logCategory) << "Script path leaves the extractor folder:" << script << fileName;
            return false;
        }
        d->scriptFileName = QFileInfo(fileName).absolutePath() + u'/' + script;
    }
    if (!d->scriptFileName.isEmpty() && !QFile::exists(d->scriptFileName)) {
        qCWarning(logCategory) << "Script file not found:" << d->scriptFileName;
        return false;
    }

    // The default applies when "function" is absent or not a string.
    d->scriptFunction = obj.value(QLatin1String("function")).toString(QStringLiteral("main"));
    d->name = QFileInfo(fileName).baseName();
    // The index keeps the extractors of one file apart: entry 2 of "foo.json" is named "foo:2",
    // while a file describing a single extractor gives plain "foo".
    if (index >= 0) {
        d->name += u':' + QString::number(index);
    }
    // Stricter than canHandle(): a loaded description needs at least one filter and a MIME type,
    // although an object filled through the setters works without filters.
    return !d->filters.empty() && !d->mimeType.isEmpty();
}

QJsonObject ScriptExtractor::toJson() const
{
    QJsonObject obj;
    obj.insert(QLatin1String("mimeType"), d->mimeType);

    const QFileInfo metaFi(d->fileName);
    const QFileInfo scriptFi(d->scriptFileName);
    // Canonical folders are compared, so two spellings of one folder, such as through a symbolic
    // link, count as equal and the bare file name is written.
    if (metaFi.canonicalPath() == scriptFi.canonicalPath()) {
        obj.insert(QLatin1String("script"), scriptFi.fileName());
    } else {
        obj.insert(QLatin1String("script"), d->scriptFileName);
    }
    obj.insert(QLatin1String("function"), d->scriptFunction);

    QJsonArray filters;
    for (const auto &filter : d->filters) {
        filters.push_back(filter.toJson());
    }
    obj.insert(QLatin1String("filter"), filters);
    return obj;
}

QString ScriptExtractor::mimeType() const
{
    return d->mimeType;
}

void ScriptExtractor::setMimeType(const QString &mimeType)
{
    d->mimeType = mimeType;
}

QString ScriptExtractor::scriptFileName() const
{
    return d->scriptFileName;
}

void ScriptExtractor::setScriptFileName(const QString &scriptFileName)
{
    d->scriptFileName = scriptFileName;
}

QString ScriptExtractor::scriptFunction() const
{
    return d->scriptFunction;
}

void ScriptExtractor::setScriptFunction(const QString &func)
{
    d->scriptFunction = func;
}

QString ScriptExtractor::fileName() const
{
    return d->fileName;
}

// The reference stays valid as long as the object lives, but its elements are replaced by load()
// and setFilters().
const std::vector<ExtractorFilter> &ScriptExtractor::filters() const
{
    return d->filters;
}

void ScriptExtractor::setFilters(const std::vector<ExtractorFilter> &filters)
{
    d->filters = filters;
}

void ScriptExtractor::setFilters(std::vector<ExtractorFilter> &&filters)
{
    d->filters = std::move(filters);
}
