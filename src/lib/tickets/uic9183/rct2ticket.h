#pragma once

#include "tickets/uic9183/uic9183ticketlayout.h"

#include <QDate>
#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QString>
#include <QStringView>
#include <QTime>

#include <vector>

namespace Tavimo {
class Rct2TicketPrivate;

/** A U_TLAY layout of the RCT2 standard read as a rail ticket: its kind,
 *  validity, journeys, train, seat and price at their fixed grid positions. */
class TAVIMO_EXPORT Rct2Ticket
{
    Q_GADGET
    Q_PROPERTY(QDate firstDayOfValidity READ firstDayOfValidity)
    Q_PROPERTY(Type type READ type)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString passengerName READ passengerName)
    Q_PROPERTY(QDateTime outboundDepartureTime READ outboundDepartureTime)
    Q_PROPERTY(QDateTime outboundArrivalTime READ outboundArrivalTime)
    Q_PROPERTY(QString outboundDepartureStation READ outboundDepartureStation)
    Q_PROPERTY(QString outboundArrivalStation READ outboundArrivalStation)
    Q_PROPERTY(QString outboundClass READ outboundClass)
    Q_PROPERTY(QDateTime returnDepartureTime READ returnDepartureTime)
    Q_PROPERTY(QDateTime returnArrivalTime READ returnArrivalTime)
    Q_PROPERTY(QString returnDepartureStation READ returnDepartureStation)
    Q_PROPERTY(QString returnArrivalStation READ returnArrivalStation)
    Q_PROPERTY(QString returnClass READ returnClass)
    Q_PROPERTY(QString trainNumber READ trainNumber)
    Q_PROPERTY(QString coachNumber READ coachNumber)
    Q_PROPERTY(QString seatNumber READ seatNumber)
    Q_PROPERTY(QString currency READ currency)
    Q_PROPERTY(double price READ price)

public:
    enum Type
    {
        Transport,
        TransportReservation,
        Reservation,
        Upgrade,
        RailPass,
        Unknown,
    };
    Q_ENUM(Type)

    /** One amount with its ISO 4217 currency, as a price finder reports it. */
    struct Price
    {
        double value = 0.0;
        QString currency;
    };
    /** Appends every price found in a text. The text scanner that knows the
     *  currencies lives above the ticket readers, which is why it is handed in. */
    using PriceFinder = void (*)(QStringView text, std::vector<Price> &result);
    /** Replaces the process-wide price finder, which the library sets to its own
     *  price scanner when it is loaded; without one no price is found. */
    static void setPriceFinder(PriceFinder finder);

    Rct2Ticket();
    explicit Rct2Ticket(const Uic9183TicketLayout &layout);
    Rct2Ticket(const Rct2Ticket &);
    Rct2Ticket(Rct2Ticket &&) noexcept;
    ~Rct2Ticket();
    Rct2Ticket &operator=(const Rct2Ticket &);
    Rct2Ticket &operator=(Rct2Ticket &&) noexcept;

    /** A valid layout of the RCT2 standard. */
    bool isValid() const;
    /** The date that dates without a year are placed after when the validity
     *  row has none; shared by every copy. */
    void setContextDate(const QDateTime &contextDate);

    QDate firstDayOfValidity() const;
    Type type() const;
    QString title() const;
    QString passengerName() const;
    QDateTime outboundDepartureTime() const;
    QDateTime outboundArrivalTime() const;
    QString outboundDepartureStation() const;
    QString outboundArrivalStation() const;
    QString outboundClass() const;
    QDateTime returnDepartureTime() const;
    QDateTime returnArrivalTime() const;
    QString returnDepartureStation() const;
    QString returnArrivalStation() const;
    QString returnClass() const;
    QString trainNumber() const;
    QString coachNumber() const;
    QString seatNumber() const;
    /** The ISO 4217 code of the price; empty unless the price row holds exactly one price. */
    QString currency() const;
    /** NaN unless the price row holds exactly one price. */
    double price() const;

private:
    /** A date and time of the layout, before it becomes a date-time. */
    struct LocalTime
    {
        QDate date;
        QTime time;
        bool isValid() const { return date.isValid() && time.isValid(); }
        bool isBefore(const LocalTime &other) const
        {
            return date < other.date || (date == other.date && time < other.time);
        }
        QDateTime toDateTime() const { return QDateTime(date, time); }
    };
    LocalTime localTime(const QString &dateText, const QString &timeText) const;
    QDateTime arrivalTime(int row) const;
    QString trainRowGroup(const QString &name) const;
    Price singlePrice() const;

    QExplicitlySharedDataPointer<Rct2TicketPrivate> d;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Rct2Ticket)
