#pragma once

#include "model/flight.h"
#include "model/flightreservation.h"
#include "tavimo_export.h"

#include <QDateTime>

namespace Tavimo {

/** Clean-up of flight reservations and flights: the boarding pass read again,
 *  airports completed from the knowledge database, times given the airports'
 *  zones. Every step takes a value and returns the cleaned copy. */
namespace PostprocessorFlights {
/** @p contextDate resolves the days of a boarding pass in the ticket. */
TAVIMO_EXPORT FlightReservation normalizeFlightReservation(FlightReservation reservation, const QDateTime &contextDate);
TAVIMO_EXPORT Flight normalizeFlight(Flight flight);
} // namespace PostprocessorFlights

} // namespace Tavimo
