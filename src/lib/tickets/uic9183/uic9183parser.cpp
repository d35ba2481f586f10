#include "uic9183parser.h"

#include "engine/logging.h"
#include "uic9183head.h"
#include "uic9183utils.h"

#include <zlib.h>

#include <cstring>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// Real payloads stay well below the first size; the cap bounds what a forged stream can make us allocate.
constexpr qsizetype InitialPayloadSize = 4096;
constexpr qsizetype MaxPayloadSize = 1024 * 1024;

// One issuer's tickets have a stray byte in U_HEAD and a mangled U_TLAY header.
void repairPayload(QByteArray &payload)
{
    if (payload.size() <= 600 || !payload.startsWith("U_HEAD0100531071") || payload[54] != 'U' || payload[36] != ' ') {
        return;
    }
    qCWarning(Tavimo::logCategory) << "Applying Renfe workaround for broken UIC 913.8 content...";
    payload.remove(36, 1);

    const auto p = payload.indexOf("U_TLAY00");
    // after the insertion below the rewrite reaches up to p + 20, so that byte must exist
    if (p < 0 || payload.size() < p + 20) {
        qCDebug(Tavimo::logCategory) << payload;
        return;
    }
    if (std::memcmp(payload.constData() + p + 12, "RCT2", 4) != 0) {
        payload.insert(p + 7, '1');
        payload.replace(p + 12, 4, "RCT2");
        payload.remove(p + 20, 1);
    }
    qCDebug(Tavimo::logCategory) << payload;
}

// An absent U_HEAD is no error worth a warning.
Uic9183Head usableHead(const Uic9183Parser &parser)
{
    const auto record = parser.findBlock(Uic9183Head::RecordId);
    return record.isNull() ? Uic9183Head() : Uic9183Head(record);
}

/** The inflated @p input; empty on a decompression error or a payload over the cap. */
QByteArray inflatePayload(const char *input, qsizetype inputSize)
{
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    if (inflateInit(&stream) != Z_OK) {
        qCWarning(Tavimo::logCategory) << "UIC 918.3 payload zlib decompression failed"
                                       << (stream.msg ? stream.msg : "");
        return {};
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input));
    stream.avail_in = uInt(inputSize);

    // One byte past the cap tells a payload of exactly the cap from a larger one.
    QByteArray payload(InitialPayloadSize, Qt::Uninitialized);
    qsizetype produced = 0;
    int ret = Z_OK;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef *>(payload.data() + produced);
        stream.avail_out = uInt(payload.size() - produced);
        // all input is there: finishing in one call spares zlib its window
        ret = inflate(&stream, Z_FINISH);
        produced = payload.size() - stream.avail_out;
        if (ret == Z_STREAM_END) {
            break;
        }
        if ((ret == Z_BUF_ERROR || ret == Z_OK) && stream.avail_out > 0) {
            // the stream ends early: keep the records inflated so far
            ret = Z_STREAM_END;
            break;
        }
        if (ret != Z_OK && ret != Z_BUF_ERROR) {
            break;
        }
        if (payload.size() > MaxPayloadSize) {
            break;
        }
        payload.resize(qMin(payload.size() * 2, MaxPayloadSize + 1));
    }

    if (produced > MaxPayloadSize) {
        qCWarning(Tavimo::logCategory) << "UIC 918.3 payload larger than" << MaxPayloadSize << "bytes";
        payload.clear();
    } else if (ret != Z_STREAM_END) {
        qCWarning(Tavimo::logCategory) << "UIC 918.3 payload zlib decompression failed"
                                       << (stream.msg ? stream.msg : "");
        payload.clear();
    } else {
        payload.truncate(produced);
    }
    inflateEnd(&stream);
    return payload;
}
} // namespace

class Tavimo::Uic9183ParserPrivate : public QSharedData
{
public:
    QByteArray rawData;
    QByteArray payload;
};

Uic9183Parser::Uic9183Parser()
    : d(new Uic9183ParserPrivate)
{ }

Uic9183Parser::Uic9183Parser(const Uic9183Parser &) = default;
Uic9183Parser::Uic9183Parser(Uic9183Parser &&) noexcept = default;
Uic9183Parser::~Uic9183Parser() = default;
Uic9183Parser &Uic9183Parser::operator=(const Uic9183Parser &) = default;
Uic9183Parser &Uic9183Parser::operator=(Uic9183Parser &&) noexcept = default;

void Uic9183Parser::parse(const QByteArray &data)
{
    // a moved-from parser gets a state of its own again
    if (!d) {
        d = new Uic9183ParserPrivate;
    }
    d->rawData.clear();
    d->payload.clear();

    const Uic9183Header header(data);
    if (!header.isValid()) {
        return;
    }
    d->rawData = data;
    const auto offset = header.compressedMessageOffset();
    d->payload = inflatePayload(data.constData() + offset, data.size() - offset);
    if (!d->payload.isEmpty()) {
        repairPayload(d->payload);
    }
}

bool Uic9183Parser::isValid() const
{
    return d && !d->payload.isEmpty();
}

QByteArray Uic9183Parser::rawData() const
{
    return d ? d->rawData : QByteArray();
}

QByteArray Uic9183Parser::payload() const
{
    return d ? d->payload : QByteArray();
}

Uic9183Header Uic9183Parser::header() const
{
    return Uic9183Header(rawData());
}

Uic9183Block Uic9183Parser::firstBlock() const
{
    return Uic9183Block(payload(), 0);
}

Uic9183Block Uic9183Parser::findBlock(const char *id) const
{
    // every step moves forward by at least the 12 header bytes, so the walk ends
    for (auto block = firstBlock(); !block.isNull(); block = block.nextBlock()) {
        if (block.isA(id)) {
            return block;
        }
    }
    return {};
}

QVariant Uic9183Parser::block(const QString &name) const
{
    if (name.size() != 6 || !isValid()) {
        return {};
    }
    if (name == QLatin1StringView(Uic9183Head::RecordId)) {
        const Uic9183Head head(findBlock(Uic9183Head::RecordId));
        return head.isValid() ? QVariant::fromValue(head) : QVariant();
    }
    if (name == QLatin1StringView(Uic9183TicketLayout::RecordId)) {
        const Uic9183TicketLayout layout(findBlock(Uic9183TicketLayout::RecordId));
        return layout.isValid() ? QVariant::fromValue(layout) : QVariant();
    }
    // U_FLEX and the vendor records 0080BL, 0080VU and 1154UT get their classes
    // here once they are read; until then scripts see their plain blocks.
    return QVariant::fromValue(findBlock(name.toUtf8().constData()));
}

void Uic9183Parser::setContextDate(const QDateTime &contextDate)
{
    Q_UNUSED(contextDate)
}

// The ticket accessors ask the records in a fixed order: U_HEAD, then the FCB
// data of U_FLEX and the vendor records (read in later steps, their places
// are marked), then the RCT2 layout.

QString Uic9183Parser::pnr() const
{
    const auto head = usableHead(*this);
    if (head.isValid()) {
        const auto key = head.ticketKey().trimmed();
        const auto issuer = head.issuerCompanyCodeNumeric();
        // some issuers append a counter to the booking reference
        if ((issuer == 1184 || issuer == 1088) && key.size() == 9 && key[7] == '_'_L1 && key[8].isDigit()) {
            return key.left(7);
        }
        if (issuer == 80) {
            if ((key.size() == 8 || key.size() == 9) && key[6] == '-'_L1 && key[7].isDigit()) {
                return key.left(6);
            }
            if (key.size() == 13 && key.endsWith("0101"_L1)) {
                return key.left(9);
            }
        }
        return key;
    }
    // FCB reference: with the U_FLEX record
    return {};
}

QString Uic9183Parser::name() const
{
    // FCB ticket name and 0080BL S-block 001: with those records
    const auto rct2 = rct2Ticket();
    return rct2.isValid() ? rct2.title() : QString();
}

QString Uic9183Parser::carrierId() const
{
    const auto head = usableHead(*this);
    if (head.isValid()) {
        return head.issuerCompanyCodeString();
    }
    // FCB carrier: with the U_FLEX record
    return header().signerCompanyCode();
}

Organization Uic9183Parser::issuer() const
{
    // the FCB issuer name: with the U_FLEX record
    Organization issuer;
    issuer.setIdentifier("uic:"_L1 + carrierId());
    return issuer;
}

QDateTime Uic9183Parser::validFrom() const
{
    // FCB, 0080BL, 118199 and 1154UT validity: with those records
    const auto rct2 = rct2Ticket();
    if (!rct2.isValid()) {
        return {};
    }
    const auto day = rct2.firstDayOfValidity();
    // a validity row with only a year leaves the departure as the better start
    if (day.month() == 1 && day.day() == 1 && rct2.outboundDepartureStation().isEmpty()) {
        const auto departure = rct2.outboundDepartureTime();
        if (departure.isValid()) {
            return departure;
        }
    }
    return QDateTime(day, QTime(0, 0));
}

QDateTime Uic9183Parser::validUntil() const
{
    // FCB, 0080BL, 118199 and 1154UT validity: with those records
    const auto rct2 = rct2Ticket();
    if (!rct2.isValid()) {
        return {};
    }
    const auto row = ticketLayout().text(3, 1, 36, 1).trimmed();
    const auto pos = qMax(row.lastIndexOf(' '_L1), row.lastIndexOf('-'_L1));
    if (pos < 1) {
        return rct2.outboundArrivalTime();
    }
    return QDateTime(QDate::fromString(row.mid(pos + 1), u"dd.MM.yyyy"_s), QTime(23, 59, 59));
}

Person Uic9183Parser::person() const
{
    // FCB traveller, 0080BL S-blocks 028 and 023, 1154UT KJ: with those records
    Person person;
    const auto rct2 = rct2Ticket();
    if (rct2.isValid()) {
        const auto name = rct2.passengerName();
        if (!name.isEmpty()) {
            person.setName(name);
        }
    }
    return person;
}

// 0080BL S-blocks and the FCB transport document overwrite these with the
// records that hold them.
TrainStation Uic9183Parser::outboundDepartureStation() const
{
    TrainStation station;
    if (const auto rct2 = rct2Ticket(); rct2.isValid()) {
        station.setName(rct2.outboundDepartureStation());
    }
    return station;
}

TrainStation Uic9183Parser::outboundArrivalStation() const
{
    TrainStation station;
    if (const auto rct2 = rct2Ticket(); rct2.isValid()) {
        station.setName(rct2.outboundArrivalStation());
    }
    return station;
}

TrainStation Uic9183Parser::returnDepartureStation() const
{
    TrainStation station;
    if (const auto rct2 = rct2Ticket(); rct2.isValid()) {
        station.setName(rct2.returnDepartureStation());
    }
    return station;
}

TrainStation Uic9183Parser::returnArrivalStation() const
{
    TrainStation station;
    if (const auto rct2 = rct2Ticket(); rct2.isValid()) {
        station.setName(rct2.returnArrivalStation());
    }
    return station;
}

QString Uic9183Parser::seatingType() const
{
    // FCB class and 0080BL S-block 014: with those records
    const auto rct2 = rct2Ticket();
    return rct2.isValid() ? rct2.outboundClass() : QString();
}

Uic9183TicketLayout Uic9183Parser::ticketLayout() const
{
    const auto record = findBlock(Uic9183TicketLayout::RecordId);
    return record.isNull() ? Uic9183TicketLayout() : Uic9183TicketLayout(record);
}

Rct2Ticket Uic9183Parser::rct2Ticket() const
{
    Rct2Ticket ticket(ticketLayout());
    if (const auto head = usableHead(*this); head.isValid()) {
        ticket.setContextDate(head.issuingDateTime());
    }
    return ticket;
}

QVariant Uic9183Parser::ticketLayoutVariant() const
{
    const auto layout = ticketLayout();
    return layout.isValid() ? QVariant::fromValue(layout) : QVariant();
}

QVariant Uic9183Parser::rct2TicketVariant() const
{
    const auto ticket = rct2Ticket();
    return ticket.isValid() ? QVariant::fromValue(ticket) : QVariant();
}

bool Uic9183Parser::maybeUic9183(const QByteArray &data)
{
    return Uic9183Header(data).isValid();
}
