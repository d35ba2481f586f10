#include "tickettokencomparator.h"

#include "engine/logging.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

using namespace Tavimo;

namespace {

// This long-distance bus operator puts a ticket URL into its barcodes whose query changes between
// copies of the same ticket; only the path identifies the ticket.
constexpr QStringView UrlTicketHostFragment = u"flixbus.";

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

// Railway tickets in the UIC 918.3 container may list their records in another order, or carry a
// vendor record that changes on every issue, and still be the same ticket. Telling that needs a
// reader of the container, which the library does not have yet; until then such tokens stay apart.
bool isSameUic9183Ticket(const QByteArray &lhs, const QByteArray &rhs)
{
    Q_UNUSED(lhs)
    Q_UNUSED(rhs)
    return false;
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
