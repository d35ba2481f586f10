/*
 * Stores the fields common to reservations and serves as the base of the data classes for the
 * specific kinds.
 */
#pragma once

#include "model/reservation.h"

#include "model/datatypes_p.h"
#include <limits>

namespace Tavimo {
class ReservationPrivate : public QSharedData
{
    TAVIMO_PRIVATE_FAMILY_BASE(ReservationPrivate)

    QString reservationNumber;
    // The variant leaves the type open, so a TrainTrip or a RentalCar fits here and readers must
    // check what it holds.
    QVariant reservationFor;
    QVariant reservedTicket;
    QVariant underName;
    QUrl url;
    QString pkpassPassTypeIdentifier;
    QString pkpassSerialNumber;
    Organization provider;
    QVariantList potentialAction;
    QDateTime modifiedTime;
    QVariantList subjectOf;
    // Without an initialiser a plain enum member could start with an indeterminate value.
    Reservation::ReservationStatus reservationStatus = Reservation::ReservationConfirmed;
    ProgramMembership programMembershipUsed;
    // NaN stands for no price, leaving 0 free to mean a real price of nothing. NaN is unequal to
    // itself, so test it with std::isnan, not ==.
    double totalPrice = std::numeric_limits<double>::quiet_NaN();
    QString priceCurrency;

    // Last declared field first, from priceCurrency back to reservationNumber.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &ReservationPrivate::priceCurrency, &ReservationPrivate::totalPrice,
            &ReservationPrivate::programMembershipUsed, &ReservationPrivate::reservationStatus,
            &ReservationPrivate::subjectOf, &ReservationPrivate::modifiedTime, &ReservationPrivate::potentialAction,
            &ReservationPrivate::provider, &ReservationPrivate::pkpassSerialNumber,
            &ReservationPrivate::pkpassPassTypeIdentifier, &ReservationPrivate::url, &ReservationPrivate::underName,
            &ReservationPrivate::reservedTicket, &ReservationPrivate::reservationFor,
            &ReservationPrivate::reservationNumber };
    }
};
} // namespace Tavimo
