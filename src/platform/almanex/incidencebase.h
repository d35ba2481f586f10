#pragma once

#include "platformexport.h"

#include "customproperties.h"

#include <QDateTime>
#include <QString>

namespace Almanex {

/** What every calendar item has: a UID and a start, timed or for whole days. */
class TAVIMO_PLATFORM_EXPORT IncidenceBase : public CustomProperties
{
    Q_GADGET
    Q_PROPERTY(QString uid READ uid)
    Q_PROPERTY(QDateTime dtStart READ dtStart)
    Q_PROPERTY(bool allDay READ allDay)
public:
    IncidenceBase() = default;
    IncidenceBase(const IncidenceBase &) = default;
    IncidenceBase &operator=(const IncidenceBase &) = default;
    ~IncidenceBase() override;

    QString uid() const { return m_uid; }
    void setUid(const QString &uid) { m_uid = uid; }

    virtual QDateTime dtStart() const { return m_dtStart; }
    virtual void setDtStart(const QDateTime &dt) { m_dtStart = dt; }
    /** Whole-day items have dates only: only the dates of their times count. */
    bool allDay() const { return m_allDay; }
    virtual void setAllDay(bool allDay) { m_allDay = allDay; }

private:
    QString m_uid;
    QDateTime m_dtStart;
    bool m_allDay = false;
};
} // namespace Almanex
