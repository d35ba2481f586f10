#pragma once

#include "tavimo_export.h"

#include <QString>
#include <QStringView>

namespace Tavimo {

/** Prices of reservations and tickets, and the minor units of currencies. */
namespace PriceUtil {
/** The number of minor-unit decimals of the ISO 4217 currency @p currency. */
TAVIMO_EXPORT int decimalCount(QStringView currency);
TAVIMO_EXPORT int decimalCount(const QString &currency);
}

}
