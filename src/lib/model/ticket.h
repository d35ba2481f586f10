/*
 * Declares Ticket, a value type that nests an Organization, a Seat and a Person and exposes its
 * token both raw and decoded. The decoded forms are read-only and change when ticketToken is set.
 */
#pragma once

#include "model/datatypes.h"
#include "model/organization.h"
#include "model/person.h"
#include "model/seat.h"
#include "model/token.h"
#include <QVariantList>

namespace Tavimo {
class TicketPrivate;

/** A ticket, with its barcode token. */
class TAVIMO_EXPORT Ticket
{
    TAVIMO_VALUE(Ticket)
public:
    /** The barcode kinds of earlier versions; no property uses it. */
    enum TicketTokenType
    {
        // The seven values here have the same numbers as their namesakes in Token::TokenType,
        // which goes on to add Code39 and EAN13.
        Unknown = 0,
        Url = 1,
        QRCode = 2,
        AztecCode = 3,
        Code128 = 4,
        DataMatrix = 5,
        PDF417 = 6,
    };
    // Keeps the enumerator names readable through the meta-object system.
    Q_ENUM(TicketTokenType)

private:
    TAVIMO_PROPERTY(QString, name, setName)
    TAVIMO_PROPERTY(Organization, issuedBy, setIssuedBy)
    TAVIMO_PROPERTY(QString, ticketNumber, setTicketNumber)
    TAVIMO_PROPERTY(Seat, ticketedSeat, setTicketedSeat)
    TAVIMO_PROPERTY(QString, ticketToken, setTicketToken)
    TAVIMO_COMPUTED_PROPERTY(Token::TokenType, ticketTokenType)
    TAVIMO_COMPUTED_PROPERTY(QVariant, ticketTokenData)
    TAVIMO_PROPERTY(Person, underName, setUnderName)
    TAVIMO_PROPERTY(QVariantList, subjectOf, setSubjectOf)
    TAVIMO_PROPERTY(QDateTime, validFrom, setValidFrom)
    TAVIMO_PROPERTY(QDateTime, validUntil, setValidUntil)
    TAVIMO_PROPERTY(double, totalPrice, setTotalPrice)
    TAVIMO_PROPERTY(QString, priceCurrency, setPriceCurrency)
    TAVIMO_PROPERTY(QString, identifier, setIdentifier)
};
} // namespace Tavimo

// Allows a Ticket to be placed in a QVariant property such as reservedTicket.
Q_DECLARE_METATYPE(Tavimo::Ticket)
