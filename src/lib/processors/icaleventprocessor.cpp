/*
 * Turns a calendar event into results in two rounds around the extractors. Beforehand,
 * reservations stored in the event are added, or failing those a generic event built from its
 * summary, times and place, so that extractors have something to work on. Afterwards, a generic
 * event that no extractor took up is removed again unless the engine is told to keep such events.
 * Structured data embedded in a custom property becomes a child node of its own.
 */
#include "processors/icaleventprocessor_p.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "engine/extractorfilter.h"
#include "integration/calendarhandler.h"
#include "model/datatypes.h"
#include "model/event.h"
#include "model/place.h"
#include "processors/builtinprocessor_p.h"

#include <almanex/event.h>

#include <QJSEngine>

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<IcalEventProcessor>(u"internal/event");

// Null when the node holds another type, as QVariant::value() then returns a default-constructed
// pointer; each caller tests for that.
Almanex::Event::Ptr eventOf(const ExtractorDocumentNode &node)
{
    return node.content().value<Almanex::Event::Ptr>();
}

Tavimo::Event genericEvent(const Almanex::Event &calEvent)
{
    Tavimo::Event event;
    event.setName(calEvent.summary());
    event.setDescription(calEvent.description());
    event.setUrl(calEvent.url());
    // All-day events have no usable time of day, so they are stretched over whole days: dates of 3
    // May and 4 May become 3 May 00:00:00 to 4 May 23:59:59.
    if (calEvent.allDay()) {
        event.setStartDate(QDateTime(calEvent.dtStart().date(), QTime(0, 0)));
        event.setEndDate(QDateTime(calEvent.dtEnd().date(), QTime(23, 59, 59)));
    } else {
        event.setStartDate(calEvent.dtStart());
        event.setEndDate(calEvent.dtEnd());
    }
    Place place;
    place.setName(calEvent.location());
    if (calEvent.hasGeo()) {
        place.setGeo(GeoCoordinates(calEvent.geoLatitude(), calEvent.geoLongitude()));
    }
    event.setLocation(place);
    return event;
}
} // namespace

void IcalEventProcessor::expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    const auto event = eventOf(node);
    if (!event) {
        return;
    }
    // The property holds Base64 text, which is pure ASCII, so toLatin1() loses nothing. The
    // decoded bytes are passed on without a type and are recognised by their content.
    const auto appleData = event->nonHalvexCustomProperty("X-APPLE-STRUCTURED-DATA");
    if (!appleData.isEmpty()) {
        node.appendChild(engine->documentNodeFactory()->createNode(QByteArray::fromBase64(appleData.toLatin1())));
    }
}

void IcalEventProcessor::beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    const auto event = eventOf(node);
    if (!event) {
        return;
    }
    const auto reservations = CalendarHandler::reservationJsonForEvent(*event);
    if (!reservations.isEmpty()) {
        node.addResult(ExtractorResult(reservations));
    }
    // The result is not empty if reservations were added just above or if the node had results
    // before. Recurring events and single exceptions to a recurrence get no generic event either.
    if (!node.result().isEmpty() || event->recurs() || event->hasRecurrenceId()) {
        return;
    }
    node.addResult(ExtractorResult(QList<QVariant> { genericEvent(*event) }));
}

bool IcalEventProcessor::matchesFilter(const ExtractorFilter &filter, const ExtractorDocumentNode &node) const
{
    const auto event = eventOf(node);
    return event && matchesGadget(filter, filter.fieldName(), &Almanex::Event::staticMetaObject, event.data());
}

void IcalEventProcessor::afterExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    if (engine->hints().testFlag(ExtractorEngine::KeepGenericCalendarEvents)) {
        return;
    }
    // Counted and read in one form: an element of unknown type is in the JSON but not among the values.
    const auto values = node.result().result();
    // The generic event is added only to an empty result, so more than one value means something
    // else contributed; a named extractor means the event was confirmed.
    if (values.size() != 1 || !node.usedExtractor().isEmpty()) {
        return;
    }
    // Only the event built here is dropped, not one an extractor or our own export produced.
    if (JsonLd::holdsType<Tavimo::Event>(values.at(0))) {
        node.setResult({});
    }
}

QJSValue IcalEventProcessor::contentAsScriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine) const
{
    // The engine reaches the properties of gadget values, not of pointers to them.
    const auto event = eventOf(node);
    return event ? jsEngine->toScriptValue(*event) : QJSValue();
}
