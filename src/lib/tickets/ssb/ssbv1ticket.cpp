/*
 * Checks and stores version 1 data, then turns its day number and half-hour slot into dates on or
 * after a context date, by default the current one. Rejected data leaves the ticket empty, which
 * the date methods test first.
 */
#include "ssbv1ticket.h"

#include <QDebug>

using namespace Tavimo;

SSBv1Ticket::SSBv1Ticket(const QByteArray &data)
{
    if (!maybeSSB(data)) {
        qWarning() << "Trying to construct an SSB ticket from invalid data!";
        return;
    }
    m_data = data;
}

bool SSBv1Ticket::maybeSSB(const QByteArray &data)
{
    // The size test comes first so that data[0] exists.
    return data.size() >= 107 && data.size() <= 111 && (uint8_t(data[0]) >> 4) == 1;
}

QDate SSBv1Ticket::firstDayOfValidity(const QDateTime &contextDate) const
{
    if (!isValid()) {
        return {};
    }
    return dayNumberToDate(firstDayOfValidityDay(), contextDate);
}

QDate SSBv1Ticket::firstDayOfValidity() const
{
    return firstDayOfValidity(QDateTime::currentDateTime());
}

QDateTime SSBv1Ticket::departureTime(const QDateTime &contextDate) const
{
    if (!isValid()) {
        return {};
    }
    // 48 slots of half an hour, from 1 at midnight.
    const auto slot = departureTimeSlot();
    // Six bits hold 0 to 63, so values outside the slots give a null time. Slot 17 lies 16 * 1800
    // seconds, or eight hours, after the start of the day.
    if (slot < 1 || slot > 48) {
        return {};
    }
    return firstDayOfValidity(contextDate).startOfDay().addSecs((slot - 1) * 1800);
}

QDateTime SSBv1Ticket::departureTime() const
{
    return departureTime(QDateTime::currentDateTime());
}
