#pragma once

#include "tickets/uic9183/uic9183block.h"

#include <QDateTime>

namespace Tavimo {

/** The U_HEAD record: issuer, ticket key and issuing time. */
class TAVIMO_EXPORT Uic9183Head
{
    Q_GADGET
    Q_PROPERTY(int issuerCompanyCodeNumeric READ issuerCompanyCodeNumeric)
    Q_PROPERTY(QString issuerCompanyCodeString READ issuerCompanyCodeString)
    Q_PROPERTY(QString ticketKey READ ticketKey)
    Q_PROPERTY(QDateTime issuingDateTime READ issuingDateTime)
    Q_PROPERTY(int flags READ flags)
    Q_PROPERTY(QString primaryLanguage READ primaryLanguage)
    Q_PROPERTY(QString secondaryLanguage READ secondaryLanguage)

public:
    static constexpr const char RecordId[] = "U_HEAD";

    /** An invalid record. */
    Uic9183Head();
    /** Valid when @p block is a U_HEAD of version 1 and size 53. */
    explicit Uic9183Head(const Uic9183Block &block);

    bool isValid() const;

    int issuerCompanyCodeNumeric() const;
    QString issuerCompanyCodeString() const;
    QString ticketKey() const;
    /** Local time; invalid when it does not parse. */
    QDateTime issuingDateTime() const;
    int flags() const;
    QString primaryLanguage() const;
    QString secondaryLanguage() const;

private:
    Uic9183Block m_block;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Uic9183Head)
