/*
 * Reads one segment's fields at offsets relative to its start within the bytes of the whole
 * ticket. Because the header is kept too, departureDate() can rebuild the ticket and take the
 * emission date from it.
 */
#include "elbticketsegment.h"

#include "tickets/elb/elbfields_p.h"
#include "tickets/elb/elbticket.h"

using namespace Tavimo;

ELBTicketSegment::ELBTicketSegment(const QByteArray &data, qsizetype start)
    : m_data(data)
    , m_start(start)
{ }

bool ELBTicketSegment::isValid() const
{
    // A default segment fails here because 0 < 36, and a non-numeric day reads as 0.
    if (m_data.size() < m_start + 36 || departureDay() <= 0) {
        return false;
    }
    const auto travelClass = classOfTransport();
    return travelClass == QLatin1String("1") || travelClass == QLatin1String("2");
}

QString ELBTicketSegment::readString(int offset, int length) const
{
    return ElbFields::readString(m_data, qint64(m_start) + offset, length);
}

int ELBTicketSegment::readNumber(int offset, int length) const
{
    return ElbFields::readNumber(m_data, qint64(m_start) + offset, length);
}

QDate ELBTicketSegment::departureDate(const QDateTime &contextDate) const
{
    if (m_data.isEmpty()) {
        return {};
    }
    const ELBTicket ticket(m_data);
    const auto emission = ticket.emissionDate(contextDate);
    // Emission on day 360 of 2023 and departure day 5 give January 5, 2024.
    return ElbFields::dayOnOrAfter(emission.year(), departureDay(), ticket.emissionDay());
}

QDate ELBTicketSegment::departureDate() const
{
    return departureDate(QDateTime::currentDateTime());
}
