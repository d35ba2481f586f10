#pragma once

#include "tavimo_export.h"
#include "uper/fcb/uicrailticketdata.h"

#include "model/organization.h"
#include "model/person.h"
#include "model/place.h"
#include "model/programmembership.h"
#include "model/ticket.h"
#include "model/trainreservation.h"
#include "model/traintrip.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <limits>

// The station and membership helpers take the types of one FCB version; they are
// declared for each version and share one implementation.
#define TAVIMO_FCB_CONVERTER_VERSION(V)                                                                                \
    static QString fromStationIdentifier(Fcb::V::CodeTableType table, const Fcb::V::ReservationData &document);        \
    static QString fromStationIdentifier(Fcb::V::CodeTableType table, const Fcb::V::OpenTicketData &document);         \
    static QString fromStationIdentifier(Fcb::V::CodeTableType table, const Fcb::V::TrainLinkType &document);          \
    static QString fromStationIdentifier(                                                                              \
        Fcb::V::CodeTableType table, const Fcb::V::ReturnRouteDescriptionType &document);                              \
    static QString toStationIdentifier(Fcb::V::CodeTableType table, const Fcb::V::ReservationData &document);          \
    static QString toStationIdentifier(Fcb::V::CodeTableType table, const Fcb::V::OpenTicketData &document);           \
    static QString toStationIdentifier(Fcb::V::CodeTableType table, const Fcb::V::TrainLinkType &document);            \
    static QString toStationIdentifier(                                                                                \
        Fcb::V::CodeTableType table, const Fcb::V::ReturnRouteDescriptionType &document);                              \
    static ProgramMembership readProgramMembership(const QList<Fcb::V::TariffType> &tariffs);                          \
    static bool readRegionalValidity(const Fcb::V::RegionalValidityType &region, Fcb::V::CodeTableType table,          \
        const QDateTime &issuingDateTime, const TrainReservation &reservation, const TrainTrip &trip,                  \
        QVariantList &result);

namespace Tavimo {

/** Turns FCB ticket data of any version into tickets, train reservations and program memberships. */
class TAVIMO_EXPORT FcbConverter
{
public:
    /** A price; @c value is NaN when there is none. */
    struct Price
    {
        double value = std::numeric_limits<double>::quiet_NaN();
        QString currency;
    };

    // Values of the whole ticket.
    /** The name of the first transport document that has one. */
    static QString ticketName(const Fcb::UicRailTicketData &ticketData);
    /** The issuer's booking reference, else the first document's reference. */
    static QString pnr(const Fcb::UicRailTicketData &ticketData);
    /** The class of the first document that names "1" or "2". */
    static QString seatingType(const Fcb::UicRailTicketData &ticketData);
    /** The issuer's company code (four digits at least), else the security provider's. */
    static QString carrierId(const Fcb::UicRailTicketData &ticketData);
    /** The issuing company with its "uic:" identifier and its name. */
    static Organization issuer(const Fcb::UicRailTicketData &ticketData);
    /** The traveller when the ticket has exactly one, else an empty person. */
    static Person person(const Fcb::UicRailTicketData &ticketData);
    static QDateTime issuingDateTime(const Fcb::UicRailTicketData &ticketData);
    /** Start of validity of the first document that has one. */
    static QDateTime validFrom(const Fcb::UicRailTicketData &ticketData);
    /** End of validity of the first document that has one. */
    static QDateTime validUntil(const Fcb::UicRailTicketData &ticketData);
    /** The price of the last transport document, in the issuing currency. */
    static Price price(const Fcb::UicRailTicketData &ticketData);

    // Readers of one transport document (the ticket CHOICE of one DocumentData, of any
    // version, in a QVariant); each ignores documents of other kinds. @p ticket is the
    // caller's ticket, of which the readers use the issuer, number and token.
    /** Appends a train reservation for a reservation document when its trip is complete. */
    static void readReservation(
        const QVariant &document, const Fcb::UicRailTicketData &ticketData, const Ticket &ticket, QVariantList &result);
    /** Appends a train reservation per accepted train link or route of an open ticket. */
    static void readOpenTicket(
        const QVariant &document, const Fcb::UicRailTicketData &ticketData, const Ticket &ticket, QVariantList &result);
    /** Appends a program membership for a customer card. */
    static void readCustomerCard(
        const QVariant &document, const Fcb::UicRailTicketData &ticketData, const Ticket &ticket, QVariantList &result);

    /** Name and identifier of the from-station of a reservation or open ticket. */
    static void readDepartureStation(const QVariant &document, Place &place);
    /** Name and identifier of the to-station of a reservation or open ticket. */
    static void readArrivalStation(const QVariant &document, Place &place);
    /** German stations get their country instead of their "uic:80" identifier. */
    static void dropGermanStationIdentifier(Place &place);

    TAVIMO_FCB_CONVERTER_VERSION(v13)
    TAVIMO_FCB_CONVERTER_VERSION(v2)
    TAVIMO_FCB_CONVERTER_VERSION(v3)
};

} // namespace Tavimo

#undef TAVIMO_FCB_CONVERTER_VERSION
