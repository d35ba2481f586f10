#include "engine/extractorrepository.h"
#include "engine/abstractextractor.h"
#include "engine/extractordocumentnode.h"
#include "engine/logging.h"
#include "scripting/activitypubextractor.h"
#include "scripting/genericboardingpassextractor.h"
#include "scripting/scriptextractor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>

static void initTavimoResources()
{
    // Registered again here: a static build may not run the generated initialiser.
    Q_INIT_RESOURCE(tavimo_extractors);
}

using namespace Tavimo;

// One generation of extractors, from one scan of the folders; never changed
// after loading, so any number of threads may read it.
class ExtractorRepository::Snapshot
{
public:
    explicit Snapshot(const QStringList &additionalSearchPaths);
    void addBuiltInExtractors();
    void loadFolder(const QString &path);
    void loadFile(const QFileInfo &fi);
    void addExtractor(std::unique_ptr<AbstractExtractor> &&extractor);

    std::vector<std::unique_ptr<AbstractExtractor>> extractors;
};

class ExtractorRepository::Data
{
public:
    Data();

    // Guards current, the generation counter's writes and additionalSearchPaths.
    QMutex mutex;
    std::shared_ptr<const Snapshot> current;
    QStringList additionalSearchPaths;
    // One reload at a time, so that the last paths set are the ones loaded.
    QMutex reloadMutex;
};

namespace {
// Counts reloads of the one process-wide repository data. Kept outside it so
// that the compiler sees a plain object rather than one reached through a pointer.
std::atomic<quint64> s_generation = 0;

const QLatin1StringView resourceFolder(":/org.halvex.orvel/tavimo/extractors");

bool nameLess(const std::unique_ptr<AbstractExtractor> &extractor, QStringView name)
{
    return QStringView(extractor->name()).compare(name, Qt::CaseSensitive) < 0;
}
} // namespace

ExtractorRepository::Data::Data()
{
    initTavimoResources();
    current = std::make_shared<const Snapshot>(QStringList());
}

ExtractorRepository::Snapshot::Snapshot(const QStringList &additionalSearchPaths)
{
    addBuiltInExtractors();

    for (const auto &path : additionalSearchPaths) {
        loadFolder(path);
    }
    const auto dataLocations = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    for (const auto &location : dataLocations) {
        loadFolder(location + QLatin1String("/tavimo/extractors"));
    }
    loadFolder(resourceFolder);
}

void ExtractorRepository::Snapshot::addBuiltInExtractors()
{
    // The built-in extractors are added here, before any description is read,
    // so that their names always win.
    addExtractor(std::make_unique<ActivityPubExtractor>());
    addExtractor(std::make_unique<GenericBoardingPassExtractor>());
}

void ExtractorRepository::Snapshot::loadFolder(const QString &path)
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

void ExtractorRepository::Snapshot::loadFile(const QFileInfo &fi)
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

void ExtractorRepository::Snapshot::addExtractor(std::unique_ptr<AbstractExtractor> &&extractor)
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
    , m_snapshots(std::move(other.m_snapshots))
    , m_generation(other.m_generation)
{ }

ExtractorRepository::~ExtractorRepository() = default;

const ExtractorRepository::Snapshot &ExtractorRepository::snapshot() const
{
    // The lock only when a reload happened since this handle last looked.
    if (m_snapshots.empty() || s_generation.load(std::memory_order_acquire) != m_generation) {
        const QMutexLocker lock(&d->mutex);
        m_snapshots.push_back(d->current);
        m_generation = s_generation.load(std::memory_order_relaxed);
    }
    return *m_snapshots.back();
}

const std::vector<std::unique_ptr<AbstractExtractor>> &ExtractorRepository::extractors() const
{
    return snapshot().extractors;
}

void ExtractorRepository::extractorsForNode(
    const ExtractorDocumentNode &node, std::vector<const AbstractExtractor *> &extractors) const
{
    if (node.isNull()) {
        return;
    }
    for (const auto &extractor : snapshot().extractors) {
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
    const auto &all = snapshot().extractors;
    const auto it = std::lower_bound(all.begin(), all.end(), name, nameLess);
    if (it != all.end() && (*it)->name() == name) {
        return it->get();
    }
    return nullptr;
}

QStringList ExtractorRepository::additionalSearchPaths() const
{
    const QMutexLocker lock(&d->mutex);
    return d->additionalSearchPaths;
}

void ExtractorRepository::setAdditionalSearchPaths(const QStringList &searchPaths)
{
    const QMutexLocker lock(&d->mutex);
    d->additionalSearchPaths = searchPaths;
}

void ExtractorRepository::reload()
{
    // Loaded outside the data lock: lookups go on with the previous generation
    // meanwhile. That one is freed when the last handle holding it goes.
    const QMutexLocker reloadLock(&d->reloadMutex);
    auto fresh = std::make_shared<const Snapshot>(additionalSearchPaths());
    std::shared_ptr<const Snapshot> previous;
    {
        const QMutexLocker lock(&d->mutex);
        previous = std::exchange(d->current, std::move(fresh));
        s_generation.fetch_add(1, std::memory_order_release);
    }
}

QJsonValue ExtractorRepository::extractorToJson(const ScriptExtractor *extractor) const
{
    if (!extractor) {
        return {};
    }
    QJsonArray array;
    bool found = false;
    for (const auto &it : snapshot().extractors) {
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
