#include "engine/extractorrepository.h"
#include "engine/abstractextractor.h"
#include "engine/extractordocumentnode.h"
#include "engine/logging.h"
#include "scripting/scriptextractor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <functional>

static void initTavimoResources()
{
    // Registered again here: a static build may not run the generated initialiser.
    Q_INIT_RESOURCE(tavimo_extractors);
}

using namespace Tavimo;

class ExtractorRepository::Data
{
public:
    Data();
    void load();
    void addBuiltInExtractors();
    void loadFolder(const QString &path);
    void loadFile(const QFileInfo &fi);
    void addExtractor(std::unique_ptr<AbstractExtractor> &&extractor);

    std::vector<std::unique_ptr<AbstractExtractor>> extractors;
    QStringList additionalSearchPaths;
};

namespace {
const QLatin1StringView resourceFolder(":/org.halvex.orvel/tavimo/extractors");

bool nameLess(const std::unique_ptr<AbstractExtractor> &extractor, QStringView name)
{
    return QStringView(extractor->name()).compare(name, Qt::CaseSensitive) < 0;
}
} // namespace

ExtractorRepository::Data::Data()
{
    initTavimoResources();
    load();
}

void ExtractorRepository::Data::load()
{
    addBuiltInExtractors();

    for (const auto &path : std::as_const(additionalSearchPaths)) {
        loadFolder(path);
    }
    const auto dataLocations = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const auto &location : dataLocations) {
        loadFolder(location + QLatin1String("/tavimo/extractors"));
    }
    loadFolder(resourceFolder);
}

void ExtractorRepository::Data::addBuiltInExtractors()
{
    // The built-in extractors are added here, before any description is read,
    // so that their names always win.
}

void ExtractorRepository::Data::loadFolder(const QString &path)
{
    // Sorted so that two descriptions of one name resolve the same way on every file system.
    const QDir dir(path);
    const auto files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const auto &fi : files) {
        if (fi.fileName().endsWith(QLatin1String(".json"), Qt::CaseSensitive)) {
            loadFile(fi);
        }
    }
}

void ExtractorRepository::Data::loadFile(const QFileInfo &fi)
{
    QFile file(fi.filePath());
    if (!file.open(QFile::ReadOnly)) {
        return;
    }
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(logCategory) << "Extractor loading error:" << fi.filePath() << error.errorString();
        return;
    }

    const auto canonicalPath = fi.canonicalFilePath();
    const auto loadOne = [this, &canonicalPath](const QJsonObject &obj, int index) {
        auto extractor = std::make_unique<ScriptExtractor>();
        if (extractor->load(obj, canonicalPath, index)) {
            addExtractor(std::move(extractor));
        } else {
            qCWarning(logCategory) << "failed to load extractor:" << canonicalPath;
        }
    };

    if (doc.isObject()) {
        loadOne(doc.object(), -1);
    } else if (doc.isArray()) {
        const auto array = doc.array();
        for (qsizetype i = 0; i < array.size(); ++i) {
            loadOne(array.at(i).toObject(), array.size() == 1 ? -1 : int(i));
        }
    } else {
        qCWarning(logCategory) << "Invalid extractor meta-data:" << fi.filePath();
    }
}

void ExtractorRepository::Data::addExtractor(std::unique_ptr<AbstractExtractor> &&extractor)
{
    const auto name = extractor->name();
    const auto it = std::lower_bound(extractors.begin(), extractors.end(), name, nameLess);
    if (it != extractors.end() && (*it)->name() == name) {
        return;
    }
    extractors.insert(it, std::move(extractor));
}

ExtractorRepository::ExtractorRepository()
{
    static Data data;
    d = &data;
}

ExtractorRepository::ExtractorRepository(ExtractorRepository &&other) noexcept
    : d(other.d)
{ }

ExtractorRepository::~ExtractorRepository() = default;

const std::vector<std::unique_ptr<AbstractExtractor>> &ExtractorRepository::extractors() const
{
    return d->extractors;
}

void ExtractorRepository::extractorsForNode(
    const ExtractorDocumentNode &node, std::vector<const AbstractExtractor *> &extractors) const
{
    if (node.isNull()) {
        return;
    }
    for (const auto &extractor : d->extractors) {
        if (!extractor->canHandle(node)) {
            continue;
        }
        const auto *ptr = extractor.get();
        const auto it
            = std::lower_bound(extractors.begin(), extractors.end(), ptr, std::less<const AbstractExtractor *>());
        if (it == extractors.end() || *it != ptr) {
            extractors.insert(it, ptr);
        }
    }
}

const AbstractExtractor *ExtractorRepository::extractorByName(QStringView name) const
{
    const auto it = std::lower_bound(d->extractors.begin(), d->extractors.end(), name, nameLess);
    if (it != d->extractors.end() && (*it)->name() == name) {
        return it->get();
    }
    return nullptr;
}

QStringList ExtractorRepository::additionalSearchPaths() const
{
    return d->additionalSearchPaths;
}

void ExtractorRepository::setAdditionalSearchPaths(const QStringList &searchPaths)
{
    d->additionalSearchPaths = searchPaths;
}

void ExtractorRepository::reload()
{
    while (!d->extractors.empty()) {
        d->extractors.pop_back();
    }
    d->load();
}

QJsonValue ExtractorRepository::extractorToJson(const ScriptExtractor *extractor) const
{
    if (!extractor) {
        return {};
    }
    QJsonArray array;
    bool found = false;
    for (const auto &it : d->extractors) {
        const auto *script = dynamic_cast<const ScriptExtractor *>(it.get());
        if (!script || script->fileName() != extractor->fileName()) {
            continue;
        }
        if (script->name() == extractor->name()) {
            array.push_back(extractor->toJson());
            found = true;
        } else {
            array.push_back(script->toJson());
        }
    }
    if (!found) {
        array.push_back(extractor->toJson());
    }
    if (array.size() == 1) {
        return array.at(0);
    }
    return array;
}
