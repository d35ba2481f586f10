/*
 * Maps the bit fields of a version 3 ticket to read-only properties and adds methods that turn its
 * day offsets into dates. The ticket type code tells which of the overlapping layouts holds
 * meaningful values; the plain accessors leave that test to the caller, while the date methods
 * make it themselves. Dates need a context date, because the ticket stores no full year.
 */
#pragma once

#include "tickets/ssb/ssbticketbase.h"

namespace Tavimo {

/** ERA SSB ticket, version 3: a common part and from bit 145 one of four
 *  layouts by ticket type. Every layout is readable whatever the type. */
class TAVIMO_EXPORT SSBv3Ticket : public SSBTicketBase
{
    // The common part fills bits 0 to 144 without a gap, and each layout starts again at bit 145.
    // The longest layouts end before bit 463, inside the 114 bytes that maybeSSB() demands. In
    // types 1 to 3 the two station codes share 60 bits: as numbers they are a list type of 4 bits
    // and two codes of 28, as text two codes of 30. The arrival code therefore starts 2 bits
    // earlier as text, for example at 178 instead of 180. The caller chooses by the NumericOrAlpha
    // bit.
    Q_GADGET
    TAVIMO_SSB_NUMBER(int, version, 0, 4)
    TAVIMO_SSB_NUMBER(int, issuerCode, 4, 14)
    TAVIMO_SSB_NUMBER(int, id, 18, 4)
    TAVIMO_SSB_NUMBER(int, ticketTypeCode, 22, 5)
    TAVIMO_SSB_NUMBER(int, numberOfAdultPassengers, 27, 7)
    TAVIMO_SSB_NUMBER(int, numberOfChildPassengers, 34, 7)
    TAVIMO_SSB_NUMBER(int, specimen, 41, 1)
    TAVIMO_SSB_NUMBER(int, classOfTravel, 42, 6)
    TAVIMO_SSB_TEXT(tcn, 48, 14)
    TAVIMO_SSB_NUMBER(int, yearOfIssue, 132, 4)
    TAVIMO_SSB_NUMBER(int, issuingDay, 136, 9)

    // IRT_RES_BOA
    TAVIMO_SSB_NUMBER(int, type1SubTicketType, 145, 2)
    TAVIMO_SSB_NUMBER(int, type1StationCodeNumericOrAlpha, 147, 1)
    TAVIMO_SSB_NUMBER(int, type1StationCodeListType, 148, 4)
    TAVIMO_SSB_NUMBER(int, type1DepartureStationNum, 152, 28)
    TAVIMO_SSB_TEXT(type1DepartureStationAlpha, 148, 5)
    TAVIMO_SSB_NUMBER(int, type1ArrivalStationNum, 180, 28)
    TAVIMO_SSB_TEXT(type1ArrivalStationAlpha, 178, 5)
    TAVIMO_SSB_NUMBER(int, type1DepartureDate, 208, 9)
    TAVIMO_SSB_NUMBER(int, type1DepartureTime, 217, 11)
    TAVIMO_SSB_TEXT(type1TrainNumber, 228, 5)
    TAVIMO_SSB_NUMBER(int, type1CoachNumber, 258, 10)
    TAVIMO_SSB_TEXT(type1SeatNumber, 268, 3)
    TAVIMO_SSB_NUMBER(int, type1OverbookingIndicator, 286, 1)
    TAVIMO_SSB_NUMBER(int, type1InformationMessages, 287, 14)
    TAVIMO_SSB_TEXT(type1OpenText, 301, 27)

    // NRT
    TAVIMO_SSB_NUMBER(int, type2ReturnJourneyFlag, 145, 1)
    TAVIMO_SSB_NUMBER(int, type2FirstDayOfValidity, 146, 9)
    TAVIMO_SSB_NUMBER(int, type2LastDayOfValidity, 155, 9)
    TAVIMO_SSB_NUMBER(int, type2StationCodeNumericOrAlpha, 164, 1)
    TAVIMO_SSB_NUMBER(int, type2StationCodeListType, 165, 4)
    TAVIMO_SSB_NUMBER(int, type2DepartureStationNum, 169, 28)
    TAVIMO_SSB_TEXT(type2DepartureStationAlpha, 165, 5)
    TAVIMO_SSB_NUMBER(int, type2ArrivalStationNum, 197, 28)
    TAVIMO_SSB_TEXT(type2ArrivalStationAlpha, 195, 5)
    TAVIMO_SSB_NUMBER(int, type2InformationMessages, 225, 14)
    TAVIMO_SSB_TEXT(type2OpenText, 239, 37)

    // GRT
    TAVIMO_SSB_NUMBER(int, type3ReturnJourneyFlag, 145, 1)
    TAVIMO_SSB_NUMBER(int, type3FirstDayOfValidity, 146, 9)
    TAVIMO_SSB_NUMBER(int, type3LastDayOfValidity, 155, 9)
    TAVIMO_SSB_NUMBER(int, type3StationCodeNumericOrAlpha, 164, 1)
    TAVIMO_SSB_NUMBER(int, type3StationCodeListType, 165, 4)
    TAVIMO_SSB_NUMBER(int, type3DepartureStationNum, 169, 28)
    TAVIMO_SSB_TEXT(type3DepartureStationAlpha, 165, 5)
    TAVIMO_SSB_NUMBER(int, type3ArrivalStationNum, 197, 28)
    TAVIMO_SSB_TEXT(type3ArrivalStationAlpha, 195, 5)
    TAVIMO_SSB_TEXT(type3NameOfGroupLeader, 225, 12)
    TAVIMO_SSB_NUMBER(int, type3CountermarkNumber, 297, 8)
    TAVIMO_SSB_NUMBER(int, type3InformationMessages, 305, 14)
    TAVIMO_SSB_TEXT(type3OpenText, 319, 24)

    // RPT
    TAVIMO_SSB_NUMBER(int, type4RPTSubTicketType, 145, 2)
    TAVIMO_SSB_NUMBER(int, type4FirstDayOfValidity, 147, 9)
    TAVIMO_SSB_NUMBER(int, type4LastDayOfValidity, 156, 9)
    TAVIMO_SSB_NUMBER(int, type4NumberOfDaysOfTravelAllowed, 165, 7)
    TAVIMO_SSB_NUMBER(int, type4CountryCode1, 172, 7)
    TAVIMO_SSB_NUMBER(int, type4CountryCode2, 179, 7)
    TAVIMO_SSB_NUMBER(int, type4CountryCode3, 186, 7)
    TAVIMO_SSB_NUMBER(int, type4CountryCode4, 193, 7)
    TAVIMO_SSB_NUMBER(int, type4SecondPage, 200, 1)
    TAVIMO_SSB_NUMBER(int, type4InformationMessages, 201, 14)
    TAVIMO_SSB_TEXT(type4OpenText, 215, 40)

public:
    // The values are compared with ticketTypeCode, so they have to stay the numbers stored in the
    // ticket. That field has five bits and can hold codes that are not listed here.
    enum TicketType
    {
        IRT_RES_BOA = 1,
        NRT = 2,
        GRT = 3,
        RPT = 4,
    };
    // Makes the names available through the meta-object; it has to follow the enum.
    Q_ENUM(TicketType)

    SSBv3Ticket() = default;
    /** Invalid, with a warning, unless @p data passes maybeSSB(). */
    explicit SSBv3Ticket(const QByteArray &data);

    // Tests size and version nibble, not the ticket type, so a ticket of an unlisted type is still
    // valid.
    static bool maybeSSB(const QByteArray &data);

    /** @p count six-bit characters from bit @p start, each the ASCII character 32 above its value. */
    QString readString(int start, int count) const;

    /** The issuing day in the first year on or after @p contextDate's that ends in yearOfIssue. */
    Q_INVOKABLE QDate issueDate(const QDateTime &contextDate) const;
    // The overloads without an argument take the current time as context, so their result can
    // change from one year to the next.
    Q_INVOKABLE QDate issueDate() const;
    // type1DepartureDate counts days from the issue date, so 0 means departure on the day of
    // issue. Null unless the type is IRT_RES_BOA.
    Q_INVOKABLE QDate type1DepartureDay(const QDateTime &contextDate) const;
    Q_INVOKABLE QDate type1DepartureDay() const;
    // For NRT tickets. Both ends of the validity are counted from the issue date, so the last day
    // does not depend on the first.
    Q_INVOKABLE QDate type2ValidFrom(const QDateTime &contextDate) const;
    Q_INVOKABLE QDate type2ValidFrom() const;
    Q_INVOKABLE QDate type2ValidUntil(const QDateTime &contextDate) const;
    Q_INVOKABLE QDate type2ValidUntil() const;
    // For GRT tickets. The offsets occupy the same bits as those of NRT, so the type test alone
    // keeps one from being read as the other.
    Q_INVOKABLE QDate type3ValidFrom(const QDateTime &contextDate) const;
    Q_INVOKABLE QDate type3ValidFrom() const;
    // Pass the same context as for type3ValidFrom(), so that both ends rest on one issue date.
    Q_INVOKABLE QDate type3ValidUntil(const QDateTime &contextDate) const;
    Q_INVOKABLE QDate type3ValidUntil() const;

private:
    /** The issue date plus @p days when the ticket is of @p type. */
    QDate daysAfterIssue(TicketType type, int days, const QDateTime &contextDate) const;
};

} // namespace Tavimo

// Lets the reader hand out the ticket in a QVariant.
Q_DECLARE_METATYPE(Tavimo::SSBv3Ticket)
