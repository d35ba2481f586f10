#pragma once

#include "tickets/iata/iatabcbpsectionbase.h"

#include <QMetaType>

namespace Tavimo {

/** The airline's signature or other security data after the last leg. */
class TAVIMO_EXPORT IataBcbpSecuritySection : public IataBcbpSectionBase
{
    Q_GADGET
    Q_PROPERTY(QString type READ type)
    Q_PROPERTY(int size READ size)
    Q_PROPERTY(QString securityData READ securityData)

public:
    /** The section starting at @p start of @p text (at the '^'), cut to its own size. */
    explicit IataBcbpSecuritySection(const QString &text = {}, qsizetype start = 0);

    QString type() const { return readString(1, 1); }
    /** Characters of security data (hexadecimal in the data). */
    int size() const { return clampedSize(2, 2); }
    QString securityData() const { return readString(4, size()); }
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::IataBcbpSecuritySection)
