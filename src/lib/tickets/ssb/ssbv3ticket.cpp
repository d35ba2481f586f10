/*
 * Checks and stores version 3 data, reads its text in its own alphabet and computes its dates.
 * Dates build on each other: the issue date comes from a year digit and a day of the year, and the
 * departure and validity dates are day offsets from it. A method for another ticket type gives a
 * null date.
 */
#include "ssbv3ticket.h"

#include <QDebug>

using namespace Tavimo;

SSBv3Ticket::SSBv3Ticket(const QByteArray &data)
{
    if (!maybeSSB(data)) {
        qWarning() << "Trying to construct an SSB ticket from invalid data!";
        return;
    }
    m_data = data;
}

bool SSBv3Ticket::maybeSSB(const QByteArray &data)
{
    return data.size() >= 114 && data.size() <= 122 && (uint8_t(data[0]) >> 4) == 3;
}

// Six bits reach from the space (0) to the underscore (63), so 33 is 'A' and there are no
// lower-case letters. No value gives a null QChar, so none is left out.
static QChar printableAscii(quint64 value)
{
    return QLatin1Char(char(value + 32));
}

// Hides the base function, which is not virtual; the text accessors of this class find this one by
// name lookup.
QString SSBv3Ticket::readString(int start, int count) const
{
    return readCharacters(start, count, printableAscii);
}

QDate SSBv3Ticket::issueDate(const QDateTime &contextDate) const
{
    if (!isValid() || ticketTypeCode() >= 5) {
        return {};
    }
    // Only the last digit of the year is stored; tickets are read before the
    // year they were issued in has passed, so the year only moves forward.
    auto year = contextDate.date().year();
    const auto digit = yearOfIssue();
    if (year % 10 != digit) {
        // The modulo keeps the step between 0 and 9 years: in 2028, digit 1 adds (1 - 8 + 10) % 10
        // = 3.
        year += (digit - year % 10 + 10) % 10;
    }
    // Day 1 is 1 January, hence the minus one.
    return QDate(year, 1, 1).addDays(issuingDay() - 1);
}

QDate SSBv3Ticket::issueDate() const
{
    return issueDate(QDateTime::currentDateTime());
}

// An empty ticket reads as type 0 and so matches no TicketType; a null issue date stays null
// through addDays().
QDate SSBv3Ticket::daysAfterIssue(TicketType type, int days, const QDateTime &contextDate) const
{
    if (ticketTypeCode() != type) {
        return {};
    }
    return issueDate(contextDate).addDays(days);
}

QDate SSBv3Ticket::type1DepartureDay(const QDateTime &contextDate) const
{
    return daysAfterIssue(IRT_RES_BOA, type1DepartureDate(), contextDate);
}

QDate SSBv3Ticket::type1DepartureDay() const
{
    return type1DepartureDay(QDateTime::currentDateTime());
}

QDate SSBv3Ticket::type2ValidFrom(const QDateTime &contextDate) const
{
    return daysAfterIssue(NRT, type2FirstDayOfValidity(), contextDate);
}

QDate SSBv3Ticket::type2ValidFrom() const
{
    return type2ValidFrom(QDateTime::currentDateTime());
}

QDate SSBv3Ticket::type2ValidUntil(const QDateTime &contextDate) const
{
    return daysAfterIssue(NRT, type2LastDayOfValidity(), contextDate);
}

QDate SSBv3Ticket::type2ValidUntil() const
{
    return type2ValidUntil(QDateTime::currentDateTime());
}

QDate SSBv3Ticket::type3ValidFrom(const QDateTime &contextDate) const
{
    return daysAfterIssue(GRT, type3FirstDayOfValidity(), contextDate);
}

QDate SSBv3Ticket::type3ValidFrom() const
{
    return type3ValidFrom(QDateTime::currentDateTime());
}

QDate SSBv3Ticket::type3ValidUntil(const QDateTime &contextDate) const
{
    return daysAfterIssue(GRT, type3LastDayOfValidity(), contextDate);
}

QDate SSBv3Ticket::type3ValidUntil() const
{
    return type3ValidUntil(QDateTime::currentDateTime());
}
