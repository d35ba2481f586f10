/*
 * Turns the bytes of a UIC 918.3 barcode into ticket data. parse() checks the header, inflates the
 * message behind it and repairs one known malformed variant; after that only the raw bytes and the
 * payload are kept. The accessors walk the payload's records and decode the ones they need anew on
 * each call, so nothing derived can go stale, but repeated calls repeat the work. Most ticket
 * values come from the first source that has them, while stations are built up from several
 * sources in turn.
 */
#include "uic9183parser.h"

#include "engine/logging.h"
#include "uic9183flex.h"
#include "uic9183head.h"
#include "uic9183utils.h"
#include "uper/fcb/fcbconverter.h"
#include "vendor0080blblock.h"
#include "vendor0080vublock.h"
#include "vendor1154utblock.h"

#include <QJsonDocument>
#include <QJsonObject>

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
    // U_HEAD declares 53 bytes, so the next record should start at 53; a 'U' at 54 together with a
    // blank at 36 shows one byte too many. Position 36 is content offset 24, just where the
    // issuing time should begin. The length check comes first and keeps both index reads inside
    // the data.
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
        // The inserted digit completes the version to "01" and shifts the rest by one, which
        // brings the standard's name to p + 12, behind a regular 12-byte header. Removing one byte
        // at p + 20 afterwards undoes the shift, so everything behind it stays in place. The order
        // matters, as the later positions count on the insertion.
        payload.insert(p + 7, '1');
        payload.replace(p + 12, 4, "RCT2");
        payload.remove(p + 20, 1);
    }
    qCDebug(Tavimo::logCategory) << payload;
}

// An absent record arrives as a null block and makes an invalid head, so callers of this and the
// next three helpers need only test the result's isValid().
Uic9183Head usableHead(const Uic9183Parser &parser)
{
    return Uic9183Head(parser.findBlock(Uic9183Head::RecordId));
}

Uic9183Flex usableFlex(const Uic9183Parser &parser)
{
    return Uic9183Flex(parser.findBlock(Uic9183Flex::RecordId));
}

Vendor0080BLBlock usable0080BL(const Uic9183Parser &parser)
{
    return Vendor0080BLBlock(parser.findBlock(Vendor0080BLBlock::RecordId));
}

Vendor1154UTBlock usable1154UT(const Uic9183Parser &parser)
{
    return Vendor1154UTBlock(parser.findBlock(Vendor1154UTBlock::RecordId));
}

// The 118199 record is a JSON object whose members hold "yyMMddhhmm" times in UTC.
QDateTime read118199(const Uic9183Parser &parser, QLatin1StringView member)
{
    const auto record = parser.findBlock("118199");
    if (record.isNull()) {
        return {};
    }
    // Content that is no JSON object gives an empty object here, then an empty string and an
    // invalid time, so a broken record counts as an absent one.
    const auto json = QJsonDocument::fromJson(QByteArray(record.content(), record.contentSize())).object();
    auto dt = QDateTime::fromString(json.value(member).toString(), u"yyMMddhhmm"_s);
    if (!dt.isValid()) {
        return {};
    }
    // Qt reads a two-digit year as 19yy: "2503241530" first becomes 1925 and is moved to 2025.
    if (dt.date().year() < 2000) {
        dt = dt.addYears(100);
    }
    // The parsed value carries local time; rebuilding it from date and time relabels the same
    // clock reading as UTC, where a conversion would shift it.
    return QDateTime(dt.date(), dt.time(), Qt::UTC);
}

// 0080BL S-blocks with the name and the 7-digit number of an outbound station.
void readOutboundStation(const Uic9183Parser &parser, const char *nameId, const char *numberId, TrainStation &station)
{
    const auto bl = usable0080BL(parser);
    if (!bl.isValid()) {
        return;
    }
    if (const auto name = bl.findSubBlock(nameId); !name.isNull()) {
        station.setName(name.toString());
    }
    if (const auto number = bl.findSubBlock(numberId); !number.isNull() && number.contentSize() <= 7) {
        // the number is right-aligned in the 7 digits of a German station code
        const auto text = number.toString();
        // The prefix supplies the digits the number lacks: "105" takes "8000" and becomes 8000105,
        // while a full 7-digit number takes nothing.
        station.setIdentifier("ibnr:"_L1 + u"8000000"_s.left(qMax<qsizetype>(0, 7 - text.size())) + text);
    }
}

enum class ReturnEnd
{
    From,
    To
};

// The return end of an FCB open ticket of version V, when @p document is one that includes the return.
template<typename OpenTicket>
bool readOpenTicketReturn(const QVariant &document, ReturnEnd end, const TrainStation &outbound, TrainStation &station)
{
    // The types must match exactly because the variant's data is cast without conversion below.
    // False means "another type, try the next"; true means the document was dealt with, even if
    // the station was left as it was.
    if (document.metaType() != QMetaType::fromType<OpenTicket>()) {
        return false;
    }
    const auto &ticket = *static_cast<const OpenTicket *>(document.constData());
    if (!ticket.returnIncluded) {
        return true;
    }
    // An explicit return description replaces both name and identifier, whatever earlier sources
    // had set.
    if (ticket.returnDescriptionIsSet()) {
        const auto &description = ticket.returnDescription;
        if (end == ReturnEnd::From) {
            station.setName(description.fromStationNameUTF8);
            station.setIdentifier(FcbConverter::fromStationIdentifier(ticket.stationCodeTable, description));
        } else {
            station.setName(description.toStationNameUTF8);
            station.setIdentifier(FcbConverter::toStationIdentifier(ticket.stationCodeTable, description));
        }
    } else if (station.name() == outbound.name()) {
        // Without a description the ticket gives no return stations of its own, so the outbound
        // identifier is borrowed, and only if the names agree.
        station.setIdentifier(outbound.identifier());
    }
    return true;
}

// The 0080BL and FCB sources of a return station; @p outbound is the outbound
// station at the same place, whose identifier a station of the same name takes.
void readReturnStation(
    const Uic9183Parser &parser, const char *nameId, const TrainStation &outbound, ReturnEnd end, TrainStation &station)
{
    if (const auto bl = usable0080BL(parser); bl.isValid()) {
        if (const auto name = bl.findSubBlock(nameId); !name.isNull()) {
            station.setName(name.toString());
        }
        // Compared after the name above may have been replaced, so that the identifier belongs to
        // the final name.
        if (station.name() == outbound.name()) {
            station.setIdentifier(outbound.identifier());
        }
    }
    const auto flex = usableFlex(parser);
    if (!flex.hasTransportDocument()) {
        return;
    }
    // Taking the first entry is valid only because hasTransportDocument() was checked just before;
    // further documents are not looked at.
    const auto document = flex.transportDocuments().constFirst();
    // The chain stops at the first version whose type matches; a document that is no open ticket
    // passes through all three and changes nothing.
    readOpenTicketReturn<Fcb::v3::OpenTicketData>(document, end, outbound, station)
        || readOpenTicketReturn<Fcb::v2::OpenTicketData>(document, end, outbound, station)
        || readOpenTicketReturn<Fcb::v13::OpenTicketData>(document, end, outbound, station);
    FcbConverter::dropGermanStationIdentifier(station);
}

/** The inflated @p input; empty on a decompression error or a payload over the cap. */
QByteArray inflatePayload(const char *input, qsizetype inputSize)
{
    z_stream stream;
    // zlib takes its allocators and input pointer from this structure during initialisation; null
    // allocators select its defaults.
    std::memset(&stream, 0, sizeof(stream));
    if (inflateInit(&stream) != Z_OK) {
        qCWarning(Tavimo::logCategory) << "UIC 918.3 payload zlib decompression failed"
                                       << (stream.msg ? stream.msg : "");
        return {};
    }
    // The cast only satisfies zlib's non-const pointer type; inflate() does not write to its
    // input.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input));
    stream.avail_in = uInt(inputSize);

    // One byte past the cap tells a payload of exactly the cap from a larger one.
    QByteArray payload(InitialPayloadSize, Qt::Uninitialized);
    qsizetype produced = 0;
    int ret = Z_OK;
    // Each round fills the rest of the buffer and enlarges it if it was too small: 4096 doubles up
    // to 1048576, then grows once more by a single byte. A payload of exactly the cap can thus
    // still reach its end, while a larger one fills the extra byte and is refused below.
    for (;;) {
        // Set again in each round, as resizing can move the buffer.
        stream.next_out = reinterpret_cast<Bytef *>(payload.data() + produced);
        stream.avail_out = uInt(payload.size() - produced);
        // all input is there: finishing in one call spares zlib its window
        ret = inflate(&stream, Z_FINISH);
        produced = payload.size() - stream.avail_out;
        if (ret == Z_STREAM_END) {
            break;
        }
        // Space left in the output means that the input ran out. With a full buffer the same
        // return codes only ask for more room.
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

    // Tested before the return code, since an oversized payload also leaves the loop without a
    // stream end and would otherwise be reported as a decompression failure.
    if (produced > MaxPayloadSize) {
        qCWarning(Tavimo::logCategory) << "UIC 918.3 payload larger than" << MaxPayloadSize << "bytes";
        payload.clear();
    } else if (ret != Z_STREAM_END) {
        qCWarning(Tavimo::logCategory) << "UIC 918.3 payload zlib decompression failed"
                                       << (stream.msg ? stream.msg : "");
        payload.clear();
    } else {
        // The buffer was allocated uninitialised, so the bytes behind the produced ones must not
        // get out.
        payload.truncate(produced);
    }
    // Every way out of the loop leads here, which releases zlib's state on success and failure
    // alike.
    inflateEnd(&stream);
    return payload;
}
} // namespace

// rawData is the whole barcode and is set once the header is valid; payload stays empty if
// inflating fails, so raw data without a payload is a possible state.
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
    // Cleared before any check, so a failed parse does not leave the previous ticket behind.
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
    // Says that something was inflated, not that it holds a well-formed record.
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

// Returns the first record with this id. The walk also ends at a malformed record, so records
// behind one are not found.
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

// Known ids give their decoded type, or an invalid variant if the record is absent or does not
// decode. Any other id gives the plain block, and there an absent record is a valid variant
// holding a null block.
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
    if (name == QLatin1StringView(Uic9183Flex::RecordId)) {
        const Uic9183Flex flex(findBlock(Uic9183Flex::RecordId));
        return flex.isValid() ? QVariant::fromValue(flex) : QVariant();
    }
    if (name == QLatin1StringView(Vendor0080BLBlock::RecordId)) {
        const Vendor0080BLBlock record(findBlock(Vendor0080BLBlock::RecordId));
        return record.isValid() ? QVariant::fromValue(record) : QVariant();
    }
    if (name == QLatin1StringView(Vendor0080VUBlock::RecordId)) {
        const Vendor0080VUBlock record(findBlock(Vendor0080VUBlock::RecordId));
        return record.isValid() ? QVariant::fromValue(record) : QVariant();
    }
    if (name == QLatin1StringView(Vendor1154UTBlock::RecordId)) {
        const Vendor1154UTBlock record(findBlock(Vendor1154UTBlock::RecordId));
        return record.isValid() ? QVariant::fromValue(record) : QVariant();
    }
    return QVariant::fromValue(findBlock(name.toUtf8().constData()));
}

void Uic9183Parser::setContextDate(const QDateTime &contextDate)
{
    Q_UNUSED(contextDate)
}

// The ticket accessors ask the records in a fixed order; the first source
// that applies wins, and nothing after it is consulted.

QString Uic9183Parser::pnr() const
{
    const auto head = usableHead(*this);
    if (head.isValid()) {
        // The key field is 20 characters wide; without trimming, the length tests below would not
        // fit.
        const auto key = head.ticketKey().trimmed();
        const auto issuer = head.issuerCompanyCodeNumeric();
        // some issuers append a counter to the booking reference
        if ((issuer == 1184 || issuer == 1088) && key.size() == 9 && key[7] == '_'_L1 && key[8].isDigit()) {
            return key.left(7);
        }
        if (issuer == 80) {
            if ((key.size() == 8 || key.size() == 9) && key[6] == '-'_L1 && key[7].isDigit()) {
                // "ABC123-1" becomes "ABC123"; one more character behind the digit is accepted
                // too.
                return key.left(6);
            }
            if (key.size() == 13 && key.endsWith("0101"_L1)) {
                // From 13 characters ending in "0101" the first nine remain.
                return key.left(9);
            }
        }
        // A valid head settles the matter even if its key is blank; the FCB data is asked only
        // when there is no such head.
        return key;
    }
    if (const auto flex = usableFlex(*this); flex.isValid()) {
        if (auto pnr = FcbConverter::pnr(flex.fcb()); !pnr.isEmpty()) {
            return pnr;
        }
    }
    return {};
}

QString Uic9183Parser::name() const
{
    if (const auto flex = usableFlex(*this); flex.isValid()) {
        if (auto name = FcbConverter::ticketName(flex.fcb()); !name.isEmpty()) {
            return name;
        }
    }
    if (const auto bl = usable0080BL(*this); bl.isValid()) {
        if (const auto sub = bl.findSubBlock("001"); !sub.isNull()) {
            return sub.toString();
        }
    }
    const auto rct2 = rct2Ticket();
    return rct2.isValid() ? rct2.title() : QString();
}

QString Uic9183Parser::carrierId() const
{
    const auto head = usableHead(*this);
    if (head.isValid()) {
        return head.issuerCompanyCodeString();
    }
    if (const auto flex = usableFlex(*this); flex.isValid()) {
        if (auto id = FcbConverter::carrierId(flex.fcb()); !id.isEmpty()) {
            return id;
        }
    }
    // The signer of the barcode stands in when no record names an issuer.
    return header().signerCompanyCode();
}

Organization Uic9183Parser::issuer() const
{
    Organization issuer;
    if (const auto flex = usableFlex(*this); flex.isValid()) {
        issuer = FcbConverter::issuer(flex.fcb());
    }
    // Set last, so the identifier follows carrierId() even where the FCB data brought its own, and
    // the two accessors agree.
    issuer.setIdentifier("uic:"_L1 + carrierId());
    return issuer;
}

QDateTime Uic9183Parser::validFrom() const
{
    if (const auto flex = usableFlex(*this); flex.isValid()) {
        if (auto dt = FcbConverter::validFrom(flex.fcb()); dt.isValid()) {
            return dt;
        }
    }
    // Only a single order block gives an unambiguous validity; with several, the later sources
    // decide.
    if (const auto bl = usable0080BL(*this); bl.isValid() && bl.orderBlockCount() == 1) {
        return QDateTime(bl.orderBlock(0).validFrom(), QTime(0, 0));
    }
    if (auto dt = read118199(*this, "V"_L1); dt.isValid()) {
        return dt;
    }
    if (const auto ut = usable1154UT(*this); ut.isValid()) {
        const auto sub = ut.findSubBlock("OD");
        qDebug() << sub.toString();
        if (!sub.isNull()) {
            return QDateTime::fromString(sub.toString(), u"dd.MM.yyyy hh:mm"_s);
        }
    }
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
    if (const auto flex = usableFlex(*this); flex.isValid()) {
        if (auto dt = FcbConverter::validUntil(flex.fcb()); dt.isValid()) {
            return dt;
        }
    }
    if (const auto bl = usable0080BL(*this); bl.isValid() && bl.orderBlockCount() == 1) {
        // The last day counts in full, hence its final second.
        return QDateTime(bl.orderBlock(0).validTo(), QTime(23, 59, 59));
    }
    if (auto dt = read118199(*this, "B"_L1); dt.isValid()) {
        return dt;
    }
    if (const auto ut = usable1154UT(*this); ut.isValid()) {
        if (const auto sub = ut.findSubBlock("DO"); !sub.isNull()) {
            return QDateTime::fromString(sub.toString(), u"dd.MM.yyyy hh:mm"_s);
        }
    }
    const auto rct2 = rct2Ticket();
    if (!rct2.isValid()) {
        return {};
    }
    const auto row = ticketLayout().text(3, 1, 36, 1).trimmed();
    // Whichever separator comes last precedes the end date: in "01.03.2025 - 31.03.2025" it is the
    // blank, in "01.03.2025-31.03.2025" the hyphen, and both leave "31.03.2025". Trimming
    // beforehand keeps padding from being taken for a separator.
    const auto pos = qMax(row.lastIndexOf(' '_L1), row.lastIndexOf('-'_L1));
    // A row without a separator has no end date of its own, so the ticket is taken to last until
    // the outbound arrival.
    if (pos < 1) {
        return rct2.outboundArrivalTime();
    }
    // If the last part is no full date, the result is an invalid date-time.
    return QDateTime(QDate::fromString(row.mid(pos + 1), u"dd.MM.yyyy"_s), QTime(23, 59, 59));
}

Person Uic9183Parser::person() const
{
    if (const auto flex = usableFlex(*this); flex.isValid()) {
        auto person = FcbConverter::person(flex.fcb());
        if (!person.familyName().isEmpty() || !person.givenName().isEmpty()) {
            return person;
        }
    }
    if (const auto bl = usable0080BL(*this); bl.isValid()) {
        const auto names = bl.findSubBlock("028");
        // Split as raw bytes, since content() and contentSize() count bytes; '#' cannot occur
        // inside a multi-byte UTF-8 character. "A#B" gives the given name A and the family name B.
        const QByteArrayView text(names.content(), names.contentSize());
        if (const auto hash = text.indexOf('#'); !names.isNull() && hash >= 0) {
            Person person;
            person.setGivenName(QString::fromUtf8(text.first(hash)));
            person.setFamilyName(QString::fromUtf8(text.sliced(hash + 1)));
            return person;
        }
        // Reached also when the 028 field exists but has no '#'; this field holds the name in one
        // piece.
        if (const auto name = bl.findSubBlock("023"); !name.isNull()) {
            Person person;
            person.setName(name.toString());
            return person;
        }
    }
    if (const auto ut = usable1154UT(*this); ut.isValid()) {
        if (const auto name = ut.findSubBlock("KJ"); !name.isNull()) {
            Person person;
            person.setName(name.toString());
            return person;
        }
    }
    // Without any name the person returned is empty.
    Person person;
    if (const auto rct2 = rct2Ticket(); rct2.isValid()) {
        if (const auto name = rct2.passengerName(); !name.isEmpty()) {
            person.setName(name);
        }
    }
    return person;
}

TrainStation Uic9183Parser::outboundDepartureStation() const
{
    TrainStation station;
    // Stations are layered instead of taken from one source: the printed RCT2 name comes first,
    // the 0080BL fields may replace it, and the FCB document is applied last to what is there so
    // far. Changing this order changes which source prevails.
    if (const auto rct2 = rct2Ticket(); rct2.isValid()) {
        station.setName(rct2.outboundDepartureStation());
    }
    readOutboundStation(*this, "015", "035", station);
    if (const auto flex = usableFlex(*this); flex.hasTransportDocument()) {
        FcbConverter::readDepartureStation(flex.transportDocuments().constFirst(), station);
    }
    return station;
}

TrainStation Uic9183Parser::outboundArrivalStation() const
{
    TrainStation station;
    if (const auto rct2 = rct2Ticket(); rct2.isValid()) {
        station.setName(rct2.outboundArrivalStation());
    }
    readOutboundStation(*this, "016", "036", station);
    if (const auto flex = usableFlex(*this); flex.hasTransportDocument()) {
        FcbConverter::readArrivalStation(flex.transportDocuments().constFirst(), station);
    }
    return station;
}

TrainStation Uic9183Parser::returnDepartureStation() const
{
    TrainStation station;
    if (const auto rct2 = rct2Ticket(); rct2.isValid()) {
        station.setName(rct2.returnDepartureStation());
    }
    // The return trip starts where the outbound one ended, so the outbound arrival is the station
    // to compare with.
    readReturnStation(*this, "017", outboundArrivalStation(), ReturnEnd::From, station);
    return station;
}

TrainStation Uic9183Parser::returnArrivalStation() const
{
    TrainStation station;
    if (const auto rct2 = rct2Ticket(); rct2.isValid()) {
        station.setName(rct2.returnArrivalStation());
    }
    // Likewise, the return trip ends where the outbound one began.
    readReturnStation(*this, "018", outboundDepartureStation(), ReturnEnd::To, station);
    return station;
}

QString Uic9183Parser::seatingType() const
{
    if (const auto flex = usableFlex(*this); flex.isValid()) {
        if (auto seating = FcbConverter::seatingType(flex.fcb()); !seating.isEmpty()) {
            return seating;
        }
    }
    if (const auto bl = usable0080BL(*this); bl.isValid()) {
        if (const auto sub = bl.findSubBlock("014"); !sub.isNull()) {
            const auto text = sub.toString();
            // A leading 'S' is dropped by keeping the last character: "S2" gives "2". Other texts
            // are returned whole.
            return text.startsWith('S'_L1) ? text.right(1) : text;
        }
    }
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
        // The issuing time helps to place printed dates that lack a year. The ticket is new on
        // each call, so setting the context here does not reach tickets handed out earlier.
        ticket.setContextDate(head.issuingDateTime());
    }
    return ticket;
}

QVariant Uic9183Parser::ticketLayoutVariant() const
{
    const auto layout = ticketLayout();
    // An unusable layout becomes an invalid variant, so callers can test the variant itself; the
    // RCT2 variant below works the same way.
    return layout.isValid() ? QVariant::fromValue(layout) : QVariant();
}

QVariant Uic9183Parser::rct2TicketVariant() const
{
    const auto ticket = rct2Ticket();
    return ticket.isValid() ? QVariant::fromValue(ticket) : QVariant();
}

bool Uic9183Parser::maybeUic9183(const QByteArray &data)
{
    // Looks at the header only and inflates nothing, so parse() can still fail on data accepted
    // here.
    return Uic9183Header(data).isValid();
}
