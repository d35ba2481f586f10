#pragma once

#include "platformexport.h"

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QString>

namespace Almanex {

/** Named text properties that applications keep on a calendar item. */
class TAVIMO_PLATFORM_EXPORT CustomProperties
{
    Q_GADGET
public:
    CustomProperties() = default;
    CustomProperties(const CustomProperties &) = default;
    CustomProperties &operator=(const CustomProperties &) = default;
    virtual ~CustomProperties();

    /** The value of the application's property @p key; empty when there is none. */
    QString customProperty(const QByteArray &app, const QByteArray &key) const;
    /** Stores @p value under the application's @p key, replacing an earlier one. */
    void setCustomProperty(const QByteArray &app, const QByteArray &key, const QString &value);
    /** A property of another producer, by its whole name such as "X-FOO-BAR". */
    QString nonHalvexCustomProperty(const QByteArray &name) const;
    void setNonHalvexCustomProperty(const QByteArray &name, const QString &value);

private:
    QHash<QByteArray, QString> m_customProperties; // by full property name
};
} // namespace Almanex
