#pragma once

#include "tavimo_export.h"

#include <QJsonValue>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

namespace Tavimo {
class AbstractExtractor;
class ExtractorDocumentNode;
class ScriptExtractor;

/** A handle to the process-wide collection of extractors: the built-in ones and
 *  every script extractor found in the extractor folders. The collection is
 *  loaded by the first handle and lives until the process exits. */
class TAVIMO_EXPORT ExtractorRepository
{
public:
    ExtractorRepository();
    ExtractorRepository(ExtractorRepository &&) noexcept;
    ~ExtractorRepository();
    ExtractorRepository(const ExtractorRepository &) = delete;
    ExtractorRepository &operator=(const ExtractorRepository &) = delete;

    /** All extractors, sorted by name. Pointers into it stay valid while this
     *  handle lives, reloads included; other handles see a reload at their next call. */
    const std::vector<std::unique_ptr<AbstractExtractor>> &extractors() const;

    /** Adds the extractors that handle @p node to @p extractors, a list kept
     *  ordered by object identity and free of duplicates. */
    void extractorsForNode(const ExtractorDocumentNode &node, std::vector<const AbstractExtractor *> &extractors) const;

    /** The extractor of exactly that name, or null. */
    const AbstractExtractor *extractorByName(QStringView name) const;

    /** Folders searched before the standard ones; a change takes effect at the next reload(). */
    QStringList additionalSearchPaths() const;
    void setAdditionalSearchPaths(const QStringList &searchPaths);

    /** Loads every extractor again. Engines extracting meanwhile keep the
     *  extractors they have and see the new ones at their next lookup. */
    void reload();

    /** The content of @p extractor's description file, with @p extractor's own
     *  state in place of the description it was loaded from. */
    QJsonValue extractorToJson(const ScriptExtractor *extractor) const;

private:
    class Data;
    class Snapshot;
    const Snapshot &snapshot() const;

    Data *d;
    // Every generation this handle has handed out extractors of, newest last:
    // a nested extraction may look up again while outer extractors still run.
    mutable std::vector<std::shared_ptr<const Snapshot>> m_snapshots;
    mutable quint64 m_generation = 0;
};
} // namespace Tavimo
