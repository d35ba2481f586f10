// iCalendar: the calendar layer on its own, then the calendar and event processors through the engine.
#include "fuzzengine.h"

#include <almanex/icalformat.h>
#include <almanex/memorycalendar.h>

#include <QTimeZone>

// Loads the input into a fresh in-memory calendar and calls a row of accessors on each event it
// yields, dropping the results: the calls matter only for what happens while they run. The same
// bytes then go to the engine as text/calendar, so both routes see identical input. Nothing is
// kept between calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto calendar = Almanex::Calendar::Ptr(new Almanex::MemoryCalendar(QTimeZone::systemTimeZone()));
    Almanex::ICalFormat format;
    // fromRawData wraps the bytes without copying, so this array must not be used after data goes
    // away.
    if (format.fromRawString(
            calendar, QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)))) {
        format.loadedProductId();
        for (const auto &event : calendar->events()) {
            FUZZ_CHECK(event);
            event->uid();
            event->summary();
            event->description();
            event->location();
            event->url();
            event->dtStart();
            event->dtEnd();
            event->allDay();
            event->hasGeo();
            event->geoLatitude();
            event->geoLongitude();
            event->recurs();
            event->hasRecurrenceId();
            event->customProperty("TAVIMO", "RESERVATION");
            event->nonHalvexCustomProperty("X-APPLE-STRUCTURED-DATA");
        }
    }
    // Outside the branch, so input that the calendar format rejects still reaches the engine.
    fuzzEngine(data, size, {}, u"text/calendar");
    return 0;
}
