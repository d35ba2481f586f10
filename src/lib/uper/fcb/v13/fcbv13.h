#pragma once

#include "tavimo_export.h"

#include <QMetaType>
#include <QObject>

namespace Tavimo {
namespace Fcb {
/** FCB ticket data, version 1.3. */
namespace v13 {
Q_NAMESPACE_EXPORT(TAVIMO_EXPORT)

enum class GeoUnitType
{
    microDegree,
    tenthmilliDegree,
    milliDegree,
    centiDegree,
    deciDegree
};
Q_ENUM_NS(GeoUnitType)
enum class GeoCoordinateSystemType
{
    wgs84,
    grs80
};
Q_ENUM_NS(GeoCoordinateSystemType)
enum class HemisphereLongitudeType
{
    north,
    south
};
Q_ENUM_NS(HemisphereLongitudeType)
enum class HemisphereLatitudeType
{
    east,
    west
};
Q_ENUM_NS(HemisphereLatitudeType)
enum class GenderType
{
    unspecified,
    female,
    male,
    other
};
Q_ENUM_NS(GenderType)
enum class PassengerType
{
    adult,
    senior,
    child,
    youth,
    dog,
    bicycle,
    freeAddonPassenger,
    freeAddonChild
};
Q_ENUM_NS(PassengerType)
enum class TicketType
{
    openTicket,
    pass,
    reservation,
    carCarriageReservation
};
Q_ENUM_NS(TicketType)
enum class LinkMode
{
    issuedTogether,
    onlyValidInCombination
};
Q_ENUM_NS(LinkMode)
enum class CodeTableType
{
    stationUIC,
    stationUICReservation,
    stationERA,
    localCarrierStationCodeTable,
    proprietaryIssuerStationCodeTable
};
Q_ENUM_NS(CodeTableType)
enum class ServiceType
{
    seat,
    couchette,
    berth,
    carcarriage
};
Q_ENUM_NS(ServiceType)
enum class TravelClassType
{
    notApplicable,
    first,
    second,
    tourist,
    comfort,
    premium,
    business,
    all
};
Q_ENUM_NS(TravelClassType)
enum class CompartmentPositionType
{
    unspecified,
    upperLevel,
    lowerLevel
};
Q_ENUM_NS(CompartmentPositionType)
enum class BerthTypeType
{
    single,
    special,
    doubleBerth,
    t2,
    t3,
    t4
};
Q_ENUM_NS(BerthTypeType)
enum class CompartmentGenderType
{
    unspecified,
    family,
    female,
    male,
    mixed
};
Q_ENUM_NS(CompartmentGenderType)
enum class PriceTypeType
{
    noPrice,
    reservationFee,
    supplement,
    travelPrice
};
Q_ENUM_NS(PriceTypeType)
enum class RoofRackType
{
    norack,
    roofRailing,
    luggageRack,
    skiRack,
    boxRack,
    rackWithOneBox,
    rackWithTwoBoxes,
    bicycleRack,
    otherRack
};
Q_ENUM_NS(RoofRackType)
enum class LoadingDeckType
{
    unspecified,
    upper,
    lower
};
Q_ENUM_NS(LoadingDeckType)
enum class ConfirmationType
{
    trainDelayConfirmation,
    travelerDelayConfirmation,
    trainLinkedTicketDelay
};
Q_ENUM_NS(ConfirmationType)

} // namespace v13
} // namespace Fcb
} // namespace Tavimo
