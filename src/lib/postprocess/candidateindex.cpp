/*
 * Narrows down which list positions are worth a full comparison. insert() files a position in the
 * group of its number and exact type, and there under its keys or as a wildcard. candidates()
 * joins the group's wildcards with the entries under the probed keys, then adds the groups of
 * related types. Callers must still compare the elements themselves.
 */
#include "postprocess/candidateindex_p.h"

#include <QMetaObject>

#include <algorithm>

using namespace Tavimo;

namespace {
// Positions mostly arrive in ascending order; a refiled one is found by binary search.
// Whether @p position was not there yet.
bool insertSorted(std::vector<qsizetype> &positions, qsizetype position)
{
    if (positions.empty() || positions.back() < position) {
        positions.push_back(position);
        return true;
    }
    // The vector stays ascending and free of duplicates, which this search relies on: in {0, 2,
    // 5}, 3 goes before 5, while 2 is reported as present.
    const auto it = std::lower_bound(positions.begin(), positions.end(), position);
    if (it != positions.end() && *it == position) {
        return false;
    }
    positions.insert(it, position);
    return true;
}

bool areRelated(QMetaType lhs, QMetaType rhs)
{
    // Types without a meta object, an invalid QMetaType among them, are related to nothing.
    const auto lhsMo = lhs.metaObject();
    const auto rhsMo = rhs.metaObject();
    return lhsMo && rhsMo && (lhsMo->inherits(rhsMo) || rhsMo->inherits(lhsMo));
}
} // namespace

void CandidateIndex::clear()
{
    m_groups.clear();
}

CandidateIndex::Group *CandidateIndex::find(int group, QMetaType type)
{
    const auto it = std::find_if(
        m_groups.begin(), m_groups.end(), [&](const Group &g) { return g.group == group && g.type == type; });
    // The pointer leads into m_groups and is valid only until a group is added or the list is
    // cleared.
    return it == m_groups.end() ? nullptr : &*it;
}

const CandidateIndex::Group *CandidateIndex::find(int group, QMetaType type) const
{
    return const_cast<CandidateIndex *>(this)->find(group, type);
}

void CandidateIndex::insert(qsizetype position, int group, QMetaType type, const SamenessKeys &keys)
{
    // Such an element is left out of g->all too, so even a wildcard probe does not return it.
    if (keys.never) {
        return;
    }
    auto g = find(group, type);
    if (!g) {
        m_groups.push_back(Group { group, type, {}, {}, {} });
        g = &m_groups.back();
    }
    const auto isNew = insertSorted(g->all, position);
    if (keys.wildcard) {
        insertSorted(g->wildcards, position);
    }
    for (const auto &filed : keys.filed) {
        auto &entries = g->entries[filed.key];
        // Only a refiled position can have older entries, so a new one skips the scan.
        const auto known = !isNew && std::any_of(entries.crbegin(), entries.crend(),
            [&](const Entry &e) { return e.position == position && e.tag == filed.tag; });
        if (!known) {
            entries.push_back(Entry { position, filed.tag });
        }
    }
}

std::vector<qsizetype> CandidateIndex::candidates(int group, QMetaType type, const SamenessKeys &keys) const
{
    std::vector<qsizetype> result;
    if (keys.never) {
        return result;
    }
    if (const auto g = find(group, type)) {
        if (keys.wildcard) {
            result = g->all;
        } else {
            result = g->wildcards;
            for (const auto &probe : keys.probes) {
                const auto it = g->entries.constFind(probe.key);
                if (it == g->entries.cend()) {
                    continue;
                }
                for (const auto &entry : *it) {
                    // An entry is skipped when its tag equals a non-empty exclude: excluding "A"
                    // drops entries tagged "A" but keeps "B" and untagged ones.
                    if (probe.exclude.isEmpty() || entry.tag != probe.exclude) {
                        result.push_back(entry.position);
                    }
                }
            }
        }
    }
    // a base class and its subclasses have no keys in common
    for (const auto &other : m_groups) {
        // The element's own type is left out because inherits() also holds for a class and itself,
        // which would bring back the whole group just filtered by key.
        if (other.group == group && other.type != type && areRelated(other.type, type)) {
            result.insert(result.end(), other.all.cbegin(), other.all.cend());
        }
    }
    // A position can turn up under several keys, and std::unique drops only neighbouring
    // duplicates, so sorting comes first.
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}
