#pragma once

#include "bundorentry.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

class BundorFile;

/** A directory of an archive: its children by name, in the order they were added. */
class TAVIMO_PLATFORM_EXPORT BundorDirectory : public BundorEntry
{
public:
    BundorDirectory(const QString &name, const QDateTime &date);
    ~BundorDirectory() override;

    bool isDirectory() const override;

    /** The names of the direct children. */
    QStringList entries() const;
    /** The child of that name, or the entry at that relative path ("a/b" is b in
     *  subdirectory a); null when absent. */
    const BundorEntry *entry(QStringView path) const;
    /** As entry(), for files only. */
    const BundorFile *file(QStringView path) const;

    /** Adds @p entry unless a child of its name exists; false (and @p entry dropped) then. */
    bool addEntry(std::unique_ptr<BundorEntry> entry);
    /** The subdirectory @p name, made when absent; null when a file holds that name. */
    BundorDirectory *subdirectory(const QString &name);

private:
    const BundorEntry *child(QStringView name) const;

    std::vector<std::unique_ptr<BundorEntry>> m_children;
    QHash<QString, size_t> m_index;
};
