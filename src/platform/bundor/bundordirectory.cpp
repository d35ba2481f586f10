/*
 * Keeps the children of an archive directory in a vector that owns them and sets their order, with
 * a hash from name to position for lookup. Both change together in addEntry, and children are
 * never removed or moved, so a stored position stays right.
 */
#include "bundordirectory.h"
#include "bundorfile.h"

BundorDirectory::BundorDirectory(const QString &name, const QDateTime &date)
    : BundorEntry(name, date)
{ }

BundorDirectory::~BundorDirectory() = default;

bool BundorDirectory::isDirectory() const
{
    return true;
}

QStringList BundorDirectory::entries() const
{
    QStringList names;
    names.reserve(qsizetype(m_children.size()));
    for (const auto &c : m_children) {
        names.push_back(c->name());
    }
    return names;
}

const BundorEntry *BundorDirectory::child(QStringView name) const
{
    const auto it = m_index.constFind(name.toString());
    return it == m_index.constEnd() ? nullptr : m_children[it.value()].get();
}

// Walks one segment at a time: "a/b" finds a here, then b inside a. A segment that follows a file,
// as in "file/x", gives null, and so does "a//b".
const BundorEntry *BundorDirectory::entry(QStringView path) const
{
    const BundorEntry *current = this;
    for (const auto segment : path.tokenize(u'/')) {
        const auto dir = dynamic_cast<const BundorDirectory *>(current);
        if (!dir) {
            return nullptr;
        }
        // Empty segments (leading, doubled or trailing "/") name nothing.
        current = segment.isEmpty() ? nullptr : dir->child(segment);
        if (!current) {
            return nullptr;
        }
    }
    return current == this ? nullptr : current;
}

const BundorFile *BundorDirectory::file(QStringView path) const
{
    return dynamic_cast<const BundorFile *>(entry(path));
}

bool BundorDirectory::addEntry(std::unique_ptr<BundorEntry> entry)
{
    if (!entry || m_index.contains(entry->name())) {
        return false;
    }
    // The size before push_back is the position the new child will get.
    m_index.insert(entry->name(), m_children.size());
    m_children.push_back(std::move(entry));
    return true;
}

BundorDirectory *BundorDirectory::subdirectory(const QString &name)
{
    const auto it = m_index.constFind(name);
    if (it != m_index.constEnd()) {
        return dynamic_cast<BundorDirectory *>(m_children[it.value()].get());
    }
    auto dir = std::make_unique<BundorDirectory>(name, QDateTime());
    // The raw pointer outlives the move, since only the ownership passes to the vector. addEntry
    // cannot refuse here, as the name was just found absent.
    auto *result = dir.get();
    addEntry(std::move(dir));
    return result;
}
