/*
 * Finds countries by code, name, position or Qt territory and reads their details from generated
 * tables. A found country is held as a row number in the country table, and a failed lookup gives
 * a default-constructed object. The lookups by code and name are binary searches, so they depend
 * on the tables being sorted in the same byte order as the comparisons here. Offsets and runs read
 * from the tables are checked against the table sizes before use.
 */
#include "lingwalocale/terrano.h"
#include "lingwalocale/tables_p.h"
#include "lingwalocale/terranozone.h"

#include <algorithm>
#include <cstring>

namespace LingwaLocale {

// Brings a name into the form used by the name index: "Côte d'Ivoire" becomes "cote d ivoire". The
// index holds names in this same form, so a change here needs a matching change in the generated
// tables.
QString Internal::normalizeName(QStringView name)
{
    QString out;
    out.reserve(name.size());
    bool space = false;
    for (const QChar c : name) {
        if (c.isSpace() || c.isPunct()) {
            // A separator is only remembered and written before the next kept character, so runs
            // collapse to one space and none appears at either end.
            space = !out.isEmpty();
            continue;
        }
        // Drops combining accents, so a letter followed by a separate accent gives the same result
        // as the precomposed letter handled below.
        if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        if (space) {
            out += u' ';
            space = false;
        }
        const auto folded = QString(c).toCaseFolded();
        // Folding may turn one character into several, such as "ß" into "ss", hence the inner
        // loop.
        for (const QChar f : folded) {
            const auto d = f.decomposition();
            // The first character of a canonical decomposition is the base letter, so "ô" gives
            // "o". Compatibility decompositions are left alone.
            out += (!d.isEmpty() && f.decompositionTag() == QChar::Canonical) ? d.front() : f;
        }
    }
    return out;
}

QList<QByteArray> Internal::zoneIds(const uint16_t *list, std::size_t listSize, std::size_t first, std::size_t count)
{
    QList<QByteArray> ids;
    // Subtracting only after first is known to be within the list avoids wrap-around, which first
    // + count > listSize could suffer.
    if (first > listSize || count > listSize - first) {
        return ids;
    }
    for (std::size_t i = first; i < first + count; ++i) {
        const auto zone = list[i];
        if (zone < Internal::zoneTableSize && Internal::zoneTable[zone].id < Internal::stringPoolSize) {
            // Copies up to the terminating NUL; a row with a bad zone number or offset is skipped
            // while the others are still returned.
            ids.push_back(QByteArray(Internal::stringPool + Internal::zoneTable[zone].id));
        }
    }
    return ids;
}

// Accepts ASCII letters only, so the callers can convert to upper case and narrow to char without
// loss.
static bool isLetterCode(QStringView code, qsizetype size)
{
    return code.size() == size && std::all_of(code.begin(), code.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
}

Terrano Terrano::fromAlpha2(QStringView code)
{
    if (!isLetterCode(code, 2)) {
        return {};
    }
    const char key[3] = { char(code[0].toUpper().unicode()), char(code[1].toUpper().unicode()), 0 };
    const auto end = Internal::countryTable + Internal::countryTableSize;
    // The search gives the first row not below the key, which for an unknown code is some other
    // country or the end; hence the equality test afterwards.
    const auto it = std::lower_bound(Internal::countryTable, end, key,
        [](const Internal::CountryRow &r, const char *k) { return std::strcmp(r.alpha2, k) < 0; });
    return (it != end && std::strcmp(it->alpha2, key) == 0) ? Terrano(int(it - Internal::countryTable)) : Terrano();
}

Terrano Terrano::fromAlpha3(QStringView code)
{
    if (!isLetterCode(code, 3)) {
        return {};
    }
    const char key[4] = { char(code[0].toUpper().unicode()), char(code[1].toUpper().unicode()),
        char(code[2].toUpper().unicode()), 0 };
    const auto end = Internal::alpha3Index + Internal::countryTableSize;
    // This index holds row numbers ordered by alpha-3 code, one per country. The result is
    // therefore the row stored at the position found, not the position itself.
    const auto it = std::lower_bound(Internal::alpha3Index, end, key,
        [](uint16_t row, const char *k) { return std::strcmp(Internal::countryTable[row].alpha3, k) < 0; });
    return (it != end && std::strcmp(Internal::countryTable[*it].alpha3, key) == 0) ? Terrano(*it) : Terrano();
}

// Names in the pool are delimited by length, not by NUL. A record pointing outside the pool gives
// an empty view, which cannot equal the non-empty key in fromName().
static QByteArrayView indexedName(const Internal::CountryNameRecord &r)
{
    if (r.offset > Internal::namePoolSize || r.length > Internal::namePoolSize - r.offset) {
        return {};
    }
    return QByteArrayView(Internal::namePool + r.offset, r.length);
}

// Matches the whole normalised name, never a prefix. Both sides are compared as UTF-8 bytes, which
// must also be the sort order of the index.
Terrano Terrano::fromName(QStringView name)
{
    const auto key = Internal::normalizeName(name).toUtf8();
    if (key.isEmpty()) {
        return {};
    }
    const auto end = Internal::countryNameIndex + Internal::countryNameIndexSize;
    const auto it = std::lower_bound(Internal::countryNameIndex, end, QByteArrayView(key),
        [](const Internal::CountryNameRecord &r, QByteArrayView k) { return indexedName(r) < k; });
    if (it == end || indexedName(*it) != QByteArrayView(key) || it->country >= Internal::countryTableSize) {
        return {};
    }
    return Terrano(it->country);
}

Terrano Terrano::fromLocation(float latitude, float longitude)
{
    // the country of the zone there: exact wherever a zone ends at a border
    return TerranoZone::country(TerranoZone::fromLocation(latitude, longitude));
}

Terrano Terrano::fromQLocale(QLocale::Territory territory)
{
    if (territory == QLocale::AnyTerritory) {
        return {};
    }
    // A territory whose code is not two letters fails the check in fromAlpha2() and gives an
    // invalid country.
    return fromAlpha2(QLocale::territoryToCode(territory));
}

QString Terrano::alpha2() const
{
    return isValid() ? QString::fromLatin1(Internal::countryTable[m_row].alpha2) : QString();
}

QString Terrano::alpha3() const
{
    return isValid() ? QString::fromLatin1(Internal::countryTable[m_row].alpha3) : QString();
}

QString Terrano::name() const
{
    if (!isValid() || Internal::countryTable[m_row].name >= Internal::stringPoolSize) {
        return {};
    }
    return QString::fromUtf8(Internal::stringPool + Internal::countryTable[m_row].name);
}

QList<QByteArray> Terrano::timeZoneIds() const
{
    if (!isValid()) {
        return {};
    }
    const auto &row = Internal::countryTable[m_row];
    // The row stores a start and a length: zoneFirst 10 with zoneCount 3 reads list entries 10, 11
    // and 12.
    return Internal::zoneIds(Internal::countryZoneList, Internal::countryZoneListSize, row.zoneFirst, row.zoneCount);
}
} // namespace LingwaLocale
