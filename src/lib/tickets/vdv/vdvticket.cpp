/*
 * Checks a ticket message once, in the constructor, and then serves views and decoded values from
 * it. The blocks follow each other as header, product data, common transaction data,
 * product-specific transaction data and issue data, while the trailer is found from the end. Two
 * of the blocks vary in size, so the accessors add up the same offsets the constructor has
 * checked. A message that fails a check is not stored, and an empty message is what marks a ticket
 * as invalid.
 */
#include "tickets/vdv/vdvticket.h"

#include "engine/logging.h"
#include "model/person.h"
#include "tickets/vdv/vdvdatetime.h"
#include "tickets/vdv/vdvticketbasicdata.h"
#include "tickets/vdv/vdvticketcommontransactiondata.h"
#include "tickets/vdv/vdvticketheader.h"
#include "tickets/vdv/vdvticketissuedata.h"
#include "tickets/vdv/vdvtickettrailer.h"
#include "tickets/vdv/vdvtickettravelerdata.h"

#include <QStringDecoder>

#include <cstring>

using namespace Tavimo;

namespace {
constexpr int MinimumMessageSize = 111;
constexpr int ProductDataOffset = VdvTicketHeader::RecordSize;
constexpr uint32_t ProductDataTag = 0x85;
constexpr uint32_t ProductTransactionTag = 0x8A;
constexpr uint32_t BasicDataTag = 0xDA;
constexpr uint32_t TravelerDataTag = 0xDB;
} // namespace

// Written to only while a ticket is constructed; copies of the ticket then share it.
class Tavimo::VdvTicketPrivate : public QSharedData
{
public:
    const uint8_t *at(qsizetype offset) const
    {
        return reinterpret_cast<const uint8_t *>(message.constData()) + offset;
    }

    QByteArray message;
    QByteArray rawData;
};

VdvTicket::VdvTicket()
    : d(new VdvTicketPrivate)
{ }

// The message is stored only after the last check, so each early return leaves an empty but usable
// ticket.
VdvTicket::VdvTicket(const QByteArray &message, const QByteArray &rawData)
    : d(new VdvTicketPrivate)
{
    const auto size = message.size();
    if (size < MinimumMessageSize) {
        qCWarning(logCategory) << "Ticket data too small" << size;
        return;
    }
    const BER::Element product(message, ProductDataOffset);
    const auto productOk = product.isValid() && product.type() == ProductDataTag;
    if (!productOk || size < qsizetype(ProductDataOffset) + product.size()) {
        qCWarning(logCategory) << "Invalid product block" << productOk << product.size() << ProductDataOffset << size;
        return;
    }
    // With a 60-byte product element, the product-specific transaction starts at 18 + 60 + 17 =
    // 95.
    const auto transactionOffset = ProductDataOffset + product.size() + VdvTicketCommonTransactionData::RecordSize;
    const BER::Element transaction(message, transactionOffset);
    if (!transaction.isValid() || transaction.type() != ProductTransactionTag) {
        qCWarning(logCategory) << "Invalid product transaction block" << transaction.isValid() << transactionOffset
                               << size;
        return;
    }
    const auto issueOffset = qsizetype(transactionOffset) + transaction.size();
    // A lower bound, not an exact match: further bytes may lie between the issue data and the
    // trailer.
    if (size < issueOffset + VdvTicketIssueData::RecordSize + VdvTicketTrailer::RecordSize) {
        qCWarning(logCategory) << "Ticket data too small for VDV ticket trailer"
                               << issueOffset + VdvTicketIssueData::RecordSize;
        return;
    }
    const auto trailer = message.constData() + size - VdvTicketTrailer::RecordSize;
    if (std::memcmp(trailer, "VDV", 3) != 0) {
        qCWarning(logCategory) << "Invalid ticket trailer identifier:" << QByteArray(trailer, 3)
                               << ((uint8_t(trailer[3]) << 8) | uint8_t(trailer[4]));
        return;
    }
    d->message = message;
    d->rawData = rawData;
}

VdvTicket::VdvTicket(const VdvTicket &) = default;
VdvTicket &VdvTicket::operator=(const VdvTicket &) = default;
VdvTicket::~VdvTicket() = default;

bool VdvTicket::isValid() const
{
    return !d->message.isEmpty();
}

const VdvTicketHeader *VdvTicket::header() const
{
    return isValid() ? reinterpret_cast<const VdvTicketHeader *>(d->at(0)) : nullptr;
}

BER::Element VdvTicket::productData() const
{
    const BER::Element e(d->message, ProductDataOffset);
    return e.type() == ProductDataTag ? e : BER::Element();
}

// Needs no bounds check of its own, because a stored message has passed those of the constructor.
const VdvTicketCommonTransactionData *VdvTicket::commonTransactionData() const
{
    if (!isValid()) {
        return nullptr;
    }
    return reinterpret_cast<const VdvTicketCommonTransactionData *>(d->at(ProductDataOffset + productData().size()));
}

BER::Element VdvTicket::productSpecificTransactionData() const
{
    if (!isValid()) {
        return {};
    }
    const BER::Element e(
        d->message, ProductDataOffset + productData().size() + VdvTicketCommonTransactionData::RecordSize);
    return e.type() == ProductTransactionTag ? e : BER::Element();
}

const VdvTicketIssueData *VdvTicket::issueData() const
{
    if (!isValid()) {
        return nullptr;
    }
    // Must stay in step with the offsets in the constructor; a change to the block order there has
    // to be repeated here.
    const auto offset = ProductDataOffset + productData().size() + VdvTicketCommonTransactionData::RecordSize
        + productSpecificTransactionData().size();
    return reinterpret_cast<const VdvTicketIssueData *>(d->at(offset));
}

const VdvTicketTrailer *VdvTicket::trailer() const
{
    return isValid()
        ? reinterpret_cast<const VdvTicketTrailer *>(d->at(d->message.size() - VdvTicketTrailer::RecordSize))
        : nullptr;
}

// Can be invalid for a valid ticket too, as the constructor does not check the dates.
QDateTime VdvTicket::beginDateTime() const
{
    return isValid() ? header()->validityBegin() : QDateTime();
}

QDateTime VdvTicket::endDateTime() const
{
    return isValid() ? header()->validityEnd() : QDateTime();
}

int VdvTicket::issuerId() const
{
    return isValid() ? int(header()->kvpOrgId()) : 0;
}

int VdvTicket::operatorId() const
{
    return isValid() ? int(header()->pvOrgId()) : 0;
}

VdvTicket::ServiceClass VdvTicket::serviceClass() const
{
    const auto basic = productData().find(BasicDataTag);
    // The record is laid over the content only when all of its 17 bytes are present.
    if (basic.contentSize() < VdvTicketBasicData::RecordSize) {
        return UnknownClass;
    }
    const auto value = reinterpret_cast<const VdvTicketBasicData *>(basic.contentData())->serviceClass();
    // Values above 3 have no enumerator, so they are reported as unknown instead of being cast.
    if (value > FirstClassUpgrade) {
        qCDebug(logCategory) << "Unknown service class:" << value;
        return UnknownClass;
    }
    return static_cast<ServiceClass>(value);
}

Person VdvTicket::person() const
{
    const auto traveler = productData().find(TravelerDataTag);
    // The name follows the fixed record, so content that ends with the record holds no name and
    // gives an empty person.
    if (traveler.contentSize() <= VdvTicketTravelerData::RecordSize) {
        return {};
    }
    const auto nameData = traveler.contentData() + VdvTicketTravelerData::RecordSize;
    const auto available = traveler.contentSize() - VdvTicketTravelerData::RecordSize;
    // The name ends at the first zero byte or, without one, at the end of the element; it need not
    // be terminated.
    const auto nul = static_cast<const char *>(std::memchr(nameData, 0, size_t(available)));
    const QByteArrayView raw(nameData, nul ? nul - nameData : available);
    if (raw.isEmpty()) {
        return {};
    }
    // Stateless decoding reports a multi-byte character cut off at the end as an error instead of
    // waiting for more input.
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString name = decoder(raw);
    if (decoder.hasError()) {
        // Bytes that are not valid UTF-8 are read as Latin-1, which has a character for each byte
        // value.
        name = QString::fromLatin1(raw);
    }

    Person p;
    // "Anna#Berg" becomes given name Anna and family name Berg. A '#' in first place would leave
    // the given name empty, so it does not split.
    if (const auto hash = name.indexOf(QLatin1Char('#')); hash > 0) {
        p.setGivenName(name.left(hash));
        p.setFamilyName(name.mid(hash + 1));
    } else if (const auto at = name.indexOf(QLatin1Char('@')); at > 0) {
        // Just the first character and the one after the '@' are kept: "A12@B34" gives A and B.
        p.setGivenName(name.left(1));
        p.setFamilyName(name.mid(at + 1, 1));
    } else {
        p.setName(name);
    }
    return p;
}

QString VdvTicket::ticketNumber() const
{
    return isValid() ? QString::number(header()->ticketId()) : QString();
}

QByteArray VdvTicket::rawData() const
{
    return d->rawData;
}
