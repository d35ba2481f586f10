#pragma once

#include "tavimo_export.h"

#include <QJsonObject>

namespace Tavimo {

/** Converts the JSON-LD of one reservation kind into another. Each function
 *  returns a converted copy and leaves its argument unchanged. */
namespace ReservationConverter {
TAVIMO_EXPORT QJsonObject trainToBus(const QJsonObject &trainRes);
TAVIMO_EXPORT QJsonObject busToTrain(const QJsonObject &busRes);
/** A flight reservation as a train reservation; IATA codes of stations and
 *  carriers become identifiers prefixed with "iata:". */
TAVIMO_EXPORT QJsonObject flightToTrain(const QJsonObject &flightRes);
} // namespace ReservationConverter
} // namespace Tavimo
