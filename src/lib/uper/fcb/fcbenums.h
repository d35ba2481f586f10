/*
 * Generates the enum classes of one schema version from a single table, in which a key common to
 * the versions is written once. FCB_ENUMS hands the table three macro names: one that declares an
 * enumeration, one that writes a key and one that selects the version's column. The names are
 * passed without parentheses, so they expand only inside the table, where their arguments follow.
 * An enumeration or key whose column is empty produces no text and so does not exist in that
 * version's namespace.
 */
#pragma once

// The enumerations of the three FCB versions, in one list: E(name, values), each
// value written N(key). V(v13, v2, v3) picks what differs between the versions;
// an empty argument means that version lacks it. Keys keep the order and so the
// values of the published modules.
//
// Expanded by fcbv13.h, fcbv2.h and fcbv3.h (FCB_ENUMS below), where moc reads
// each enumeration on the namespace meta-object of its version.

#include "uper/fcb/fcbgadget.h"

// Values come from position, counted from 0, so inserting or moving a key renumbers those after it
// and changes what a decoded index means. TravelClassType shows how versions differ: all is 7 in
// each of them, and premiumFirst follows as 8 in v2 and v3 but is absent from v13.
// BoardingOrArrivalRestrictionType exists in v3 alone. The first key need not be the default:
// fcbfields.h gives milliDegree, value 2, for a missing geoUnit.
#define FCB_ENUM_LIST(E, N, V)                                                                                         \
    E(GeoUnitType, N(microDegree) N(tenthmilliDegree) N(milliDegree) N(centiDegree) N(deciDegree))                     \
    E(GeoCoordinateSystemType, N(wgs84) N(grs80))                                                                      \
    E(HemisphereLongitudeType, N(north) N(south))                                                                      \
    E(HemisphereLatitudeType, N(east) N(west))                                                                         \
    E(GenderType, N(unspecified) N(female) N(male) N(other))                                                           \
    E(PassengerType, N(adult) N(senior) N(child) N(youth) N(dog) N(bicycle) N(freeAddonPassenger) N(freeAddonChild))   \
    E(TicketType, N(openTicket) N(pass) N(reservation) N(carCarriageReservation))                                      \
    E(LinkMode, N(issuedTogether) N(onlyValidInCombination))                                                           \
    E(CodeTableType,                                                                                                   \
        N(stationUIC) N(stationUICReservation) N(stationERA) N(localCarrierStationCodeTable)                           \
            N(proprietaryIssuerStationCodeTable))                                                                      \
    E(ServiceType, N(seat) N(couchette) N(berth) N(carcarriage))                                                       \
    E(TravelClassType,                                                                                                 \
        N(notApplicable) N(first) N(second) N(tourist) N(comfort) N(premium) N(business) N(all)                        \
            V(, N(premiumFirst) N(standardFirst) N(premiumSecond) N(standardSecond),                                   \
                N(premiumFirst) N(standardFirst) N(premiumSecond) N(standardSecond)))                                  \
    E(CompartmentPositionType, N(unspecified) N(upperLevel) N(lowerLevel))                                             \
    E(BerthTypeType, N(single) N(special) N(doubleBerth) N(t2) N(t3) N(t4))                                            \
    E(CompartmentGenderType, N(unspecified) N(family) N(female) N(male) N(mixed))                                      \
    E(PriceTypeType, N(noPrice) N(reservationFee) N(supplement) N(travelPrice))                                        \
    E(RoofRackType,                                                                                                    \
        N(norack) N(roofRailing) N(luggageRack) N(skiRack) N(boxRack) N(rackWithOneBox) N(rackWithTwoBoxes)            \
            N(bicycleRack) N(otherRack))                                                                               \
    E(LoadingDeckType, N(unspecified) N(upper) N(lower))                                                               \
    V(, , E(BoardingOrArrivalRestrictionType, N(boarding) N(arrival)))                                                 \
    E(ConfirmationType, N(trainDelayConfirmation) N(travelerDelayConfirmation) N(trainLinkedTicketDelay))

// The comma is part of the expansion, so keys stand side by side in the table; C++ accepts the one
// left after the last key.
#define FCB_ENUM_KEY(key) key,
// Q_ENUM_NS has to follow the enum in the same namespace. It makes the keys available by name at
// run time, so renaming a key also changes the text that QMetaEnum returns.
#define FCB_ENUM_DECLARE(name, values)                                                                                 \
    enum class name                                                                                                    \
    {                                                                                                                  \
        values                                                                                                         \
    };                                                                                                                 \
    Q_ENUM_NS(name)

/** Declares the enumerations of a version, with Q_ENUM_NS; put after Q_NAMESPACE_EXPORT. */
#define FCB_ENUMS(Version) FCB_ENUM_LIST(FCB_ENUM_DECLARE, FCB_ENUM_KEY, FCB_SELECT_##Version)
