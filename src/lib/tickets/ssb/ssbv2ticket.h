/*
 * Maps the bit fields of a version 2 ticket to read-only properties and adds methods that give the
 * first and last day of validity as dates. As in version 1, the values are decoded from the stored
 * bytes at each call, and the context date supplies the year that the day numbers lack.
 */
#pragma once

#include "tickets/ssb/ssbticketbase.h"

namespace Tavimo {

/** ERA SSB ticket, version 2: version 1 with a key version, a longer train
 *  number, the carrier and a reference. */
class TAVIMO_EXPORT SSBv2Ticket : public SSBTicketBase
{
    // Up to the issuer code the positions are those of version 1. The four bits of the key version
    // then move the fields by 4, and the longer train number moves those behind it by 12 in all.
    // The last field ends before bit 411, inside the 67 bytes that maybeSSB() demands.
    // departureTime is the raw six-bit number here, not a QDateTime.
    Q_GADGET
    TAVIMO_SSB_NUMBER(int, version, 0, 4)
    TAVIMO_SSB_NUMBER(int, issuerCode, 4, 14)
    TAVIMO_SSB_NUMBER(int, publicKeyVersion, 18, 4)
    TAVIMO_SSB_NUMBER(int, rct2TypeIndicator, 22, 1)
    TAVIMO_SSB_NUMBER(int, numberOfTickets, 23, 6)
    TAVIMO_SSB_NUMBER(int, numberOfAdultPassengers, 29, 7)
    TAVIMO_SSB_NUMBER(int, numberOfChildPassengers, 36, 7)
    TAVIMO_SSB_NUMBER(int, firstDayOfValidityDay, 43, 9)
    TAVIMO_SSB_NUMBER(int, lastDayOfValidityDay, 52, 9)
    TAVIMO_SSB_NUMBER(int, customerNumberType, 61, 1)
    TAVIMO_SSB_NUMBER(quint64, customerNumber, 62, 47)
    TAVIMO_SSB_NUMBER(int, departureStationType, 109, 1)
    TAVIMO_SSB_NUMBER(int, departureStationNum, 110, 30)
    TAVIMO_SSB_TEXT(departureStationAlpha, 110, 5)
    TAVIMO_SSB_NUMBER(int, arrivalStationType, 140, 1)
    TAVIMO_SSB_NUMBER(int, arrivalStationNum, 141, 30)
    TAVIMO_SSB_TEXT(arrivalStationAlpha, 141, 5)
    TAVIMO_SSB_NUMBER(int, departureTime, 171, 6)
    TAVIMO_SSB_NUMBER(int, trainNumber, 177, 25)
    TAVIMO_SSB_NUMBER(quint64, reservationReference, 202, 40)
    TAVIMO_SSB_NUMBER(int, classOfTransport, 242, 6)
    TAVIMO_SSB_NUMBER(int, coachNumber, 248, 10)
    TAVIMO_SSB_NUMBER(int, seatNumber, 258, 7)
    TAVIMO_SSB_TEXT(berthNumber, 265, 1)
    TAVIMO_SSB_NUMBER(int, overbookingIndicator, 271, 1)
    TAVIMO_SSB_TEXT(issuerPNRNumber, 272, 7)
    TAVIMO_SSB_NUMBER(int, ticketType, 314, 4)
    TAVIMO_SSB_NUMBER(int, specimen, 318, 1)
    TAVIMO_SSB_TEXT(viaStations, 319, 5)
    TAVIMO_SSB_NUMBER(int, railwayCarrierCode, 349, 14)
    TAVIMO_SSB_TEXT(reference, 363, 8)

public:
    // An empty, invalid ticket, whose date methods give null dates.
    SSBv2Ticket() = default;
    /** Invalid, with a warning, unless @p data passes maybeSSB() and has fewer
     *  than 100 adults and fewer than 100 children. */
    explicit SSBv2Ticket(const QByteArray &data);

    // Looks at size and version alone; the passenger limit is left to the constructor.
    static bool maybeSSB(const QByteArray &data);

    Q_INVOKABLE QDate firstDayOfValidity(const QDateTime &contextDate) const;
    Q_INVOKABLE QDate firstDayOfValidity() const;
    // The day number itself stays readable as lastDayOfValidityDay.
    Q_INVOKABLE QDate lastDayOfValidity(const QDateTime &contextDate) const;
    Q_INVOKABLE QDate lastDayOfValidity() const;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::SSBv2Ticket)
