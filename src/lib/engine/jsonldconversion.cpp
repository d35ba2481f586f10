#include "engine/jsonldconversion_p.h"

namespace Tavimo::Internal {
// TODO: wire to the JSON-LD reader and writer once they exist.
QJsonArray valuesToJsonLd(const QList<QVariant> &)
{
    return {};
}

QList<QVariant> jsonLdToValues(const QJsonArray &)
{
    return {};
}
}
