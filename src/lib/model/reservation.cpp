/*
 * Generates the value functions and accessors shared by the reservation kinds. The fields
 * themselves live in reservation_p.h, where derived data classes can reach them, so a new property
 * needs a field there, a declaration in the public header and a line here.
 */
#include "model/reservation.h"
#include "model/reservation_p.h"

namespace Tavimo {
// The status type is written as Reservation::ReservationStatus below because the accessors are
// defined outside the class, where the short name is not in scope.
TAVIMO_MAKE_VALUE(Reservation)
TAVIMO_MAKE_PROPERTY(Reservation, QString, reservationNumber, setReservationNumber)
TAVIMO_MAKE_PROPERTY(Reservation, QVariant, reservationFor, setReservationFor)
TAVIMO_MAKE_PROPERTY(Reservation, QVariant, reservedTicket, setReservedTicket)
TAVIMO_MAKE_PROPERTY(Reservation, QVariant, underName, setUnderName)
TAVIMO_MAKE_PROPERTY(Reservation, Organization, provider, setProvider)
TAVIMO_MAKE_PROPERTY(Reservation, QUrl, url, setUrl)
TAVIMO_MAKE_PROPERTY(Reservation, QVariantList, potentialAction, setPotentialAction)
TAVIMO_MAKE_PROPERTY(Reservation, QDateTime, modifiedTime, setModifiedTime)
TAVIMO_MAKE_PROPERTY(Reservation, QVariantList, subjectOf, setSubjectOf)
TAVIMO_MAKE_PROPERTY(Reservation, Reservation::ReservationStatus, reservationStatus, setReservationStatus)
TAVIMO_MAKE_PROPERTY(Reservation, ProgramMembership, programMembershipUsed, setProgramMembershipUsed)
TAVIMO_MAKE_PROPERTY(Reservation, QString, pkpassPassTypeIdentifier, setPkpassPassTypeIdentifier)
TAVIMO_MAKE_PROPERTY(Reservation, QString, pkpassSerialNumber, setPkpassSerialNumber)
TAVIMO_MAKE_PROPERTY(Reservation, double, totalPrice, setTotalPrice)
TAVIMO_MAKE_PROPERTY(Reservation, QString, priceCurrency, setPriceCurrency)
} // namespace Tavimo
