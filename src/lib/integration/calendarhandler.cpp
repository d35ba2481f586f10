#include "integration/calendarhandler.h"
#include "jsonld/jsonlddocument.h"

#include <QJsonDocument>

using namespace Tavimo;

namespace {
constexpr char PropertyApplication[] = "TAVIMO";
constexpr char PropertyKey[] = "RESERVATION";
} // namespace

QJsonArray CalendarHandler::reservationJsonForEvent(const Almanex::Event &event)
{
    const auto value = event.customProperty(PropertyApplication, PropertyKey);
    if (value.isEmpty()) {
        return {};
    }
    return QJsonDocument::fromJson(value.toUtf8()).array();
}

QList<QVariant> CalendarHandler::reservationsForEvent(const Almanex::Event::Ptr &event)
{
    if (!event) {
        return {};
    }
    return JsonLdDocument::fromJson(reservationJsonForEvent(*event));
}
