#pragma once

#include "tickets/iata/iatabcbprepeatedconditionalsection.h"
#include "tickets/iata/iatabcbprepeatedmandatorysection.h"
#include "tickets/iata/iatabcbpsecuritysection.h"
#include "tickets/iata/iatabcbpuniqueconditionalsection.h"
#include "tickets/iata/iatabcbpuniquemandatorysection.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace Tavimo {

/** The text of a bar-coded boarding pass (format "M"), with up to four flight legs. */
class TAVIMO_EXPORT IataBcbp
{
    Q_GADGET
    Q_PROPERTY(Tavimo::IataBcbpUniqueMandatorySection uniqueMandatorySection READ uniqueMandatorySection)
    Q_PROPERTY(Tavimo::IataBcbpUniqueConditionalSection uniqueConditionalSection READ uniqueConditionalSection)
    Q_PROPERTY(Tavimo::IataBcbpSecuritySection securitySection READ securitySection)
    Q_PROPERTY(QString rawData READ rawData)

public:
    IataBcbp() = default;
    /** Keeps @p text as it is when it is a well-formed boarding pass; else the pass is invalid. */
    explicit IataBcbp(const QString &text);

    bool isValid() const { return !m_data.isNull(); }
    QString rawData() const { return m_data; }

    IataBcbpUniqueMandatorySection uniqueMandatorySection() const;
    Q_INVOKABLE bool hasUniqueConditionalSection() const;
    /** Empty when the pass has none. */
    IataBcbpUniqueConditionalSection uniqueConditionalSection() const;
    Q_INVOKABLE Tavimo::IataBcbpRepeatedMandatorySection repeatedMandatorySection(int leg) const;
    Q_INVOKABLE Tavimo::IataBcbpRepeatedConditionalSection repeatedConditionalSection(int leg) const;
    /** The rest of the leg's variable-size field, for the airline's own use. */
    Q_INVOKABLE QString airlineUseSection(int leg) const;
    Q_INVOKABLE bool hasSecuritySection() const;
    IataBcbpSecuritySection securitySection() const;

    /** Quick test whether @p data may be a boarding pass. */
    static bool maybeIataBcbp(const QByteArray &data);
    static bool maybeIataBcbp(const QString &data);

private:
    /** Start of leg @p leg; past the last leg, where the security section starts. */
    qsizetype legStart(int leg) const;

    QString m_data;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::IataBcbp)
