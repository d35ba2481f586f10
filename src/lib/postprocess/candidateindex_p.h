#pragma once

#include "postprocess/samenesskeys_p.h"

#include <QHash>
#include <QMetaType>

#include <vector>

namespace Tavimo {

/**
 * The positions of a list's elements filed by their sameness keys, so that the positions an
 * element may match are found without visiting all. Elements are grouped by exact type and a
 * caller-chosen group number; an element meets those of its group with matching keys, and all of
 * the same group number whose type is a base or a subclass of its own.
 * Filing a position again after its element changed adds the new keys and keeps the old ones:
 * a stale key only adds a candidate, which the full comparison then rejects.
 */
class CandidateIndex
{
public:
    void clear();
    void insert(qsizetype position, int group, QMetaType type, const SamenessKeys &keys);
    /** The positions an element of @p type with @p keys may match, ascending, each once. */
    std::vector<qsizetype> candidates(int group, QMetaType type, const SamenessKeys &keys) const;

private:
    struct Entry
    {
        qsizetype position;
        QString tag;
    };
    struct Group
    {
        int group = 0;
        QMetaType type;
        std::vector<qsizetype> all;
        std::vector<qsizetype> wildcards;
        QHash<QString, std::vector<Entry>> entries;
    };
    Group *find(int group, QMetaType type);
    const Group *find(int group, QMetaType type) const;

    std::vector<Group> m_groups;
};
} // namespace Tavimo
