/*
 * Holds what a calendar item adds to its UID and start: texts, a link, a position, recurrence
 * marks and alarms. The properties are read-only, so values change through the C++ setters. Alarms
 * are the one part that is not copied plainly, because they refer back to their item.
 */
#pragma once

#include "platformexport.h"

#include "alarm.h"
#include "incidencebase.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace Almanex {

/** A calendar item with texts, a position and alarms. */
class TAVIMO_PLATFORM_EXPORT Incidence : public IncidenceBase
{
    // A gadget exposes properties without being a QObject, which is what lets items be copied.
    Q_GADGET
    Q_PROPERTY(QString summary READ summary)
    Q_PROPERTY(QString description READ description)
    Q_PROPERTY(QString location READ location)
    Q_PROPERTY(QUrl url READ url)
    Q_PROPERTY(bool hasGeo READ hasGeo)
    Q_PROPERTY(float geoLatitude READ geoLatitude)
    Q_PROPERTY(float geoLongitude READ geoLongitude)
    Q_PROPERTY(bool recurs READ recurs)
    Q_PROPERTY(bool hasRecurrenceId READ hasRecurrenceId)
public:
    Incidence() = default;
    /** Copies own copies of the alarms, parented to the new item. */
    Incidence(const Incidence &other);
    // Drops the alarms held before and puts copies of the other item's in their place.
    Incidence &operator=(const Incidence &other);
    ~Incidence() override;

    QString summary() const { return m_summary; }
    void setSummary(const QString &summary) { m_summary = summary; }
    QString description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }
    QString location() const { return m_location; }
    void setLocation(const QString &location) { m_location = location; }
    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url) { m_url = url; }

    /** True once both latitude and longitude were set. */
    bool hasGeo() const { return m_hasLatitude && m_hasLongitude; }
    // Reads 0 until set, which is also a real coordinate, so ask hasGeo() first.
    float geoLatitude() const { return m_latitude; }
    float geoLongitude() const { return m_longitude; }
    void setGeoLatitude(float latitude);
    void setGeoLongitude(float longitude);
    void setGeo(float latitude, float longitude);

    bool recurs() const { return m_recurs; }
    void setRecurs(bool recurs) { m_recurs = recurs; }
    bool hasRecurrenceId() const { return m_hasRecurrenceId; }
    void setHasRecurrenceId(bool hasRecurrenceId) { m_hasRecurrenceId = hasRecurrenceId; }

    // The list is the caller's own, but its pointers are shared: changing an alarm through it
    // changes this item's alarm.
    QList<Alarm::Ptr> alarms() const { return m_alarms; }
    /** Adds @p alarm, which becomes a child of this item; a null alarm is ignored. */
    void addAlarm(const Alarm::Ptr &alarm);
    void clearAlarms() { m_alarms.clear(); }

private:
    // Must not be given m_alarms itself, as it clears that list before reading its argument.
    void copyAlarms(const QList<Alarm::Ptr> &alarms);

    QString m_summary;
    QString m_description;
    QString m_location;
    QUrl m_url;
    QList<Alarm::Ptr> m_alarms;
    float m_latitude = 0.0f;
    float m_longitude = 0.0f;
    // One flag per coordinate: after setGeoLatitude(0) alone, hasGeo() stays false until a
    // longitude follows.
    bool m_hasLatitude = false;
    bool m_hasLongitude = false;
    bool m_recurs = false;
    bool m_hasRecurrenceId = false;
};
} // namespace Almanex
