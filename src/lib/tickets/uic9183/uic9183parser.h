#pragma once

#include "model/organization.h"
#include "model/person.h"
#include "model/trainstation.h"
#include "tickets/uic9183/rct2ticket.h"
#include "tickets/uic9183/uic9183block.h"
#include "tickets/uic9183/uic9183header.h"
#include "tickets/uic9183/uic9183ticketlayout.h"

#include <QByteArray>
#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QVariant>

namespace Tavimo {
class Uic9183ParserPrivate;

/** A UIC 918.3 railway ticket barcode: the signed header, the inflated records
 *  and the ticket facts read from them. Copies share one state, which every
 *  parse() replaces. */
class TAVIMO_EXPORT Uic9183Parser
{
    Q_GADGET
    Q_PROPERTY(QString pnr READ pnr)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString carrierId READ carrierId)
    Q_PROPERTY(Tavimo::Organization issuer READ issuer)
    Q_PROPERTY(QDateTime validFrom READ validFrom)
    Q_PROPERTY(QDateTime validUntil READ validUntil)
    Q_PROPERTY(Tavimo::Person person READ person)
    Q_PROPERTY(Tavimo::TrainStation outboundDepartureStation READ outboundDepartureStation)
    Q_PROPERTY(Tavimo::TrainStation outboundArrivalStation READ outboundArrivalStation)
    Q_PROPERTY(Tavimo::TrainStation returnDepartureStation READ returnDepartureStation)
    Q_PROPERTY(Tavimo::TrainStation returnArrivalStation READ returnArrivalStation)
    Q_PROPERTY(QString seatingType READ seatingType)
    Q_PROPERTY(QVariant ticketLayout READ ticketLayoutVariant)
    Q_PROPERTY(QVariant rct2Ticket READ rct2TicketVariant)
    Q_PROPERTY(QByteArray rawData READ rawData)

public:
    Uic9183Parser();
    Uic9183Parser(const Uic9183Parser &);
    Uic9183Parser(Uic9183Parser &&) noexcept;
    ~Uic9183Parser();
    Uic9183Parser &operator=(const Uic9183Parser &);
    Uic9183Parser &operator=(Uic9183Parser &&) noexcept;

    /** Reads the barcode bytes @p data, replacing what an earlier call read. */
    void parse(const QByteArray &data);
    /** Whether the last parse() found records. */
    bool isValid() const;

    /** The barcode bytes of the last parse(); empty when its header was rejected. */
    QByteArray rawData() const;
    /** The inflated records. */
    QByteArray payload() const;
    Uic9183Header header() const;

    Uic9183Block firstBlock() const;
    /** The first record with the id @p id, or a null block. */
    Uic9183Block findBlock(const char *id) const;
    /** The first record named @p name for scripts: the record class of a known
     *  id when it is valid, else a plain block; invalid for a name that is not
     *  6 characters long or an invalid parser. */
    Q_INVOKABLE QVariant block(const QString &name) const;

    /** Without effect: dates are placed after the issuing time of U_HEAD. */
    void setContextDate(const QDateTime &contextDate);

    QString pnr() const;
    QString name() const;
    QString carrierId() const;
    Organization issuer() const;
    QDateTime validFrom() const;
    QDateTime validUntil() const;
    Person person() const;
    TrainStation outboundDepartureStation() const;
    TrainStation outboundArrivalStation() const;
    TrainStation returnDepartureStation() const;
    TrainStation returnArrivalStation() const;
    QString seatingType() const;

    /** The first U_TLAY record; null when there is none. */
    Uic9183TicketLayout ticketLayout() const;
    /** The layout read as RCT2, placed after the U_HEAD issuing time. */
    Rct2Ticket rct2Ticket() const;
    QVariant ticketLayoutVariant() const;
    QVariant rct2TicketVariant() const;

    /** Whether @p data starts with a UIC 918.3 header. */
    static bool maybeUic9183(const QByteArray &data);

private:
    QExplicitlySharedDataPointer<Uic9183ParserPrivate> d;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Uic9183Parser)
