/*
 * Copies and fills calendar items whose alarms each point back to the item that owns them. Both
 * copy operations take over the plain fields one by one and leave the alarm list to copyAlarms,
 * which builds new alarms for the receiving item. Each position setter raises its own flag, so a
 * coordinate set to 0 differs from one never set.
 */
#include "incidence.h"

using namespace Almanex;

Incidence::Incidence(const Incidence &other)
    : IncidenceBase(other)
    , m_summary(other.m_summary)
    , m_description(other.m_description)
    , m_location(other.m_location)
    , m_url(other.m_url)
    , m_latitude(other.m_latitude)
    , m_longitude(other.m_longitude)
    , m_hasLatitude(other.m_hasLatitude)
    , m_hasLongitude(other.m_hasLongitude)
    , m_recurs(other.m_recurs)
    , m_hasRecurrenceId(other.m_hasRecurrenceId)
{
    copyAlarms(other.m_alarms);
}

Incidence &Incidence::operator=(const Incidence &other)
{
    // On self-assignment copyAlarms would clear the very list it is about to read, since its
    // argument refers to that list, and the alarms would be lost.
    if (this == &other) {
        return *this;
    }
    IncidenceBase::operator=(other);
    m_summary = other.m_summary;
    m_description = other.m_description;
    m_location = other.m_location;
    m_url = other.m_url;
    m_latitude = other.m_latitude;
    m_longitude = other.m_longitude;
    m_hasLatitude = other.m_hasLatitude;
    m_hasLongitude = other.m_hasLongitude;
    m_recurs = other.m_recurs;
    m_hasRecurrenceId = other.m_hasRecurrenceId;
    copyAlarms(other.m_alarms);
    return *this;
}

Incidence::~Incidence() = default;

void Incidence::setGeoLatitude(float latitude)
{
    m_latitude = latitude;
    m_hasLatitude = true;
}

void Incidence::setGeoLongitude(float longitude)
{
    m_longitude = longitude;
    m_hasLongitude = true;
}

void Incidence::setGeo(float latitude, float longitude)
{
    setGeoLatitude(latitude);
    setGeoLongitude(longitude);
}

void Incidence::addAlarm(const Alarm::Ptr &alarm)
{
    if (alarm) {
        alarm->setParent(this);
        m_alarms.push_back(alarm);
    }
}

void Incidence::copyAlarms(const QList<Alarm::Ptr> &alarms)
{
    // An alarm points at its item, so a copy of the item cannot share them.
    m_alarms.clear();
    m_alarms.reserve(alarms.size());
    for (const auto &alarm : alarms) {
        auto copy = Alarm::Ptr::create(*alarm);
        copy->setParent(this);
        m_alarms.push_back(copy);
    }
}
