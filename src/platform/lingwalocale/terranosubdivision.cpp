/*
 * Turns a subdivision code into a row number of a sorted static table and answers queries from
 * that row. The object holds only the row, so an unknown code leaves it at -1 and the getters
 * return empty results.
 */
#include "lingwalocale/terranosubdivision.h"
#include "lingwalocale/tables_p.h"

#include <algorithm>
#include <cstring>

namespace LingwaLocale {

TerranoSubdivision TerranoSubdivision::fromCode(QStringView code)
{
    if (code.size() < 4 || code.size() >= qsizetype(sizeof(Internal::SubdivisionRow::code))) {
        return {};
    }
    // Zero-filled and one longer than the longest accepted code, so the key stays terminated for
    // strcmp.
    char key[sizeof(Internal::SubdivisionRow::code)] = {};
    for (qsizetype i = 0; i < code.size(); ++i) {
        const auto c = code[i].toUpper().unicode();
        if (c > 127 || c == 0) {
            return {};
        }
        key[i] = char(c);
    }
    const auto end = Internal::subdivisionTable + Internal::subdivisionTableSize;
    // Needs the table sorted by code in strcmp order. The search gives the first row not below the
    // key, hence the equality test after it.
    const auto it = std::lower_bound(Internal::subdivisionTable, end, key,
        [](const Internal::SubdivisionRow &r, const char *k) { return std::strcmp(r.code, k) < 0; });
    return (it != end && std::strcmp(it->code, key) == 0) ? TerranoSubdivision(int(it - Internal::subdivisionTable))
                                                          : TerranoSubdivision();
}

QString TerranoSubdivision::code() const
{
    return isValid() ? QString::fromLatin1(Internal::subdivisionTable[m_row].code) : QString();
}

QList<QByteArray> TerranoSubdivision::timeZoneIds() const
{
    if (!isValid()) {
        return {};
    }
    const auto &row = Internal::subdivisionTable[m_row];
    return Internal::zoneIds(
        Internal::subdivisionZoneList, Internal::subdivisionZoneListSize, row.zoneFirst, row.zoneCount);
}
} // namespace LingwaLocale
