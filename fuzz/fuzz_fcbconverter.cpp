// FCB ticket data of the version the first byte picks (0 version 1.3, 1 version 2,
// else version 3), converted as the barcode processors do: every ticket-level value,
// every document through the three readers and the station readers, then JSON-LD.

#include "fuzzsetup.h"

#include "jsonld/jsonlddocument.h"
#include "model/trainstation.h"
#include "uper/fcb/fcbconverter.h"
#include "uper/fcb/uicrailticketdata.h"

#include <optional>

// Decodes as one FCB version and moves the result into the version-independent type, so that the
// code after the switch need not know which version was read. Invalid data gives an empty
// optional.
template<typename T>
static std::optional<Tavimo::Fcb::UicRailTicketData> decode(const QByteArray &input)
{
    T ticket(input);
    if (!ticket.isValid()) {
        return {};
    }
    return Tavimo::Fcb::UicRailTicketData(std::move(ticket));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Tavimo;
    // The version byte must exist; for empty input, size - 1 below would also wrap around.
    if (size < 1) {
        return 0;
    }
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    std::optional<Fcb::UicRailTicketData> ticketData;
    switch (data[0]) {
    case 0:
        ticketData = decode<Fcb::v13::UicRailTicketData>(input);
        break;
    case 1:
        ticketData = decode<Fcb::v2::UicRailTicketData>(input);
        break;
    // All byte values from 2 to 255 land here, so random first bytes mostly exercise version 3.
    default:
        ticketData = decode<Fcb::v3::UicRailTicketData>(input);
        break;
    }
    if (!ticketData) {
        return 0;
    }

    QVariantList result;
    // The ticket is filled in before the readers run, because each of them is handed it along with
    // the document.
    Ticket ticket;
    ticket.setName(FcbConverter::ticketName(*ticketData));
    ticket.setTicketNumber(FcbConverter::pnr(*ticketData));
    ticket.setIssuedBy(FcbConverter::issuer(*ticketData));
    ticket.setUnderName(FcbConverter::person(*ticketData));
    ticket.setValidFrom(FcbConverter::validFrom(*ticketData));
    ticket.setValidUntil(FcbConverter::validUntil(*ticketData));
    Seat seat;
    seat.setSeatingType(FcbConverter::seatingType(*ticketData));
    ticket.setTicketedSeat(seat);
    const auto price = FcbConverter::price(*ticketData);
    ticket.setTotalPrice(price.value);
    ticket.setPriceCurrency(price.currency);
    FcbConverter::carrierId(*ticketData);
    FcbConverter::issuingDateTime(*ticketData);
    // The ticket goes in first and fromValue stores a copy. The check at the end relies on this
    // position: index 0 is the ticket, and everything after it came from a reader.
    result.push_back(QVariant::fromValue(ticket));

    // The lambda is generic because each version has its own document type; it is instantiated
    // once for each alternative of the variant.
    std::visit(
        [&](const auto &t) {
            // Each document goes through all three readers, whatever its kind, so they also meet
            // documents meant for one of the others.
            for (const auto &doc : t.transportDocument) {
                const auto document = doc.ticketVariant();
                FcbConverter::readReservation(document, *ticketData, ticket, result);
                FcbConverter::readOpenTicket(document, *ticketData, ticket, result);
                FcbConverter::readCustomerCard(document, *ticketData, ticket, result);
                // The station is new for each document but shared by the two calls, so the arrival
                // reader starts from whatever the departure reader left in it.
                TrainStation station;
                FcbConverter::readDepartureStation(document, station);
                FcbConverter::readArrivalStation(document, station);
            }
        },
        *ticketData);
    // the readers append only what they promise
    for (qsizetype i = 1; i < result.size(); ++i) {
        const auto &v = result.at(i);
        // A train reservation must name both stations and have a valid departure day. Anything
        // else a reader appends must be a program membership, so a reader that gains a new result
        // type needs a branch here.
        if (v.metaType() == QMetaType::fromType<TrainReservation>()) {
            const auto trip = v.value<TrainReservation>().reservationFor().value<TrainTrip>();
            FUZZ_CHECK(!trip.departureStation().name().isEmpty() && !trip.arrivalStation().name().isEmpty());
            FUZZ_CHECK(trip.departureDay().isValid());
        } else {
            FUZZ_CHECK(v.metaType() == QMetaType::fromType<ProgramMembership>());
        }
    }
    JsonLdDocument::toJson(result);
    return 0;
}
