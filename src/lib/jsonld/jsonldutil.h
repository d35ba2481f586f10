#pragma once

#include "tavimo_export.h"

#include <QJsonObject>
#include <QLatin1String>
#include <QString>
#include <QVariant>

namespace Tavimo {
/** Name helpers for JSON-LD in the schema.org vocabulary. */
namespace JsonLd {

/** The vocabulary IRI written into "@context" (http scheme, no trailing slash). */
inline constexpr QLatin1String schemaOrgIri("http://schema.org");
/** The prefix of type names and enumeration values: the IRI and a slash. */
inline constexpr QLatin1String schemaOrgPrefix("http://schema.org/");
inline constexpr QLatin1String schemaOrgSecurePrefix("https://schema.org/");

/** @p name without a leading vocabulary prefix (http or https form). */
TAVIMO_EXPORT QString stripSchemaOrgPrefix(const QString &name);
/** The view-returning form of stripSchemaOrgPrefix, for lookups that must not allocate. */
TAVIMO_EXPORT QStringView stripSchemaOrgPrefix(QStringView name);
/** The "@type" of @p obj without vocabulary prefix. */
TAVIMO_EXPORT QString typeName(const QJsonObject &obj);
/** True when @p uri starts with the vocabulary IRI in the http or https scheme. */
TAVIMO_EXPORT bool isSchemaOrgNamespace(QStringView uri);
/** Moves the member @p from to @p to, unless @p to is already present. */
TAVIMO_EXPORT void renameProperty(QJsonObject &obj, QLatin1String from, QLatin1String to);
/** Whether @p value counts as absent for writing, overlays and merging:
 *  NaN, empty lists, null texts, invalid dates and URLs, null date-times and
 *  null variants. Numbers, booleans and enumeration values never do. */
TAVIMO_EXPORT bool valueIsNull(const QVariant &value);
} // namespace JsonLd
} // namespace Tavimo
