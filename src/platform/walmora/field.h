#pragma once

#include "platformexport.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace Walmora {

/** One field of a pass: its key, label and value, the value also as shown. */
class TAVIMO_PLATFORM_EXPORT Field
{
    Q_GADGET
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QVariant value READ value CONSTANT)
    Q_PROPERTY(QString valueDisplayString READ valueDisplayString CONSTANT)
public:
    Field() = default;
    Field(const QString &key, const QString &label, const QVariant &value, const QString &displayString);

    QString key() const { return m_key; }
    QString label() const { return m_label; }
    /** A text, a number or a date-time, as the pass stores it. */
    QVariant value() const { return m_value; }
    /** The value as text, numbers with their currency, dates in ISO 8601 form. */
    QString valueDisplayString() const { return m_displayString; }

private:
    QString m_key;
    QString m_label;
    QVariant m_value;
    QString m_displayString;
};
} // namespace Walmora

Q_DECLARE_METATYPE(Walmora::Field)
