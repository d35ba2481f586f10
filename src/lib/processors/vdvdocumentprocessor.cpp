/*
 * Turns VDV public-transport barcodes into tickets. Data that looks right is parsed, and only a
 * valid ticket becomes the node's content; the later step maps it to a single result with token,
 * class, name, validity, holder and price. Name and price need some derivation: the first comes
 * from the service class and product number, the second from bytes in the product data.
 */
#include "engine/extractordocumentnode.h"
#include "model/seat.h"
#include "model/ticket.h"
#include "processors/builtinprocessor_p.h"
#include "processors/ticketbarcodetoken_p.h"
#include "processors/vdvdocumentprocessor_p.h"
#include "tickets/vdv/berelement.h"
#include "tickets/vdv/vdvticket.h"
#include "tickets/vdv/vdvticketheader.h"
#include "tickets/vdv/vdvticketparser.h"

#include <lingwa/lingwa.h>

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<VdvDocumentProcessor>(u"internal/vdv");

// Product numbers of the nationwide tickets, which the barcode names by number only.
constexpr uint DeutschlandticketProduct = 9999;
constexpr uint DeutschlandsemesterticketProduct = 9996;
// Tag of the basic product data, whose bytes 8 to 10 hold the price in cents.
constexpr uint32_t BasicDataTag = 0xDA;

QString ticketName(const VdvTicket &vdv)
{
    // Tested before the product number, so an upgrade is named as such whatever product it belongs
    // to.
    if (vdv.serviceClass() == VdvTicket::FirstClassUpgrade) {
        return lingwad("tavimo6", "Upgrade").toString();
    }
    // The header may be null. In that case, as with any product number not listed, the generic
    // name below is used.
    if (const auto header = vdv.header()) {
        switch (header->productId()) {
        case DeutschlandticketProduct:
            return QStringLiteral("Deutschlandticket");
        case DeutschlandsemesterticketProduct:
            return QStringLiteral("Deutschlandsemesterticket");
        }
    }
    return lingwad("tavimo6", "Ticket").toString();
}

uint priceInCents(const VdvTicket &vdv)
{
    const auto basic = vdv.productData().find(BasicDataTag);
    // Content of 16 bytes or fewer counts as having no price; anything longer is sure to contain
    // bytes 8 to 10.
    if (!basic.isValid() || basic.contentSize() <= 16) {
        return 0;
    }
    // Read as unsigned bytes, because a plain char from 0x80 up could turn negative and spoil the
    // shifts.
    const auto *data = reinterpret_cast<const uint8_t *>(basic.contentData());
    // Most significant byte first: 00 13 24 gives 0x1324, which is 4900 cents or 49.00.
    return (uint(data[8]) << 16) | (uint(data[9]) << 8) | uint(data[10]);
}
} // namespace

bool VdvDocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView) const
{
    return VdvTicketParser::maybeVdvTicket(encodedData);
}

ExtractorDocumentNode VdvDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    // An explicit MIME type reaches here without the sniff test; without it
    // any bytes would go through the certificate chain and log why they fail.
    if (!VdvTicketParser::maybeVdvTicket(encodedData)) {
        return {};
    }
    VdvTicketParser parser;
    if (!parser.parse(encodedData)) {
        return {};
    }
    const auto ticket = parser.ticket();
    if (!ticket.isValid()) {
        return {};
    }
    ExtractorDocumentNode node;
    node.setContent(QVariant::fromValue(ticket));
    return node;
}

void VdvDocumentProcessor::beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    const auto vdv = node.content().value<VdvTicket>();
    if (!vdv.isValid()) {
        return;
    }

    Seat seat;
    switch (vdv.serviceClass()) {
    case VdvTicket::FirstClass:
    // An upgrade entitles to first class, so it gets the same seating type.
    case VdvTicket::FirstClassUpgrade:
        seat.setSeatingType(QStringLiteral("1"));
        break;
    case VdvTicket::SecondClass:
        seat.setSeatingType(QStringLiteral("2"));
        break;
    // Leaves the seating type unset rather than guessing a class.
    case VdvTicket::UnknownClass:
        break;
    }

    Ticket ticket;
    ticket.setTicketToken(Internal::binaryTicketToken(vdv.rawData()));
    ticket.setTicketedSeat(seat);
    ticket.setName(ticketName(vdv));
    ticket.setTicketNumber(vdv.ticketNumber());
    ticket.setValidFrom(vdv.beginDateTime());
    ticket.setValidUntil(vdv.endDateTime());
    ticket.setUnderName(vdv.person());
    // 0 is also what missing product data gives, so it sets neither price nor currency.
    if (const auto cents = priceInCents(vdv); cents != 0) {
        ticket.setTotalPrice(cents / 100.0);
        ticket.setPriceCurrency(QStringLiteral("EUR"));
    }
    node.addResult(QList<QVariant> { QVariant::fromValue(ticket) });
}
