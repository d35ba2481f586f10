#pragma once

#include "tavimo_export.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstddef>

namespace Tavimo {

/** Table-driven rewriter of JSON-LD: type renames, property renames and
 *  per-type filter functions, applied recursively.
 *  The tables are borrowed, must outlive the engine and must be sorted
 *  ascending by their first column in byte order. */
class TAVIMO_EXPORT JsonLdFilterEngine
{
public:
    struct TypeMapping
    {
        const char *fromType;
        const char *toType;
    };
    struct TypeFilter
    {
        const char *type;
        void (*filterFunc)(QJsonObject &obj);
    };
    struct PropertyMapping
    {
        const char *type;
        const char *fromName;
        const char *toName;
    };

    JsonLdFilterEngine();
    ~JsonLdFilterEngine();

    void setTypeMappings(const TypeMapping *mappings, std::size_t count);
    void setTypeFilters(const TypeFilter *filters, std::size_t count);
    void setPropertyMappings(const PropertyMapping *mappings, std::size_t count);

    void filterRecursive(QJsonObject &obj) const;
    void filterRecursive(QJsonArray &array) const;

private:
    const TypeMapping *m_typeMappings = nullptr;
    std::size_t m_typeMappingsSize = 0;
    const TypeFilter *m_typeFilters = nullptr;
    std::size_t m_typeFiltersSize = 0;
    const PropertyMapping *m_propertyMappings = nullptr;
    std::size_t m_propertyMappingsSize = 0;
};
} // namespace Tavimo
