/*
 * Turns railway barcodes in the ERA SSB format into results, reading version 3 tickets at fixed
 * bit positions. Raw or Base64 data is sniffed, decoded by the ticket reader and kept as node
 * content; the later step then picks the fields by ticket type. Stations decide the outcome: with
 * both of them named, the result is a train reservation holding trip, seat and ticket, otherwise
 * just the ticket. Days are worked out with the node's context time, so that has to be set before
 * the results are made.
 */
#include "engine/extractordocumentnode.h"
#include "engine/logging.h"
#include "model/organization.h"
#include "model/person.h"
#include "model/seat.h"
#include "model/ticket.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/traintrip.h"
#include "processors/builtinprocessor_p.h"
#include "processors/ssbdocumentprocessor_p.h"
#include "processors/ticketbarcodetoken_p.h"
#include "scripting/pricescanner.h"
#include "tickets/ssb/ssbticketreader.h"
#include "tickets/ssb/ssbv3ticket.h"
#include "tickets/uic9183/uicstationcode.h"

#include <QTime>

#include <algorithm>

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<SsbDocumentProcessor>(u"internal/era-ssb");

// Bit offsets of the version 3 layout by ticket type.
struct StationFields
{
    // One flag bit covers both stations and selects how their bits are read. The two readings
    // overlap: in a reservation the five 6-bit characters from bit 148 end at 177, while the
    // 28-bit number from bit 152 ends at 179, so only the selected one has meaning.
    int flag;
    int departureCode;
    int departureNumber;
    int arrivalCode;
    int arrivalNumber;
};
constexpr StationFields ReservationStations { 147, 148, 152, 178, 180 };
constexpr StationFields OpenStations { 164, 165, 169, 195, 197 };

void readStations(const SSBv3Ticket &ticket, const StationFields &f, TrainTrip &trip)
{
    // Both readings are extracted every time; station() ignores the one that the flag does not
    // select.
    const auto flag = ticket.readNumber(f.flag, 1);
    trip.setDepartureStation(SsbDocumentProcessor::station(
        flag, ticket.readString(f.departureCode, 5), ticket.readNumber(f.departureNumber, 28)));
    trip.setArrivalStation(SsbDocumentProcessor::station(
        flag, ticket.readString(f.arrivalCode, 5), ticket.readNumber(f.arrivalNumber, 28)));
}

void setValidity(Ticket &ticket, const QDate &from, const QDate &until)
{
    ticket.setValidFrom(from.startOfDay());
    ticket.setValidUntil(QDateTime(until, QTime(23, 59, 59)));
}

TrainStation uicStation(quint64 code)
{
    TrainStation station;
    station.setIdentifier(QLatin1String("uic:") + QString::number(code));
    // The number doubles as the name because beforeExtractors() takes a station without a name as
    // missing.
    station.setName(QString::number(code));
    return station;
}

bool isPlainText(const QByteArray &data)
{
    // Empty data counts as text, since all_of holds for an empty range, and so goes to the Base64
    // test.
    return std::all_of(data.begin(), data.end(), [](char c) {
        const auto u = uint8_t(c);
        return (u >= 0x20 && u < 0x7F) || (u >= 0x09 && u <= 0x0D);
    });
}

bool isUpperCaseLetter(QChar c)
{
    // ASCII is decided by range alone; other characters go by their Unicode category, so a capital
    // with an umlaut passes too.
    return c.unicode() < 128 ? (c >= u'A' && c <= u'Z') : c.category() == QChar::Letter_Uppercase;
}
} // namespace

TrainStation SsbDocumentProcessor::station(quint64 alphaFlag, const QString &code, quint64 number)
{
    if (alphaFlag == 0) {
        // Seven digits are a bare station code. Both bounds are excluded, so 1000000 and 9999999
        // give no station.
        if (number > 1000000 && number < 9999999) {
            return uicStation(number);
        }
        // Eight digits: the station code and its check digit.
        if (number >= 10000001 && number <= 99999998) {
            // 80001056, for example, splits into code 8000105 and digit 6, and is used only if the
            // digit computed for 8000105 is 6 as well. A mismatch ends in the empty station below.
            const auto code = unsigned(number / 10);
            if (UicStationCode::checkDigit(code) == int(number % 10)) {
                return uicStation(code);
            }
        }
        return {};
    }
    if (alphaFlag == 1 && code.size() == 5 && std::all_of(code.begin(), code.end(), isUpperCaseLetter)) {
        TrainStation station;
        station.setName(code);
        return station;
    }
    return {};
}

bool SsbDocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView) const
{
    // The raw test is only a size and a version nibble, which a short text
    // starting with '<' or a digit passes as well; a real ticket's signature
    // bytes are never all printable, so text counts only as Base64 of a ticket.
    return isPlainText(encodedData) ? SSBTicketReader::maybeBase64SSB(encodedData)
                                    : SSBTicketReader::maybeSSB(encodedData);
}

ExtractorDocumentNode SsbDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    // An explicit MIME type reaches here without the sniff test; the reader
    // warns about data of the wrong size, which is no news for unknown bytes.
    if (!SSBTicketReader::maybeSSB(encodedData)) {
        return {};
    }
    const auto ticket = SSBTicketReader::read(encodedData);
    if (ticket.isNull()) {
        return {};
    }
    ExtractorDocumentNode node;
    node.setContent(ticket);
    return node;
}

void SsbDocumentProcessor::beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    const auto content = node.content();
    // The reader's result is stored as it comes, so its type is checked before it is read as
    // version 3; other content adds no result here.
    if (content.metaType() != QMetaType::fromType<SSBv3Ticket>()) {
        return;
    }
    const auto ssb = content.value<SSBv3Ticket>();
    if (!ssb.isValid()) {
        return;
    }

    Seat seat;
    seat.setSeatingType(QString::number(ssb.readNumber(42, 6)));
    Ticket ticket;
    ticket.setTicketToken(Internal::binaryTicketToken(ssb.rawData()));
    Organization issuer;
    issuer.setIdentifier(QLatin1String("uic:") + QString::number(ssb.readNumber(4, 14)));
    TrainTrip trip;
    trip.setProvider(issuer);
    TrainReservation reservation;
    const auto reference = ssb.readString(48, 14);
    reservation.setReservationNumber(reference);
    ticket.setTicketNumber(reference);

    const auto context = node.contextDateTime();
    const auto type = ssb.readNumber(22, 5);
    switch (type) {
    // Only this type fills in train number, coach and seat number; for the others the seat holds
    // nothing but the class.
    case SSBv3Ticket::IRT_RES_BOA:
        trip.setDepartureDay(ssb.type1DepartureDay(context));
        trip.setTrainNumber(ssb.readString(228, 5));
        seat.setSeatSection(QString::number(ssb.readNumber(258, 10)));
        seat.setSeatNumber(ssb.readString(268, 3));
        readStations(ssb, ReservationStations, trip);
        break;
    case SSBv3Ticket::NRT: {
        readStations(ssb, OpenStations, trip);
        setValidity(ticket, ssb.type2ValidFrom(context), ssb.type2ValidUntil(context));
        const auto name = ssb.readString(239, 37).trimmed();
        // Only this case names the ticket, and that name is the text which the price scan after
        // the switch reads.
        if (!name.isEmpty()) {
            ticket.setName(name);
        }
        // An open ticket is tied to no particular train, so its first day of validity serves as
        // the day of departure.
        trip.setDepartureDay(ssb.type2ValidFrom(context));
        break;
    }
    case SSBv3Ticket::GRT: {
        readStations(ssb, OpenStations, trip);
        setValidity(ticket, ssb.type3ValidFrom(context), ssb.type3ValidUntil(context));
        trip.setDepartureDay(ssb.type3ValidFrom(context));
        Person leader;
        leader.setName(ssb.readString(225, 12));
        reservation.setUnderName(leader);
        break;
    }
    case SSBv3Ticket::RPT:
        qCWarning(logCategory) << "Unsupported SSB v3 ticket type:" << type;
        // Leaves the node without a result, unlike the default case, where a type not listed here
        // still yields a ticket with token, number and issuer because its trip has no stations.
        return;
    default:
        break;
    }

    // Open tickets may carry their price in the free text that names them.
    const PriceScanner scanner;
    const auto price = scanner.scanHighest(ticket.name());
    if (price.isValid()) {
        // Text that yielded a price is not kept as a name.
        ticket.setName({});
        reservation.setPriceCurrency(price.currency);
        reservation.setTotalPrice(price.value);
    }

    // A reservation needs both ends of the trip. A station number that fails its check digit, for
    // instance, leaves the name empty and leads here.
    if (trip.departureStation().name().isEmpty() || trip.arrivalStation().name().isEmpty()) {
        ticket.setIssuedBy(issuer);
        // The reservation that held the price is dropped, and the name no longer says it.
        if (price.isValid()) {
            ticket.setPriceCurrency(price.currency);
            ticket.setTotalPrice(price.value);
        }
        node.addResult(QList<QVariant> { QVariant::fromValue(ticket) });
        return;
    }
    reservation.setReservationFor(trip);
    ticket.setTicketedSeat(seat);
    reservation.setReservedTicket(ticket);
    node.addResult(QList<QVariant> { QVariant::fromValue(reservation) });
}
