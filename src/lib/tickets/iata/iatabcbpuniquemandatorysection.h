#pragma once

#include "tickets/iata/iatabcbpsectionbase.h"

#include <QMetaType>

namespace Tavimo {

/** The first 23 characters of a boarding pass: format, legs and passenger. */
class TAVIMO_EXPORT IataBcbpUniqueMandatorySection : public IataBcbpSectionBase
{
    Q_GADGET
    Q_PROPERTY(QString formatCode READ formatCode)
    Q_PROPERTY(int numberOfLegs READ numberOfLegs)
    Q_PROPERTY(QString passengerName READ passengerName)
    Q_PROPERTY(QString electronicTicketIndicator READ electronicTicketIndicator)

public:
    explicit IataBcbpUniqueMandatorySection(const QString &text = {});

    QString formatCode() const { return readString(0, 1); }
    int numberOfLegs() const { return readNumericValue(1, 1, 10); }
    /** Family name, '/', given name. */
    QString passengerName() const { return readString(2, 20); }
    QString electronicTicketIndicator() const { return readString(22, 1); }

    /** One to four legs. */
    bool isValid() const;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::IataBcbpUniqueMandatorySection)
