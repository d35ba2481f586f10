/*
 * Validates the bytes of an ELB ticket and turns its day-of-year fields into dates. parse() is the
 * gate: a cheap test comes first, then a temporary ticket lets it check the fields. The dates
 * build on each other, as the emission date settles the year from which both validity dates are
 * counted.
 */
#include "elbticket.h"

#include "tickets/elb/elbfields_p.h"

#include <algorithm>

using namespace Tavimo;

constexpr qsizetype HeaderSize = 49;
constexpr qsizetype SegmentSize = 36;

bool ELBTicket::maybeELBTicket(const QByteArray &data)
{
    // The size test comes first so that data[0] exists; 49 + 36 = 85 bytes hold the header and one
    // segment.
    return data.size() >= HeaderSize + SegmentSize && data[0] == 'e';
}

std::optional<ELBTicket> ELBTicket::parse(const QByteArray &data)
{
    if (!maybeELBTicket(data)) {
        return {};
    }
    // With printable ASCII alone, one byte is one character, so byte offsets match field positions
    // in the text.
    if (!std::all_of(data.begin(), data.end(), [](char c) { return c >= 32 && c <= 126; })) {
        return {};
    }
    if (data[19] != '0' && data[19] != '1') {
        return {};
    }
    const ELBTicket ticket(data);
    // A current number above the total is accepted as it is found in the field.
    if (ticket.barcodeVersion() != 2 || ticket.sequenceNumberCurrent() < 1
        || ticket.sequenceNumberCurrent() < ticket.sequenceNumberTotal()) {
        return {};
    }
    // readNumber() would turn a non-numeric count, year or day into 0, so the digits are checked
    // here.
    if (!std::all_of(data.begin() + 35, data.begin() + HeaderSize, [](char c) { return c >= '0' && c <= '9'; })) {
        return {};
    }
    if (!ticket.segment1().isValid()) {
        return {};
    }
    return ticket;
}

ELBTicketSegment ELBTicket::segment1() const
{
    return ELBTicketSegment(m_data, HeaderSize);
}

ELBTicketSegment ELBTicket::segment2() const
{
    // A ticket that ends at byte 85 has no second segment and fails isValid().
    ELBTicketSegment segment(m_data, HeaderSize + SegmentSize);
    return segment.isValid() ? segment : ELBTicketSegment();
}

QString ELBTicket::readString(int offset, int length) const
{
    return ElbFields::readString(m_data, offset, length);
}

int ELBTicket::readNumber(int offset, int length) const
{
    return ElbFields::readNumber(m_data, offset, length);
}

QDate ELBTicket::emissionDate(const QDateTime &contextDate) const
{
    const auto contextYear = contextDate.date().year();
    // In context year 2024 the digit 3 gives 2023, while 9 gives 2029 and drops to 2019.
    const auto emissionYear = contextYear - (contextYear % 10) + year();
    // Tickets are read after their emission: a later year lies in the previous decade.
    return QDate(emissionYear > contextYear ? emissionYear - 10 : emissionYear, 1, 1).addDays(emissionDay() - 1);
}

QDate ELBTicket::emissionDate() const
{
    return emissionDate(QDateTime::currentDateTime());
}

QDateTime ELBTicket::validFromDate(const QDateTime &contextDate) const
{
    const auto emission = emissionDate(contextDate);
    return ElbFields::dayOnOrAfter(emission.year(), beginValidityDay(), emissionDay()).startOfDay();
}

QDateTime ELBTicket::validFromDate() const
{
    return validFromDate(QDateTime::currentDateTime());
}

QDateTime ELBTicket::validUntilDate(const QDateTime &contextDate) const
{
    const auto emission = emissionDate(contextDate);
    auto year = emission.year();
    // The end counts from the year in which validity begins: emission on day 350 of 2023, begin 10
    // and end 20 give January 20, 2024.
    if (beginValidityDay() < emissionDay()) {
        ++year;
    }
    return ElbFields::dayOnOrAfter(year, endValidityDay(), beginValidityDay()).startOfDay();
}

QDateTime ELBTicket::validUntilDate() const
{
    return validUntilDate(QDateTime::currentDateTime());
}
