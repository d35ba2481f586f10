#pragma once

#include <QString>
#include <QVariant>

#include <vector>

namespace Tavimo {

/**
 * Keys an element is filed under so that the elements it may be the same as are found without
 * comparing it with every other one. For two values a and b of one exact type that are the same,
 * in either order: one of them is a wildcard, or a probe of a names a key b is filed under with a
 * tag other than the probe's exclusion. Keys never decide: they only rule out pairs whose
 * comparison must fail.
 */
struct SamenessKeys
{
    struct Filed
    {
        QString key;
        QString tag;
        bool operator==(const Filed &) const = default;
    };
    struct Probe
    {
        QString key;
        // entries filed with this tag cannot match (never when empty)
        QString exclude;
        bool operator==(const Probe &) const = default;
    };

    /** The keys of MergeUtil::isSame() for @p value. */
    static SamenessKeys ofElement(const QVariant &value);
    /** The keys of MergeUtil::isSameIncidence() for @p value. */
    static SamenessKeys ofIncidence(const QVariant &value);

    void add(const QString &key, const QString &tag = {}, const QString &exclude = {});
    bool operator==(const SamenessKeys &) const = default;

    // the value is the same as nothing of its own type
    bool never = false;
    // the value may be the same as anything of its type
    bool wildcard = false;
    std::vector<Filed> filed;
    std::vector<Probe> probes;
};
} // namespace Tavimo
