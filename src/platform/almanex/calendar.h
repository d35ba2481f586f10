#pragma once

#include "platformexport.h"

#include "event.h"

#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QTimeZone>

namespace Almanex {

/** A set of events in a time zone, which floating times are read in. */
class TAVIMO_PLATFORM_EXPORT Calendar
{
public:
    using Ptr = QSharedPointer<Calendar>;

    explicit Calendar(const QTimeZone &timeZone);
    virtual ~Calendar();

    QTimeZone timeZone() const { return m_timeZone; }
    QString productId() const { return m_productId; }
    void setProductId(const QString &productId) { m_productId = productId; }

    virtual void addEvent(const Event::Ptr &event) = 0;
    /** Every event, in no particular order. */
    virtual QList<Event::Ptr> events() const = 0;

private:
    QTimeZone m_timeZone;
    QString m_productId;
};
} // namespace Almanex

Q_DECLARE_METATYPE(Almanex::Calendar::Ptr)
