/*
 * Declares the booking fields that the specific reservation types inherit. What was booked, its
 * ticket and its holder are QVariant properties, so one base serves trains, taxis and rental cars
 * alike.
 */
#pragma once

#include "model/datatypes.h"
#include "model/organization.h"
#include "model/programmembership.h"
#include <QVariantList>

namespace Tavimo {
class ReservationPrivate;

/** A booking, the base of all reservation kinds. */
class TAVIMO_EXPORT Reservation
{
    TAVIMO_VALUE(Reservation)
public:
    // Has to come before the properties, since reservationStatus uses this type by name.
    enum ReservationStatus
    {
        // Also the initial status in ReservationPrivate, so a booking whose status was never set
        // reads as confirmed.
        ReservationConfirmed = 0,
        ReservationCancelled = 1,
        ReservationHold = 2,
        ReservationPending = 3,
    };
    // Makes the enumerator names available through Qt's meta-object system, so a value can be
    // turned into its name and back.
    Q_ENUM(ReservationStatus)

private:
    TAVIMO_PROPERTY(QString, reservationNumber, setReservationNumber)
    TAVIMO_PROPERTY(QVariant, reservationFor, setReservationFor)
    TAVIMO_PROPERTY(QVariant, reservedTicket, setReservedTicket)
    TAVIMO_PROPERTY(QVariant, underName, setUnderName)
    TAVIMO_PROPERTY(Organization, provider, setProvider)
    TAVIMO_PROPERTY(QUrl, url, setUrl)
    TAVIMO_PROPERTY(QVariantList, potentialAction, setPotentialAction)
    TAVIMO_PROPERTY(QDateTime, modifiedTime, setModifiedTime)
    TAVIMO_PROPERTY(QVariantList, subjectOf, setSubjectOf)
    TAVIMO_PROPERTY(ReservationStatus, reservationStatus, setReservationStatus)
    TAVIMO_PROPERTY(ProgramMembership, programMembershipUsed, setProgramMembershipUsed)
    TAVIMO_PROPERTY(QString, pkpassPassTypeIdentifier, setPkpassPassTypeIdentifier)
    TAVIMO_PROPERTY(QString, pkpassSerialNumber, setPkpassSerialNumber)
    TAVIMO_PROPERTY(double, totalPrice, setTotalPrice)
    TAVIMO_PROPERTY(QString, priceCurrency, setPriceCurrency)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Reservation)
