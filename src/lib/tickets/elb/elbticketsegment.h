#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace Tavimo {

/** One 36-character travel segment of an ELB ticket. It shares the ticket's
 *  bytes and stays usable after the ticket is gone. */
class TAVIMO_EXPORT ELBTicketSegment
{
    Q_GADGET
    Q_PROPERTY(bool isValid READ isValid)
    Q_PROPERTY(QString departureStation READ departureStation)
    Q_PROPERTY(QString arrivalStation READ arrivalStation)
    Q_PROPERTY(QString trainNumber READ trainNumber)
    Q_PROPERTY(QString securityCode READ securityCode)
    Q_PROPERTY(int departureDay READ departureDay)
    Q_PROPERTY(QString coachNumber READ coachNumber)
    Q_PROPERTY(QString seatNumber READ seatNumber)
    Q_PROPERTY(QString classOfTransport READ classOfTransport)
    Q_PROPERTY(QString tariffCode READ tariffCode)
    Q_PROPERTY(QString classOfService READ classOfService)

public:
    ELBTicketSegment() = default;
    /** The segment at byte @p start of the ticket bytes @p data. */
    ELBTicketSegment(const QByteArray &data, qsizetype start);

    /** The data holds the whole segment, with a day of departure and a class 1 or 2. */
    bool isValid() const;

    QString departureStation() const { return readString(0, 5); }
    QString arrivalStation() const { return readString(5, 5); }
    QString trainNumber() const { return readString(10, 6); }
    QString securityCode() const { return readString(16, 4); }
    /** Day of the year. */
    int departureDay() const { return readNumber(20, 3); }
    QString coachNumber() const { return readString(23, 3); }
    QString seatNumber() const { return readString(26, 3); }
    QString classOfTransport() const { return readString(29, 1); }
    QString tariffCode() const { return readString(30, 4); }
    QString classOfService() const { return readString(34, 2); }

    /** @see ELBTicket::readString; @p offset is counted from the segment's start. */
    QString readString(int offset, int length) const;
    /** @see ELBTicket::readNumber; @p offset is counted from the segment's start. */
    int readNumber(int offset, int length) const;

    /** The departure day in the year of emission or the one after it. */
    Q_INVOKABLE QDate departureDate(const QDateTime &contextDate) const;
    Q_INVOKABLE QDate departureDate() const;

private:
    QByteArray m_data;
    qsizetype m_start = 0;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::ELBTicketSegment)
