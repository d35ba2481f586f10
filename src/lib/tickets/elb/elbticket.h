#pragma once

#include "tickets/elb/elbticketsegment.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>

namespace Tavimo {

/** An ELB ticket: a 49-character header and one or two travel segments. */
class TAVIMO_EXPORT ELBTicket
{
    Q_GADGET
    Q_PROPERTY(QString idFormat READ idFormat)
    Q_PROPERTY(QString pectabCode READ pectabCode)
    Q_PROPERTY(QString ticketCode READ ticketCode)
    Q_PROPERTY(QString pnr READ pnr)
    Q_PROPERTY(QString tcnCode READ tcnCode)
    Q_PROPERTY(int specimen READ specimen)
    Q_PROPERTY(int barcodeVersion READ barcodeVersion)
    Q_PROPERTY(int sequenceNumberCurrent READ sequenceNumberCurrent)
    Q_PROPERTY(int sequenceNumberTotal READ sequenceNumberTotal)
    Q_PROPERTY(QString futureUse READ futureUse)
    Q_PROPERTY(QString travelerType READ travelerType)
    Q_PROPERTY(int numberAdults READ numberAdults)
    Q_PROPERTY(int numberChildren READ numberChildren)
    Q_PROPERTY(int year READ year)
    Q_PROPERTY(int emissionDay READ emissionDay)
    Q_PROPERTY(int beginValidityDay READ beginValidityDay)
    Q_PROPERTY(int endValidityDay READ endValidityDay)
    Q_PROPERTY(Tavimo::ELBTicketSegment segment1 READ segment1)
    Q_PROPERTY(Tavimo::ELBTicketSegment segment2 READ segment2)
    Q_PROPERTY(QString rawData READ rawData)

public:
    /** An empty ticket; filled tickets come from parse(). */
    ELBTicket() = default;

    /** Quick test whether @p data may be an ELB ticket. */
    static bool maybeELBTicket(const QByteArray &data);
    /** The ticket in @p data, or nothing when @p data is not a well-formed ELB ticket. */
    static std::optional<ELBTicket> parse(const QByteArray &data);

    QString idFormat() const { return readString(0, 1); }
    QString pectabCode() const { return readString(1, 1); }
    QString ticketCode() const { return readString(2, 2); }
    QString pnr() const { return readString(4, 6); }
    QString tcnCode() const { return readString(10, 9); }
    int specimen() const { return readNumber(19, 1); }
    int barcodeVersion() const { return readNumber(20, 1); }
    int sequenceNumberCurrent() const { return readNumber(21, 1); }
    int sequenceNumberTotal() const { return readNumber(22, 1); }
    QString futureUse() const { return readString(23, 10); }
    QString travelerType() const { return readString(33, 2); }
    int numberAdults() const { return readNumber(35, 2); }
    int numberChildren() const { return readNumber(37, 2); }
    /** Last digit of the year of emission. */
    int year() const { return readNumber(39, 1); }
    /** Days of the year. */
    int emissionDay() const { return readNumber(40, 3); }
    int beginValidityDay() const { return readNumber(43, 3); }
    int endValidityDay() const { return readNumber(46, 3); }

    ELBTicketSegment segment1() const;
    /** A default segment when the ticket has only one. */
    ELBTicketSegment segment2() const;

    /** All bytes as UTF-8. */
    QString rawData() const { return QString::fromUtf8(m_data); }

    /** The @p length bytes at @p offset as UTF-8; a null string when they lie
     *  beyond the data. A negative @p length reads up to a zero byte or the end. */
    QString readString(int offset, int length) const;
    /** The @p length bytes at @p offset as a decimal number; -1 when they lie
     *  beyond the data, 0 when they are no number. */
    int readNumber(int offset, int length) const;

    /** The emission day in the decade of @p contextDate, never after its year. */
    Q_INVOKABLE QDate emissionDate(const QDateTime &contextDate) const;
    Q_INVOKABLE QDate emissionDate() const;
    Q_INVOKABLE QDateTime validFromDate(const QDateTime &contextDate) const;
    Q_INVOKABLE QDateTime validFromDate() const;
    Q_INVOKABLE QDateTime validUntilDate(const QDateTime &contextDate) const;
    Q_INVOKABLE QDateTime validUntilDate() const;

private:
    friend class ELBTicketSegment;
    explicit ELBTicket(const QByteArray &data)
        : m_data(data)
    { }

    QByteArray m_data;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::ELBTicket)
