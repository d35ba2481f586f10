/*
 * Rewrites a JSON-LD tree in place from up to three borrowed tables. For each object the type is
 * mapped first, then the children are rewritten, then properties are renamed, and last the filter
 * function for the type runs, so a filter sees finished children and final names. Rows are found
 * by binary search on the first column, which is why an unsorted table would miss rows.
 */
#include "jsonld/jsonldfilterengine.h"
#include "jsonld/jsonldutil.h"

#include <algorithm>

using namespace Tavimo;

namespace {
// Tables are ASCII, so comparing UTF-16 code units against their bytes gives
// the byte order they are sorted in, without converting either side.
struct FirstColumnLess
{
    template<typename Row>
    bool operator()(const Row &row, QStringView name) const
    {
        // The name is the left operand, so a positive result means that the row sorts before it.
        return QStringView(name).compare(QLatin1String(firstColumn(row))) > 0;
    }
    template<typename Row>
    bool operator()(QStringView name, const Row &row) const
    {
        return QStringView(name).compare(QLatin1String(firstColumn(row))) < 0;
    }
    static const char *firstColumn(const JsonLdFilterEngine::TypeMapping &row) { return row.fromType; }
    static const char *firstColumn(const JsonLdFilterEngine::TypeFilter &row) { return row.type; }
    static const char *firstColumn(const JsonLdFilterEngine::PropertyMapping &row) { return row.type; }
};

template<typename Row>
const Row *findRow(const Row *table, std::size_t size, QStringView name)
{
    const auto end = table + size;
    const auto it = std::lower_bound(table, end, name, FirstColumnLess());
    if (it == end || name.compare(QLatin1String(FirstColumnLess::firstColumn(*it))) != 0) {
        return nullptr;
    }
    return it;
}
} // namespace

JsonLdFilterEngine::JsonLdFilterEngine() = default;
JsonLdFilterEngine::~JsonLdFilterEngine() = default;

// Replaces the former table; a null pointer switches this step off in filterRecursive.
void JsonLdFilterEngine::setTypeMappings(const TypeMapping *mappings, std::size_t count)
{
    m_typeMappings = mappings;
    m_typeMappingsSize = count;
}

void JsonLdFilterEngine::setTypeFilters(const TypeFilter *filters, std::size_t count)
{
    m_typeFilters = filters;
    m_typeFiltersSize = count;
}

void JsonLdFilterEngine::setPropertyMappings(const PropertyMapping *mappings, std::size_t count)
{
    m_propertyMappings = mappings;
    m_propertyMappingsSize = count;
}

void JsonLdFilterEngine::filterRecursive(QJsonObject &obj) const
{
    auto type = JsonLd::typeName(obj);

    // Map the type first, so that nested objects and renames see the new one.
    if (m_typeMappings) {
        // One lookup only: the new name is not mapped again, so a row has to lead straight to the
        // final type.
        if (const auto row = findRow(m_typeMappings, m_typeMappingsSize, type)) {
            type = QString::fromLatin1(row->toType);
            obj.insert(QLatin1String("@type"), type);
        }
    }

    for (auto it = obj.begin(); it != obj.end(); ++it) {
        // Qt hands out arrays and objects by value, so each child is changed as a copy and has to
        // be assigned back.
        if (it.value().isArray()) {
            auto array = it.value().toArray();
            filterRecursive(array);
            it.value() = array;
        } else if (it.value().isObject()) {
            auto child = it.value().toObject();
            filterRecursive(child);
            it.value() = child;
        }
    }

    if (m_propertyMappings) {
        const auto end = m_propertyMappings + m_propertyMappingsSize;
        // Several rows may share a type; the search lands on the first and the loop applies them
        // in table order, so a later rename sees the result of an earlier one.
        auto it = std::lower_bound(m_propertyMappings, end, QStringView(type), FirstColumnLess());
        for (; it != end && QStringView(type).compare(QLatin1String(it->type)) == 0; ++it) {
            JsonLd::renameProperty(obj, QLatin1String(it->fromName), QLatin1String(it->toName));
        }
    }

    if (m_typeFilters) {
        if (const auto row = findRow(m_typeFilters, m_typeFiltersSize, type)) {
            row->filterFunc(obj);
        }
    }
}

void JsonLdFilterEngine::filterRecursive(QJsonArray &array) const
{
    for (auto it = array.begin(); it != array.end(); ++it) {
        if (it->isArray()) {
            auto child = it->toArray();
            filterRecursive(child);
            *it = child;
        } else if (it->isObject()) {
            auto child = it->toObject();
            filterRecursive(child);
            *it = child;
        }
    }
}
