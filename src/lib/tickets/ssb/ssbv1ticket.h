/*
 * Maps the bit fields of a version 1 ticket to read-only properties and adds methods that turn its
 * day number and time slot into dates. The accessors decode the stored bytes at each call and
 * nothing is cached. The day number has no year, so the date methods need a context date.
 */
#pragma once

#include "tickets/ssb/ssbticketbase.h"

namespace Tavimo {

/** ERA SSB ticket, version 1. */
class TAVIMO_EXPORT SSBv1Ticket : public SSBTicketBase
{
    // The fields follow each other without a gap and end before bit 337, inside the 107 bytes that
    // maybeSSB() demands. The numeric and alphanumeric codes of a station share the same 30 bits;
    // the type bit before them is not consulted, so the caller has to pick one.
    Q_GADGET
    TAVIMO_SSB_NUMBER(int, version, 0, 4)
    TAVIMO_SSB_NUMBER(int, issuerCode, 4, 14)
    TAVIMO_SSB_NUMBER(int, rct2TypeIndicator, 18, 1)
    TAVIMO_SSB_NUMBER(int, numberOfTickets, 19, 6)
    TAVIMO_SSB_NUMBER(int, numberOfAdultPassengers, 25, 7)
    TAVIMO_SSB_NUMBER(int, numberOfChildPassengers, 32, 7)
    TAVIMO_SSB_NUMBER(int, firstDayOfValidityDay, 39, 9)
    TAVIMO_SSB_NUMBER(int, lastDayOfValidityDay, 48, 9)
    TAVIMO_SSB_NUMBER(int, customerNumberType, 57, 1)
    TAVIMO_SSB_NUMBER(quint64, customerNumber, 58, 47)
    TAVIMO_SSB_NUMBER(int, departureStationType, 105, 1)
    TAVIMO_SSB_NUMBER(int, departureStationNum, 106, 30)
    TAVIMO_SSB_TEXT(departureStationAlpha, 106, 5)
    TAVIMO_SSB_NUMBER(int, arrivalStationType, 136, 1)
    TAVIMO_SSB_NUMBER(int, arrivalStationNum, 137, 30)
    TAVIMO_SSB_TEXT(arrivalStationAlpha, 137, 5)
    TAVIMO_SSB_NUMBER(int, departureTimeSlot, 167, 6)
    TAVIMO_SSB_NUMBER(int, trainNumber, 173, 17)
    TAVIMO_SSB_NUMBER(quint64, reservationReference, 190, 40)
    TAVIMO_SSB_NUMBER(int, classOfTransport, 230, 6)
    TAVIMO_SSB_NUMBER(int, coachNumber, 236, 10)
    TAVIMO_SSB_NUMBER(int, seatNumber, 246, 7)
    TAVIMO_SSB_TEXT(berthNumber, 253, 1)
    TAVIMO_SSB_NUMBER(int, overbookingIndicator, 259, 1)
    TAVIMO_SSB_TEXT(issuerPNRNumber, 260, 7)
    TAVIMO_SSB_NUMBER(int, ticketType, 302, 4)
    TAVIMO_SSB_NUMBER(int, specimen, 306, 1)
    TAVIMO_SSB_TEXT(viaStations, 307, 5)

public:
    // Leaves the data empty, so isValid() is false.
    SSBv1Ticket() = default;
    /** Invalid, with a warning, unless @p data passes maybeSSB(). */
    explicit SSBv1Ticket(const QByteArray &data);

    static bool maybeSSB(const QByteArray &data);

    // Day 32 is 1 February 2024 for a context of 15 January 2024, and 1 February 2025 for one of
    // 15 March 2024.
    Q_INVOKABLE QDate firstDayOfValidity(const QDateTime &contextDate) const;
    Q_INVOKABLE QDate firstDayOfValidity() const;
    /** The start of the half-hour slot of departure on the first day of validity. */
    Q_INVOKABLE QDateTime departureTime(const QDateTime &contextDate) const;
    Q_INVOKABLE QDateTime departureTime() const;
};

} // namespace Tavimo

// Has to stand outside the namespace, with the qualified type name.
Q_DECLARE_METATYPE(Tavimo::SSBv1Ticket)
