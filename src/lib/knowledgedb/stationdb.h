#pragma once

#include "knowledgedb/alphaid.h"
#include "knowledgedb/knowledgedb.h"
#include "knowledgedb/stationidentifier.h"
#include "tavimo_export.h"

#include <QString>

namespace Tavimo {
namespace KnowledgeDb {

/** A row of the station table; NaN coordinate and country 0 for an unknown station. */
struct Station
{
    Coordinate coordinate;
    CountryId country;
    uint16_t reserved = 0;
};

TAVIMO_EXPORT Station stationForIbnr(IBNR ibnr);
TAVIMO_EXPORT Station stationForUic(UICStation uic);
TAVIMO_EXPORT Station stationForSncfStationId(SncfStationId sncfId);
TAVIMO_EXPORT Station stationForBenerailId(BenerailStationId benerailId);
TAVIMO_EXPORT Station stationForVRStationCode(VRStationCode vrStation);
TAVIMO_EXPORT Station stationForViaRailStationCode(ViaRailStationCode viaCode);
TAVIMO_EXPORT Station stationForHungarianStationCode(HungarianStationCode code);
/** The railway station with that IATA code (not the station of an airport). */
TAVIMO_EXPORT Station stationForIataCode(IataCode iataCode);
TAVIMO_EXPORT Station stationForAmtrakStationCode(AmtrakStationCode code);
TAVIMO_EXPORT Station stationForUkRailwayStationCode(UkRailwayStationCode code);
/** Case-sensitive: codes are upper case. */
TAVIMO_EXPORT Station stationForIndianRailwaysStationCode(const QString &code);
} // namespace KnowledgeDb
} // namespace Tavimo
