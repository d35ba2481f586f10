/*
 * Reads UIC 918.3 railway barcodes and turns them into train reservations, or into a single ticket
 * if no reservation or other result comes out. The parsed barcode is the node's content, and
 * expansion only supplies a context time from its issuing date. Results then come from two sources
 * that add to one list: the RCT2 layout, with an outbound and perhaps a return trip, and the
 * flexible record, whose documents go through the FCB converter. Ticket, seat and reservation are
 * filled step by step and shared by these stages, so the order of the assignments matters.
 */
#include "engine/extractordocumentnode.h"
#include "model/seat.h"
#include "model/ticket.h"
#include "model/trainreservation.h"
#include "model/traintrip.h"
#include "postprocess/extractorvalidator.h"
#include "processors/builtinprocessor_p.h"
#include "processors/ticketbarcodetoken_p.h"
#include "processors/uic9183documentprocessor_p.h"
#include "tickets/uic9183/rct2ticket.h"
#include "tickets/uic9183/uic9183flex.h"
#include "tickets/uic9183/uic9183head.h"
#include "tickets/uic9183/uic9183parser.h"
#include "tickets/uic9183/uic9183ticketlayoutfield.h"
#include "tickets/uic9183/vendor0080blorderblock.h"
#include "uper/fcb/fcbconverter.h"

#include <lingwa/lingwa.h>

#include <cmath>

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<Uic9183DocumentProcessor>(u"internal/uic9183");

void setTimes(TrainTrip &trip, const QDateTime &departure, const QDateTime &arrival)
{
    // A departure at midnight without arrival is a date only.
    const bool equal = departure == arrival || (!departure.isValid() && !arrival.isValid());
    // Equal times, or none at all, set nothing either. A departure at 00:00 with an arrival at
    // 06:10 does set both, since the arrival shows that midnight is a real time here.
    if (equal || (!arrival.isValid() && departure.time() == QTime(0, 0))) {
        return;
    }
    trip.setDepartureTime(departure);
    trip.setArrivalTime(arrival);
}

QDate departureDay(const QDateTime &departure, const Rct2Ticket &rct2)
{
    // Without a departure time the trip is dated to the first day of validity.
    return departure.isValid() ? departure.date() : rct2.firstDayOfValidity();
}

Uic9183Flex flexRecord(const Uic9183Parser &parser)
{
    // The result can be invalid, so callers test isValid() before they use it.
    return Uic9183Flex(parser.findBlock(Uic9183Flex::RecordId));
}
} // namespace

Uic9183DocumentProcessor::Uic9183DocumentProcessor()
{
    // Makes both types known to Qt's meta-type system at run time; no other method of this class
    // uses them.
    qRegisterMetaType<Uic9183TicketLayoutField>();
    qRegisterMetaType<Vendor0080BLOrderBlock>();
}

bool Uic9183DocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView) const
{
    return Uic9183Parser::maybeUic9183(encodedData);
}

ExtractorDocumentNode Uic9183DocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    // An explicit MIME type reaches here without the sniff test.
    if (!Uic9183Parser::maybeUic9183(encodedData)) {
        return {};
    }
    Uic9183Parser parser;
    parser.parse(encodedData);
    if (!parser.isValid()) {
        return {};
    }
    ExtractorDocumentNode node;
    node.setContent(QVariant::fromValue(parser));
    return node;
}

void Uic9183DocumentProcessor::expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    // A context time that is already set takes precedence over the issuing date in the barcode.
    if (node.contextDateTime().isValid()) {
        return;
    }
    const auto parser = node.content().value<Uic9183Parser>();
    // The flexible record is asked before the head record. Once it is valid the search ends,
    // whatever its issuing time.
    if (const auto flex = flexRecord(parser); flex.isValid()) {
        node.setContextDateTime(flex.issuingDateTime());
        return;
    }
    if (const Uic9183Head head(parser.findBlock(Uic9183Head::RecordId)); head.isValid()) {
        node.setContextDateTime(head.issuingDateTime());
    }
}

void Uic9183DocumentProcessor::beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    const auto parser = node.content().value<Uic9183Parser>();
    if (!parser.isValid()) {
        return;
    }

    Ticket ticket;
    ticket.setName(parser.name());
    ticket.setTicketToken(Internal::binaryTicketToken(parser.rawData()));
    Seat seat;
    if (const auto seatingType = parser.seatingType(); !seatingType.isEmpty()) {
        seat.setSeatingType(seatingType);
    }
    TrainReservation reservation;
    reservation.setReservationNumber(parser.pnr());
    reservation.setUnderName(QVariant::fromValue(parser.person()));

    ExtractorValidator validator;
    // Restricts the validator to train trips, the only elements checked with it below.
    validator.setAcceptedTypes({ &TrainTrip::staticMetaObject });

    QList<QVariant> result;
    const auto rct2 = parser.rct2Ticket();
    if (rct2.isValid()) {
        TrainTrip outbound;
        TrainTrip returnTrip;
        outbound.setProvider(parser.issuer());
        const auto type = rct2.type();
        // Only these two types supply a train, coach and seat number.
        if (type == Rct2Ticket::TransportReservation || type == Rct2Ticket::Reservation) {
            outbound.setTrainNumber(rct2.trainNumber());
            seat.setSeatSection(rct2.coachNumber());
            seat.setSeatNumber(rct2.seatNumber());
        }
        // For a rail pass or an unknown type the outbound trip keeps just its provider, and the
        // validator decides whether that is enough.
        if (type != Rct2Ticket::RailPass && type != Rct2Ticket::Unknown) {
            outbound.setDepartureStation(parser.outboundDepartureStation());
            outbound.setArrivalStation(parser.outboundArrivalStation());
            outbound.setDepartureDay(departureDay(rct2.outboundDepartureTime(), rct2));
            setTimes(outbound, rct2.outboundDepartureTime(), rct2.outboundArrivalTime());
        }
        if (type == Rct2Ticket::Transport) {
            // A return trip is filled in only if its departure station has a name; otherwise it
            // stays default-constructed and still goes through the validator.
            if (const auto returnStation = parser.returnDepartureStation(); !returnStation.name().isEmpty()) {
                returnTrip.setProvider(parser.issuer());
                returnTrip.setDepartureStation(returnStation);
                returnTrip.setArrivalStation(parser.returnArrivalStation());
                returnTrip.setDepartureDay(departureDay(rct2.returnDepartureTime(), rct2));
                setTimes(returnTrip, rct2.returnDepartureTime(), rct2.returnArrivalTime());
            }
        }
        if (!rct2.currency().isEmpty()) {
            reservation.setPriceCurrency(rct2.currency());
            reservation.setTotalPrice(rct2.price());
        }
        // These names replace the parser's name and have to be set before the loop below puts the
        // ticket into the reservations.
        if (type == Rct2Ticket::Upgrade) {
            ticket.setName(lingwad("tavimo6", "Upgrade").toString());
        } else if (type == Rct2Ticket::Reservation) {
            ticket.setName(lingwad("tavimo6", "Reservation").toString());
        }
        ticket.setTicketedSeat(seat);
        // One reservation object serves both trips: each accepted trip overwrites the trip and
        // ticket in it, while number, passenger and price stay. The list thus gains none, one or
        // two entries here.
        for (const auto &trip : { outbound, returnTrip }) {
            const auto tripValue = QVariant::fromValue(trip);
            if (validator.isValidElement(tripValue)) {
                reservation.setReservationFor(tripValue);
                reservation.setReservedTicket(QVariant::fromValue(ticket));
                result.push_back(QVariant::fromValue(reservation));
            }
        }
    }

    ticket.setValidFrom(parser.validFrom());
    ticket.setValidUntil(parser.validUntil());

    if (const auto flex = flexRecord(parser); flex.isValid()) {
        const auto &fcb = flex.fcb();
        // Every document is offered to all three converters, which get the same prepared ticket
        // and the same result list, so entries from the RCT2 layout and from this record can stand
        // side by side.
        for (const auto &document : flex.transportDocuments()) {
            ticket.setIssuedBy(parser.issuer());
            ticket.setTicketNumber(parser.pnr());
            FcbConverter::readReservation(document, fcb, ticket, result);
            FcbConverter::readOpenTicket(document, fcb, ticket, result);
            FcbConverter::readCustomerCard(document, fcb, ticket, result);
        }
        // NaN stands for no price, so a price of 0 is still recorded.
        if (const auto price = FcbConverter::price(fcb); !std::isnan(price.value)) {
            ticket.setPriceCurrency(price.currency);
            ticket.setTotalPrice(price.value);
        }
    }

    // With nothing from either source, the ticket itself becomes the result. It now needs the
    // holder, number and issuer that a reservation would otherwise carry.
    if (result.isEmpty()) {
        ticket.setTicketedSeat(seat);
        ticket.setIssuedBy(parser.issuer());
        ticket.setTicketNumber(parser.pnr());
        ticket.setUnderName(parser.person());
        // An RCT2 price replaces one taken from the flexible record above.
        if (rct2.isValid() && !rct2.currency().isEmpty()) {
            ticket.setPriceCurrency(rct2.currency());
            ticket.setTotalPrice(rct2.price());
        }
        result.push_back(QVariant::fromValue(ticket));
    }
    node.addResult(result);
}
