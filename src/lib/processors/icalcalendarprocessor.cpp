/*
 * Parses iCalendar data into a calendar object and splits it into one child node per event. The
 * calendar travels from nodeFromData() to expandChildren() as the node content. Reservations are
 * not looked for here; that is left to the processor registered for the event children.
 */
#include "processors/icalcalendarprocessor_p.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "engine/logging.h"
#include "postprocess/stringutil.h"
#include "processors/builtinprocessor_p.h"

#include <almanex/icalformat.h>
#include <almanex/memorycalendar.h>

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<IcalCalendarProcessor>(u"text/calendar");
}

bool IcalCalendarProcessor::acceptsData(const QByteArray &encodedData, QStringView fileName) const
{
    return StringUtil::startsWithAfterSpace(encodedData, "BEGIN:VCALENDAR")
        || fileName.endsWith(QLatin1String(".ics"), Qt::CaseInsensitive)
        || fileName.endsWith(QLatin1String(".ical"), Qt::CaseInsensitive);
}

ExtractorDocumentNode IcalCalendarProcessor::nodeFromData(const QByteArray &encodedData) const
{
    Almanex::Calendar::Ptr calendar(new Almanex::MemoryCalendar(QTimeZone::systemTimeZone()));
    Almanex::ICalFormat format;
    // The sniff test also accepts a mere file name ending, so content that is no calendar can get
    // this far and yields an empty node.
    if (!format.fromRawString(calendar, encodedData)) {
        qCDebug(Tavimo::logCategory) << "Failed to parse iCal content.";
        return {};
    }
    // The format object dies with this function, so the product id it read is copied to the
    // calendar, which lives on in the node.
    calendar->setProductId(format.loadedProductId());
    ExtractorDocumentNode node;
    node.setContent(QVariant::fromValue(calendar));
    return node;
}

void IcalCalendarProcessor::expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    const auto calendar = node.content().value<Almanex::Calendar::Ptr>();
    if (!calendar) {
        return;
    }
    const auto factory = engine->documentNodeFactory();
    for (const auto &event : calendar->events()) {
        // An event is a decoded value with no bytes to sniff, so its type is named; it must equal
        // the name IcalEventProcessor registers under.
        node.appendChild(factory->createNode(QVariant::fromValue(event), u"internal/event"));
    }
}
