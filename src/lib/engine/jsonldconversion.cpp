/*
 * Forwards both conversions between values and JSON-LD to JsonLdDocument, adding no checks or
 * limits itself.
 */
#include "engine/jsonldconversion_p.h"
#include "jsonld/jsonlddocument.h"

namespace Tavimo::Internal {
QJsonArray valuesToJsonLd(const QList<QVariant> &values)
{
    return JsonLdDocument::toJson(values);
}

QList<QVariant> jsonLdToValues(const QJsonArray &jsonLd)
{
    return JsonLdDocument::fromJson(jsonLd);
}
} // namespace Tavimo::Internal
