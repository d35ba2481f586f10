/*
 * Reads iCalendar text with libical and adds its events to a calendar. fromRawString() parses the
 * text into a component tree, readCalendar() walks the events of one VCALENDAR, and readEvent()
 * converts each of them, with toDateTime() settling the time zones. The tree belongs to a
 * ComponentPtr in fromRawString(), so the component and property pointers passed down are
 * borrowed, and their strings are copied into Qt types before the tree is freed.
 */
#include "icalformat.h"

#include <QTimeZone>

#include <libical/ical.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace Almanex;

namespace {
struct ComponentDeleter
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

QString text(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// Returns an invalid zone when the name is missing or unknown both as an IANA and as a Windows
// name; toDateTime() then tries libical's own zone.
QTimeZone zoneForId(const char *tzid)
{
    if (!tzid) {
        return {};
    }
    QTimeZone zone { QByteArray(tzid) };
    if (!zone.isValid()) {
        // Some producers name the zone the Windows way.
        zone = QTimeZone(QTimeZone::windowsIdToDefaultIanaId(QByteArray(tzid)));
    }
    return zone;
}

/** @p t in the zone its property names, else in @p calendarZone; invalid for a broken time. */
QDateTime toDateTime(icaltimetype t, icalproperty *prop, const QTimeZone &calendarZone)
{
    // A null time also stands for an absent property, since readEvent() passes one when there is
    // no DTSTART.
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t)) {
        return {};
    }
    const QDate date(t.year, t.month, t.day);
    if (!date.isValid()) {
        return {};
    }
    if (t.is_date) {
        // For a date-only value the midnight and zone are fillers; only the date matters.
        return QDateTime(date, QTime(0, 0), calendarZone);
    }
    // iCalendar allows second 60 for a leap second, which QTime rejects, so 23:59:60 is read as
    // 23:59:59.
    const QTime time(t.hour, t.minute, std::min(t.second, 59));
    if (!time.isValid()) {
        return {};
    }
    if (icaltime_is_utc(t)) {
        return QDateTime(date, time, QTimeZone::utc());
    }
    icalparameter *param = prop ? icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER) : nullptr;
    if (param) {
        const auto zone = zoneForId(icalparameter_get_tzid(param));
        if (zone.isValid()) {
            return QDateTime(date, time, zone);
        }
        // A zone defined only inside the file: libical knows its offsets.
        if (t.zone) {
            // The instant is kept, but expressed in the calendar's zone because Qt has no zone of
            // that name.
            return QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(t, t.zone), calendarZone);
        }
    }
    // Floating times end up here, as do times whose zone could not be resolved.
    return QDateTime(date, time, calendarZone);
}

QString propertyValue(icalproperty *prop)
{
    icalvalue *value = icalproperty_get_value(prop);
    if (!value) {
        return {};
    }
    // An X- property can declare another type through VALUE, such as INTEGER; those values are
    // returned in their iCalendar text form.
    switch (icalvalue_isa(value)) {
    case ICAL_X_VALUE:
        return text(icalvalue_get_x(value));
    case ICAL_TEXT_VALUE:
        return text(icalvalue_get_text(value));
    default:
        return text(icalproperty_get_value_as_string(prop));
    }
}

// libical fills its table of built-in zones on the first lookup of a zone, while
// another thread may already search the half-filled table; fill it once, before
// any text is read.
void loadBuiltInZones()
{
    static const bool loaded = (icaltimezone_get_builtin_timezones(), true);
    Q_UNUSED(loaded)
}

Event::Ptr readEvent(icalcomponent *comp, const QTimeZone &calendarZone)
{
    auto event = Event::Ptr::create();
    event->setUid(text(icalcomponent_get_uid(comp)));
    event->setSummary(text(icalcomponent_get_summary(comp)));
    event->setDescription(text(icalcomponent_get_description(comp)));
    event->setLocation(text(icalcomponent_get_location(comp)));
    if (auto prop = icalcomponent_get_first_property(comp, ICAL_URL_PROPERTY)) {
        event->setUrl(QUrl(text(icalproperty_get_url(prop))));
    }
    if (auto prop = icalcomponent_get_first_property(comp, ICAL_GEO_PROPERTY)) {
        const auto geo = icalproperty_get_geo(prop);
        // Coordinates out of range, or not a number, fail these comparisons and leave the event
        // without a position.
        if (geo.lat >= -90.0 && geo.lat <= 90.0 && geo.lon >= -180.0 && geo.lon <= 180.0) {
            event->setGeo(float(geo.lat), float(geo.lon));
        }
    }

    auto startProp = icalcomponent_get_first_property(comp, ICAL_DTSTART_PROPERTY);
    auto endProp = icalcomponent_get_first_property(comp, ICAL_DTEND_PROPERTY);
    const auto start = startProp ? icalcomponent_get_dtstart(comp) : icaltime_null_time();
    // Computed from the duration when there is no end.
    const auto end = startProp ? icalcomponent_get_dtend(comp) : icaltime_null_time();
    const auto dtStart = toDateTime(start, startProp, calendarZone);
    // An end computed from a duration has no property of its own, so the zone is looked up in the
    // TZID of DTSTART.
    auto dtEnd = toDateTime(end, endProp ? endProp : startProp, calendarZone);
    if (start.is_date && dtStart.isValid()) {
        // The end of a whole-day event is the day after it; we keep the last day it covers.
        event->setAllDay(true);
        // A start on the 10th with an end on the 12th is stored as ending on the 11th. An end
        // equal to the start would fall on the 9th, so std::max() holds it at the start.
        dtEnd = dtEnd.isValid() ? std::max(dtStart, dtEnd.addDays(-1)) : dtStart;
    }
    event->setDtStart(dtStart);
    event->setDtEnd(dtEnd);

    if (auto prop = icalcomponent_get_first_property(comp, ICAL_TRANSP_PROPERTY)) {
        const auto transp = icalproperty_get_transp(prop);
        // Any other value leaves the event at its default, Opaque.
        if (transp == ICAL_TRANSP_TRANSPARENT || transp == ICAL_TRANSP_TRANSPARENTNOCONFLICT) {
            event->setTransparency(Event::Transparent);
        }
    }

    // Only the fact that the event recurs is recorded here; the rule and the dates are not read,
    // so one Event stands for the whole series.
    event->setRecurs(icalcomponent_get_first_property(comp, ICAL_RRULE_PROPERTY)
        || icalcomponent_get_first_property(comp, ICAL_RDATE_PROPERTY));
    event->setHasRecurrenceId(icalcomponent_get_first_property(comp, ICAL_RECURRENCEID_PROPERTY));

    for (auto prop = icalcomponent_get_first_property(comp, ICAL_X_PROPERTY); prop;
         prop = icalcomponent_get_next_property(comp, ICAL_X_PROPERTY)) {
        if (const char *name = icalproperty_get_x_name(prop)) {
            // Names are stored in upper case and a later value replaces an earlier one, so of
            // several properties with the same name the last is kept.
            event->setNonHalvexCustomProperty(QByteArray(name), propertyValue(prop));
        }
    }
    return event;
}

void readCalendar(icalcomponent *vcal, Calendar &calendar, QString &productId)
{
    // With several calendars in one text, the first non-empty product identifier is kept.
    if (auto prop = icalcomponent_get_first_property(vcal, ICAL_PRODID_PROPERTY); prop && productId.isEmpty()) {
        productId = text(icalproperty_get_prodid(prop));
    }
    for (auto comp = icalcomponent_get_first_component(vcal, ICAL_VEVENT_COMPONENT); comp;
         comp = icalcomponent_get_next_component(vcal, ICAL_VEVENT_COMPONENT)) {
        calendar.addEvent(readEvent(comp, calendar.timeZone()));
    }
}
} // namespace

// Events are added to whatever the calendar already holds. The result tells whether a VCALENDAR
// was found, not whether it had events: an empty one still gives true.
bool ICalFormat::fromRawString(const Calendar::Ptr &calendar, const QByteArray &data)
{
    // Cleared before any early return, so a failed load does not leave the identifier of the
    // previous one.
    m_loadedProductId.clear();
    if (!calendar) {
        return false;
    }
    // The parser reads up to the first NUL; data made by QByteArray::fromRawData() has no
    // terminator of its own.
    const std::string text = data.toStdString();
    loadBuiltInZones();
    ComponentPtr root(icalparser_parse_string(text.c_str()));
    if (!root) {
        return false;
    }
    // The parser returns a lone component directly and wraps several top-level ones in an XROOT,
    // so both shapes are handled.
    switch (icalcomponent_isa(root.get())) {
    case ICAL_VCALENDAR_COMPONENT:
        readCalendar(root.get(), *calendar, m_loadedProductId);
        return true;
    case ICAL_XROOT_COMPONENT: {
        // Several calendars in one text.
        bool found = false;
        for (auto vcal = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); vcal;
             vcal = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT)) {
            readCalendar(vcal, *calendar, m_loadedProductId);
            found = true;
        }
        return found;
    }
    default:
        return false;
    }
}
