#pragma once

#include <QMetaObject>
#include <QStringView>
#include <QTimeZone>

#include <optional>

namespace Tavimo::Internal {

/** One readable JSON-LD type: its name without namespace, meta object and meta type. */
struct JsonLdTypeInfo
{
    const char *name;
    const QMetaObject *metaObject;
    int metaTypeId;
};

/** The process-wide table from JSON-LD type name to value type, filled with
 *  the built-in types on first use. Safe to use from several threads. */
namespace JsonLdTypeRegistry {
std::optional<JsonLdTypeInfo> find(QStringView name);
/** False when @p info's name is already registered; the table is then unchanged. */
bool add(const JsonLdTypeInfo &info);

/** The zone for an IANA identifier, constructed once per identifier. */
QTimeZone timeZoneForId(const QByteArray &id);
} // namespace JsonLdTypeRegistry
} // namespace Tavimo::Internal
