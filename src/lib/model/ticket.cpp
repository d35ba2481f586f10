/*
 * Stores a ticket with its issuer, seat, holder, validity and price, and interprets its barcode
 * token on demand. The raw token string is the one stored source; kind and payload are derived
 * from it through Token at each call.
 */
#include "model/ticket.h"
#include "model/datatypes_p.h"
#include <limits>

namespace Tavimo {
class TicketPrivate : public QSharedData
{
public:
    QString name;
    Organization issuedBy;
    QString ticketNumber;
    Seat ticketedSeat;
    // Kept with its prefix, which both token functions need to recognise the barcode.
    QString ticketToken;
    Person underName;
    QVariantList subjectOf;
    QDateTime validFrom;
    QDateTime validUntil;
    // NaN means that no price is known, so a free ticket can still carry 0. Comparing NaN with ==
    // is false even against itself.
    double totalPrice = std::numeric_limits<double>::quiet_NaN();
    QString priceCurrency;
    QString identifier;

    // Last declared field first, from identifier back to name; the derived token values have no
    // entry as they follow from ticketToken.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &TicketPrivate::identifier, &TicketPrivate::priceCurrency, &TicketPrivate::totalPrice,
            &TicketPrivate::validUntil, &TicketPrivate::validFrom, &TicketPrivate::subjectOf, &TicketPrivate::underName,
            &TicketPrivate::ticketToken, &TicketPrivate::ticketedSeat, &TicketPrivate::ticketNumber,
            &TicketPrivate::issuedBy, &TicketPrivate::name };
    }
};

TAVIMO_MAKE_VALUE(Ticket)
TAVIMO_MAKE_PROPERTY(Ticket, QString, name, setName)
TAVIMO_MAKE_PROPERTY(Ticket, Organization, issuedBy, setIssuedBy)
TAVIMO_MAKE_PROPERTY(Ticket, QString, ticketNumber, setTicketNumber)
TAVIMO_MAKE_PROPERTY(Ticket, Seat, ticketedSeat, setTicketedSeat)
TAVIMO_MAKE_PROPERTY(Ticket, QString, ticketToken, setTicketToken)
TAVIMO_MAKE_PROPERTY(Ticket, Person, underName, setUnderName)
TAVIMO_MAKE_PROPERTY(Ticket, QVariantList, subjectOf, setSubjectOf)
TAVIMO_MAKE_PROPERTY(Ticket, QDateTime, validFrom, setValidFrom)
TAVIMO_MAKE_PROPERTY(Ticket, QDateTime, validUntil, setValidUntil)
TAVIMO_MAKE_PROPERTY(Ticket, double, totalPrice, setTotalPrice)
TAVIMO_MAKE_PROPERTY(Ticket, QString, priceCurrency, setPriceCurrency)
TAVIMO_MAKE_PROPERTY(Ticket, QString, identifier, setIdentifier)
} // namespace Tavimo

namespace Tavimo {
// Gives Unknown for an empty token or one without a recognised prefix.
Token::TokenType Ticket::ticketTokenType() const
{
    return Token::tokenType(d->ticketToken);
}

// May return text, bytes or an invalid variant, the last for an empty token.
QVariant Ticket::ticketTokenData() const
{
    return Token::tokenData(d->ticketToken);
}
} // namespace Tavimo
