#pragma once

#include "tavimo_export.h"

#include <QString>
#include <QVariant>

namespace Tavimo {
class ExtractorDocumentNode;

/** Whether the result element @p item may receive a price found in the document text. */
TAVIMO_EXPORT bool canTakePrice(const QVariant &item);
/** Gives the price found in @p text to the results of @p node that have none, when that is unambiguous. */
TAVIMO_EXPORT void fillPriceFromText(const QString &text, ExtractorDocumentNode node);
} // namespace Tavimo
