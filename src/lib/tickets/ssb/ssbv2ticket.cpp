/*
 * Accepts version 2 data in two steps, size and version first and passenger counts second, and
 * resolves both ends of the validity to dates. maybeSSB() makes just the first test, so data that
 * passes it can still give an invalid ticket.
 */
#include "ssbv2ticket.h"

#include <QDebug>

using namespace Tavimo;

SSBv2Ticket::SSBv2Ticket(const QByteArray &data)
{
    if (!maybeSSB(data)) {
        qWarning() << "Trying to construct an SSB ticket from invalid data!";
        return;
    }
    // Stored before the counts are tested, because their accessors read m_data; a failure has to
    // clear it again.
    m_data = data;
    // Other data with the same version nibble counts passengers above this.
    if (numberOfAdultPassengers() >= 100 || numberOfChildPassengers() >= 100) {
        m_data.clear();
        qWarning() << "Trying to construct an SSB ticket from invalid data!";
    }
}

bool SSBv2Ticket::maybeSSB(const QByteArray &data)
{
    return data.size() >= 67 && data.size() <= 114 && (uint8_t(data[0]) >> 4) == 2;
}

QDate SSBv2Ticket::firstDayOfValidity(const QDateTime &contextDate) const
{
    if (!isValid()) {
        return {};
    }
    return dayNumberToDate(firstDayOfValidityDay(), contextDate);
}

QDate SSBv2Ticket::firstDayOfValidity() const
{
    return firstDayOfValidity(QDateTime::currentDateTime());
}

// Resolved against the context alone, not against the first day: from 10 December, day 10 falls in
// the next January.
QDate SSBv2Ticket::lastDayOfValidity(const QDateTime &contextDate) const
{
    if (!isValid()) {
        return {};
    }
    return dayNumberToDate(lastDayOfValidityDay(), contextDate);
}

QDate SSBv2Ticket::lastDayOfValidity() const
{
    return lastDayOfValidity(QDateTime::currentDateTime());
}
