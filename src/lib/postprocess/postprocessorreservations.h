#pragma once

#include "model/boattrip.h"
#include "model/bustrip.h"
#include "model/event.h"
#include "model/person.h"
#include "model/programmembership.h"
#include "model/rentalcar.h"
#include "model/reservation.h"
#include "model/seat.h"
#include "model/ticket.h"
#include "model/traintrip.h"
#include "tavimo_export.h"

#include <QDate>
#include <QDateTime>
#include <QVariantList>

#include <concepts>

namespace Tavimo {

class BoatReservation;
class BusReservation;
class EventReservation;
class FoodEstablishmentReservation;
class LodgingReservation;
class Place;
class RentalCarReservation;
class TaxiReservation;
class TouristAttractionVisit;
class TrainReservation;

/** Clean-up of reservations and what they book: trips, events, tickets,
 *  persons and memberships. Every step takes a value and returns the
 *  cleaned copy; none keeps state. */
namespace PostprocessorReservations {

/** Honorifics ("MR", "MRS", "DR", "MS") removed from either end of a name. */
TAVIMO_EXPORT QString stripHonorific(const QString &text);
TAVIMO_EXPORT Person normalizePerson(Person person);
TAVIMO_EXPORT Seat normalizeSeat(Seat seat);
/** A three-letter upper-case code, anything else null. */
TAVIMO_EXPORT QString normalizeCurrency(const QString &currency);
/** Non-actions and actions without a valid target dropped, duplicates and
 *  actions pointing at the view target removed; sorted by type name. */
TAVIMO_EXPORT QVariantList normalizeActions(QVariantList actions);
TAVIMO_EXPORT ProgramMembership normalizeProgramMembership(ProgramMembership membership);
TAVIMO_EXPORT Ticket normalizeTicket(Ticket ticket);
TAVIMO_EXPORT Event normalizeEvent(Event event);
TAVIMO_EXPORT RentalCar normalizeRentalCar(RentalCar car);

/** @p dt moved onto @p day when it carries no real date (1970 or earlier),
 *  then given the time zone of @p place. */
TAVIMO_EXPORT QDateTime applyDepartureDay(const QDateTime &dt, const QDate &day, const Place &place);
TAVIMO_EXPORT TrainTrip normalizeTrainTrip(TrainTrip trip);
TAVIMO_EXPORT BusTrip normalizeBusTrip(BusTrip trip);
TAVIMO_EXPORT BoatTrip normalizeBoatTrip(BoatTrip trip);

namespace Internal {
// Edit through the base handle: the private part keeps its dynamic class.
TAVIMO_TEST_EXPORT void normalizeReservation(Reservation &reservation);
} // namespace Internal

/** The part every reservation class shares: person, actions, number,
 *  membership, currency, and a ticket stripped of what repeats the reservation. */
template<typename T>
requires std::derived_from<T, Reservation> T normalizeReservation(T reservation)
{
    Internal::normalizeReservation(reservation);
    return reservation;
}

TAVIMO_EXPORT TrainReservation normalizeTrainReservation(TrainReservation reservation);
TAVIMO_EXPORT BusReservation normalizeBusReservation(BusReservation reservation);
TAVIMO_EXPORT BoatReservation normalizeBoatReservation(BoatReservation reservation);
TAVIMO_EXPORT EventReservation normalizeEventReservation(EventReservation reservation);
TAVIMO_EXPORT LodgingReservation normalizeLodgingReservation(LodgingReservation reservation);
TAVIMO_EXPORT FoodEstablishmentReservation normalizeFoodEstablishmentReservation(
    FoodEstablishmentReservation reservation);
TAVIMO_EXPORT RentalCarReservation normalizeRentalCarReservation(RentalCarReservation reservation);
TAVIMO_EXPORT TaxiReservation normalizeTaxiReservation(TaxiReservation reservation);
TAVIMO_EXPORT TouristAttractionVisit normalizeTouristAttractionVisit(TouristAttractionVisit visit);

} // namespace PostprocessorReservations
} // namespace Tavimo
