#pragma once

#include <QJsonArray>
#include <QList>
#include <QVariant>

namespace Tavimo::Internal {
/** The one place where results cross between JSON-LD and value objects. */
QJsonArray valuesToJsonLd(const QList<QVariant> &values);
QList<QVariant> jsonLdToValues(const QJsonArray &jsonLd);
} // namespace Tavimo::Internal
