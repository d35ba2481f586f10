/*
 * Recognises DOSIPAS barcodes by their first three bytes, decodes them with the header version
 * these bytes name and turns the ticket data into results. nodeFromData() stores the decoded
 * header as the node's content, and beforeExtractors() reads it back through fcbOf(), which tells
 * the versions apart by the stored type. Transport documents that a reader understands give
 * results of their own; when there are none, a single ticket is filled from the FCB data as a
 * whole.
 */
#include "engine/extractordocumentnode.h"
#include "model/seat.h"
#include "model/ticket.h"
#include "processors/builtinprocessor_p.h"
#include "processors/dosipasdocumentprocessor_p.h"
#include "processors/ticketbarcodetoken_p.h"
#include "uper/dosipas/v1/uicbarcodeheader.h"
#include "uper/dosipas/v2/uicbarcodeheader.h"
#include "uper/fcb/fcbconverter.h"
#include "uper/fcb/fcbdocuments.h"

#include <cmath>
#include <optional>

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<DosipasDocumentProcessor>(u"internal/uic-dosipas");

// The header format "U1" or "U2" in uPER: a presence bit, the length 2, then
// seven bits per letter, so the third byte tells the version.
constexpr char VersionOneByte = 'c';
// The digit '2' is 0110010 in seven bits; with the following bit set the byte is 01100101, which
// is 0x65 or 'e'. The digit '1' gives 0x63 or 'c' in the same way.
constexpr char VersionTwoByte = 'e';

bool hasDosipasStart(const QByteArray &data)
{
    // The size test must come first, as three bytes are read after it. Without the cast, 0x81
    // would be negative where char is signed and the comparison could not succeed.
    return data.size() >= 3 && (uchar(data[0]) == 0x01 || uchar(data[0]) == 0x81) && data[1] == 'U'
        && (data[2] == VersionOneByte || data[2] == VersionTwoByte);
}

// One template serves both header versions, since the path to the data blocks is the same in each.
// The first block with FCB data wins and later blocks are not looked at.
template<typename Header>
std::optional<Fcb::UicRailTicketData> firstFcb(const Header &header)
{
    for (const auto &block : header.level2SignedData.level1Data.dataSequence) {
        if (auto fcb = block.fcb()) {
            return fcb;
        }
    }
    return std::nullopt;
}

// The FCB data of whichever header version the node holds, and its raw bytes.
std::optional<Fcb::UicRailTicketData> fcbOf(const QVariant &content, QByteArray &rawData)
{
    if (content.metaType() == QMetaType::fromType<Dosipas::v2::UicBarcodeHeader>()) {
        const auto header = content.value<Dosipas::v2::UicBarcodeHeader>();
        // Set before the search, so that the caller has the bytes for the ticket token even when
        // no block holds FCB data.
        rawData = header.rawData();
        return firstFcb(header);
    }
    if (content.metaType() == QMetaType::fromType<Dosipas::v1::UicBarcodeHeader>()) {
        const auto header = content.value<Dosipas::v1::UicBarcodeHeader>();
        rawData = header.rawData();
        return firstFcb(header);
    }
    return std::nullopt;
}
} // namespace

bool DosipasDocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView) const
{
    return hasDosipasStart(encodedData);
}

ExtractorDocumentNode DosipasDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    // Only a frame of the named format can decode as that version; asking the
    // other decoder first would log a failure for every such barcode.
    ExtractorDocumentNode node;
    // This also protects the read of the third byte below from data that was never passed to
    // acceptsData().
    if (!hasDosipasStart(encodedData)) {
        return node;
    }
    if (encodedData[2] == VersionTwoByte) {
        if (const Dosipas::v2::UicBarcodeHeader v2(encodedData); v2.isValid()) {
            node.setContent(QVariant::fromValue(v2));
        }
    } else if (const Dosipas::v1::UicBarcodeHeader v1(encodedData); v1.isValid()) {
        node.setContent(QVariant::fromValue(v1));
    }
    return node;
}

void DosipasDocumentProcessor::beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    QByteArray rawData;
    const auto fcb = fcbOf(node.content(), rawData);

    Ticket ticket;
    // The token is set before the loop because the readers are given this ticket along with each
    // document.
    ticket.setTicketToken(Internal::binaryTicketToken(rawData));
    if (!fcb) {
        node.addResult(QList<QVariant> { QVariant::fromValue(ticket) });
        return;
    }

    QList<QVariant> result;
    // All three readers see each document and share one list, so a single barcode can give several
    // results.
    for (const auto &document : Fcb::transportDocuments(*fcb)) {
        FcbConverter::readReservation(document, *fcb, ticket, result);
        FcbConverter::readOpenTicket(document, *fcb, ticket, result);
        FcbConverter::readCustomerCard(document, *fcb, ticket, result);
    }
    if (!result.isEmpty()) {
        node.addResult(result);
        return;
    }

    // Reached only when the FCB data is there but no reader added a result.
    ticket.setName(FcbConverter::ticketName(*fcb));
    Seat seat;
    seat.setSeatingType(FcbConverter::seatingType(*fcb));
    ticket.setTicketedSeat(seat);
    ticket.setIssuedBy(FcbConverter::issuer(*fcb));
    ticket.setTicketNumber(FcbConverter::pnr(*fcb));
    ticket.setUnderName(FcbConverter::person(*fcb));
    ticket.setValidFrom(FcbConverter::validFrom(*fcb));
    ticket.setValidUntil(FcbConverter::validUntil(*fcb));
    // NaN means that there is no price; the currency is then left unset too, so that it never
    // stands without an amount.
    if (const auto price = FcbConverter::price(*fcb); !std::isnan(price.value)) {
        ticket.setPriceCurrency(price.currency);
        ticket.setTotalPrice(price.value);
    }
    node.addResult(QList<QVariant> { QVariant::fromValue(ticket) });
}
