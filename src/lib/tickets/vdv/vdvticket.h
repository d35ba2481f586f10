/*
 * Offers a decoded ticket as a value type whose properties are readable through Qt's meta-object
 * system. Construction from a message either succeeds as a whole or leaves the ticket empty, so
 * callers check isValid() before using the record pointers. Simple getters return defaults for an
 * empty ticket.
 */
#pragma once

#include "model/person.h"
#include "tavimo_export.h"
#include "tickets/vdv/berelement.h"

#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QMetaType>

namespace Tavimo {
class VdvTicketPrivate;
class VdvTicketHeader;
class VdvTicketCommonTransactionData;
class VdvTicketIssueData;
class VdvTicketTrailer;

/** The recovered ticket message of a VDV barcode. */
class TAVIMO_EXPORT VdvTicket
{
    Q_GADGET
    Q_PROPERTY(QDateTime beginDateTime READ beginDateTime)
    Q_PROPERTY(QDateTime endDateTime READ endDateTime)
    Q_PROPERTY(int issuerId READ issuerId)
    Q_PROPERTY(int operatorId READ operatorId)
    Q_PROPERTY(ServiceClass serviceClass READ serviceClass)
    Q_PROPERTY(Tavimo::Person person READ person)
    Q_PROPERTY(QString ticketNumber READ ticketNumber)
    Q_PROPERTY(QByteArray rawData READ rawData)
public:
    enum ServiceClass
    {
        // Also returned when the basic data is missing or too short, or holds an undefined value.
        UnknownClass = 0,
        FirstClass = 1,
        SecondClass = 2,
        FirstClassUpgrade = 3,
    };
    Q_ENUM(ServiceClass)

    VdvTicket();
    /** Keeps @p message and the barcode bytes @p rawData when @p message is a
     *  well-formed ticket; else the ticket stays empty. */
    VdvTicket(const QByteArray &message, const QByteArray &rawData);
    // Defined in the source file, where VdvTicketPrivate is a complete type.
    VdvTicket(const VdvTicket &);
    VdvTicket &operator=(const VdvTicket &);
    ~VdvTicket();

    /** Whether a message was kept. */
    bool isValid() const;

    // The record pointers are null for an empty ticket and point into its message, so they must
    // not outlive the last ticket sharing it.
    const VdvTicketHeader *header() const;
    BER::Element productData() const;
    const VdvTicketCommonTransactionData *commonTransactionData() const;
    BER::Element productSpecificTransactionData() const;
    const VdvTicketIssueData *issueData() const;
    const VdvTicketTrailer *trailer() const;

    QDateTime beginDateTime() const;
    QDateTime endDateTime() const;
    int issuerId() const;
    int operatorId() const;
    ServiceClass serviceClass() const;
    Person person() const;
    QString ticketNumber() const;
    QByteArray rawData() const;

private:
    // Does not detach on write, so code that changed the data would change it for all copies.
    QExplicitlySharedDataPointer<VdvTicketPrivate> d;
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::VdvTicket)
