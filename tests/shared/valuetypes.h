/*
 * Gives tests one list of the model's types to expand code over, and a way to look at the pointer
 * inside a value of such a type. A test passes its own macro to TAVIMO_FOR_EACH_VALUE_TYPE and can
 * call privatePointer() in the expansion to see whether two values share their data. The includes
 * above the list declare the types it names, so a new type needs both an include and an entry.
 */
#pragma once

// Every value type of the model, for tests that run over all of them.
#include "model/action.h"
#include "model/airline.h"
#include "model/airport.h"
#include "model/boatreservation.h"
#include "model/boatterminal.h"
#include "model/boattrip.h"
#include "model/brand.h"
#include "model/busreservation.h"
#include "model/busstation.h"
#include "model/bustrip.h"
#include "model/cancelaction.h"
#include "model/checkinaction.h"
#include "model/creativework.h"
#include "model/digitaldocument.h"
#include "model/downloadaction.h"
#include "model/emailmessage.h"
#include "model/event.h"
#include "model/eventreservation.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/foodestablishment.h"
#include "model/foodestablishmentreservation.h"
#include "model/geocoordinates.h"
#include "model/joinaction.h"
#include "model/localbusiness.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/organization.h"
#include "model/person.h"
#include "model/place.h"
#include "model/postaladdress.h"
#include "model/programmembership.h"
#include "model/rentalcar.h"
#include "model/rentalcarreservation.h"
#include "model/reservation.h"
#include "model/reserveaction.h"
#include "model/seat.h"
#include "model/taxi.h"
#include "model/taxireservation.h"
#include "model/ticket.h"
#include "model/touristattraction.h"
#include "model/touristattractionvisit.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/traintrip.h"
#include "model/updateaction.h"
#include "model/viewaction.h"

// Expands F once for each name, with nothing between the expansions. F therefore has to bring its
// own semicolon, comma or braces: with F(T) defined as check<T>(); the list becomes
// check<Action>(); check<Airline>(); and so on. The names carry no namespace, so they must be
// visible where the list is expanded.
#define TAVIMO_FOR_EACH_VALUE_TYPE(F)                                                                                  \
    F(Action)                                                                                                          \
    F(Airline)                                                                                                         \
    F(Airport)                                                                                                         \
    F(BoatReservation)                                                                                                 \
    F(BoatTerminal)                                                                                                    \
    F(BoatTrip) F(Brand) F(BusReservation) F(BusStation) F(BusTrip) F(CancelAction) F(CheckInAction) F(CreativeWork)   \
        F(DigitalDocument) F(DownloadAction) F(EmailMessage) F(Event) F(EventReservation) F(Flight)                    \
            F(FlightReservation) F(FoodEstablishment) F(FoodEstablishmentReservation) F(GeoCoordinates) F(JoinAction)  \
                F(LocalBusiness) F(LodgingBusiness) F(LodgingReservation) F(Organization) F(Person) F(Place)           \
                    F(PostalAddress) F(ProgramMembership) F(RentalCar) F(RentalCarReservation) F(Reservation)          \
                        F(ReserveAction) F(Seat) F(Taxi) F(TaxiReservation) F(Ticket) F(TouristAttraction)             \
                            F(TouristAttractionVisit) F(TrainReservation) F(TrainStation) F(TrainTrip) F(UpdateAction) \
                                F(ViewAction)

/** The private part a value shares; every value type is exactly this one pointer. */
template<typename T>
inline const void *privatePointer(const T &value)
{
    // Stops the build for a type with a further member or a virtual table, where the read below
    // would no longer cover the whole value.
    static_assert(sizeof(T) == sizeof(void *));
    // Reads the stored pointer directly, without calling a method of the value that might detach
    // it. Equal results for two values mean that they share one private part. The pointer is meant
    // for comparing, and the caller gets no ownership of what it points to.
    return *reinterpret_cast<const void *const *>(&value);
}
