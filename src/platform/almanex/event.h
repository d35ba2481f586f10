#pragma once

#include "platformexport.h"

#include <QDateTime>
#include <QHash>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QUrl>

namespace Almanex {

/** One calendar event. Times carry the zone they were given in; all-day
 *  events have dates only, their end being the last day they cover. */
class TAVIMO_PLATFORM_EXPORT Event
{
    Q_GADGET
    Q_PROPERTY(QString uid READ uid)
    Q_PROPERTY(QString summary READ summary)
    Q_PROPERTY(QString description READ description)
    Q_PROPERTY(QString location READ location)
    Q_PROPERTY(QUrl url READ url)
    Q_PROPERTY(QDateTime dtStart READ dtStart)
    Q_PROPERTY(QDateTime dtEnd READ dtEnd)
    Q_PROPERTY(bool allDay READ allDay)
    Q_PROPERTY(bool hasGeo READ hasGeo)
    Q_PROPERTY(float geoLatitude READ geoLatitude)
    Q_PROPERTY(float geoLongitude READ geoLongitude)
    Q_PROPERTY(bool recurs READ recurs)
    Q_PROPERTY(bool hasRecurrenceId READ hasRecurrenceId)
public:
    using Ptr = QSharedPointer<Event>;

    QString uid() const { return m_uid; }
    void setUid(const QString &uid) { m_uid = uid; }
    QString summary() const { return m_summary; }
    void setSummary(const QString &summary) { m_summary = summary; }
    QString description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }
    QString location() const { return m_location; }
    void setLocation(const QString &location) { m_location = location; }
    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url) { m_url = url; }

    QDateTime dtStart() const { return m_dtStart; }
    void setDtStart(const QDateTime &dt) { m_dtStart = dt; }
    QDateTime dtEnd() const { return m_dtEnd; }
    void setDtEnd(const QDateTime &dt) { m_dtEnd = dt; }
    bool allDay() const { return m_allDay; }
    void setAllDay(bool allDay) { m_allDay = allDay; }

    bool hasGeo() const { return m_hasGeo; }
    float geoLatitude() const { return m_latitude; }
    float geoLongitude() const { return m_longitude; }
    void setGeo(float latitude, float longitude);

    bool recurs() const { return m_recurs; }
    void setRecurs(bool recurs) { m_recurs = recurs; }
    bool hasRecurrenceId() const { return m_hasRecurrenceId; }
    void setHasRecurrenceId(bool hasRecurrenceId) { m_hasRecurrenceId = hasRecurrenceId; }

    /** The value of the application's property @p key; empty when there is none. */
    QString customProperty(const QByteArray &app, const QByteArray &key) const;
    void setCustomProperty(const QByteArray &app, const QByteArray &key, const QString &value);
    /** A property of another producer, by its whole name such as "X-FOO-BAR". */
    QString nonHalvexCustomProperty(const QByteArray &name) const;
    void setNonHalvexCustomProperty(const QByteArray &name, const QString &value);

private:
    QString m_uid;
    QString m_summary;
    QString m_description;
    QString m_location;
    QUrl m_url;
    QDateTime m_dtStart;
    QDateTime m_dtEnd;
    QHash<QByteArray, QString> m_customProperties; // by full property name
    float m_latitude = 0.0f;
    float m_longitude = 0.0f;
    bool m_allDay = false;
    bool m_hasGeo = false;
    bool m_recurs = false;
    bool m_hasRecurrenceId = false;
};
} // namespace Almanex

Q_DECLARE_METATYPE(Almanex::Event::Ptr)
