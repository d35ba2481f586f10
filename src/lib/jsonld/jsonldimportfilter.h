#pragma once

#include "tavimo_export.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Tavimo {

/** Normalises foreign JSON-LD into the dialect the reader understands:
 *  known subtypes mapped to the model's types, renamed properties, URL
 *  properties turned into actions, graphs and multi-typed objects split. */
namespace JsonLdImportFilter {
/** The normalised objects made of @p obj, possibly none. */
TAVIMO_EXPORT QJsonArray filterObject(const QJsonObject &obj);
} // namespace JsonLdImportFilter
} // namespace Tavimo
