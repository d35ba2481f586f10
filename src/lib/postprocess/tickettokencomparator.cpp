#include "tickettokencomparator.h"

#include "engine/logging.h"
#include "tickets/uic9183/uic9183parser.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

using namespace Tavimo;

namespace {

// This long-distance bus operator puts a ticket URL into its barcodes whose query changes between
// copies of the same ticket; only the path identifies the ticket.
constexpr QStringView UrlTicketHostFragment = u"flixbus.";

constexpr const char Vendor0080VURecordId[] = "0080VU";

bool isSameText(const QString &lhs, const QString &rhs)
{
    if (lhs.contains(UrlTicketHostFragment) && rhs.contains(UrlTicketHostFragment)) {
        const QUrl lhsUrl(lhs, QUrl::TolerantMode);
        const QUrl rhsUrl(rhs, QUrl::TolerantMode);
        return lhsUrl.path(QUrl::FullyDecoded) == rhsUrl.path(QUrl::FullyDecoded);
    }
    return lhs.isEmpty() || rhs.isEmpty() || lhs.startsWith(rhs, Qt::CaseInsensitive)
        || rhs.startsWith(lhs, Qt::CaseInsensitive);
}

// Whether every record of @p lhs is in @p rhs with the same bytes.
bool hasRecordsOf(const Uic9183Parser &lhs, const Uic9183Parser &rhs)
{
    // the first record of each id, as findBlock() gives it, without a walk per record
    QHash<QByteArray, Uic9183Block> rhsRecords;
    for (auto block = rhs.firstBlock(); !block.isNull(); block = block.nextBlock()) {
        const QByteArray name(block.name(), 6);
        if (!rhsRecords.contains(name)) {
            rhsRecords.insert(name, block);
        }
    }
    for (auto block = lhs.firstBlock(); !block.isNull(); block = block.nextBlock()) {
        // this record is rewritten each time the ticket is issued
        if (block.isA(Vendor0080VURecordId)) {
            continue;
        }
        const auto it = rhsRecords.constFind(QByteArray(block.name(), 6));
        if (it == rhsRecords.constEnd() || !(block == it.value())) {
            return false;
        }
    }
    return true;
}

// Railway tickets in the UIC 918.3 container may list their records in another order, or carry a
// vendor record that changes each time it is issued, and still be the same ticket.
bool isSameUic9183Ticket(const QByteArray &lhs, const QByteArray &rhs)
{
    if (!Uic9183Parser::maybeUic9183(lhs) || !Uic9183Parser::maybeUic9183(rhs)) {
        return false;
    }
    Uic9183Parser lhsParser;
    lhsParser.parse(lhs);
    Uic9183Parser rhsParser;
    rhsParser.parse(rhs);
    if (!lhsParser.isValid() || !rhsParser.isValid() || !(lhsParser.header() == rhsParser.header())) {
        return false;
    }
    // both ways, so that a record missing on either side tells the tickets apart
    return hasRecordsOf(lhsParser, rhsParser) && hasRecordsOf(rhsParser, lhsParser);
}

bool isSameBytes(const QByteArray &lhs, const QByteArray &rhs)
{
    if (lhs.isEmpty() || rhs.isEmpty() || lhs.startsWith(rhs) || rhs.startsWith(lhs)) {
        return true;
    }
    return isSameUic9183Ticket(lhs, rhs);
}

} // namespace

bool TicketTokenComparator::isSame(const QVariant &lhs, const QVariant &rhs)
{
    if (lhs.isNull() || rhs.isNull()) {
        return true;
    }
    if (lhs.metaType() != rhs.metaType()) {
        return false;
    }
    if (lhs.metaType() == QMetaType::fromType<QString>()) {
        return isSameText(lhs.toString(), rhs.toString());
    }
    if (lhs.metaType() == QMetaType::fromType<QByteArray>()) {
        return isSameBytes(lhs.toByteArray(), rhs.toByteArray());
    }
    // Type names only: token contents may identify the traveller.
    qCWarning(Tavimo::comparatorLogCategory)
        << "unhandled ticket token type" << lhs.metaType().name() << rhs.metaType().name();
    return false;
}
