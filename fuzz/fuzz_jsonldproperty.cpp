// Property access by name: reading, writing, removing and overlaying values.
#include "fuzzsetup.h"

#include "jsonld/jsonlddocument.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDateTime>
#include <QJsonObject>

#include <string>

using namespace Tavimo;

namespace {
// Runs a small program encoded in the input against two JSON-LD values. Each starts as an empty
// object of a type picked from this table; every round of the loop then takes an operation and a
// property name from the input and applies them to the current value, with the other one as
// overlay partner. State carries over from round to round, so later operations meet whatever
// earlier ones built. Both values are serialised at the end.
const char *const typeNames[] = {
    "FlightReservation",
    "TrainReservation",
    "BusReservation",
    "BoatReservation",
    "LodgingReservation",
    "EventReservation",
    "FoodEstablishmentReservation",
    "RentalCarReservation",
    "TaxiReservation",
    "Flight",
    "TrainTrip",
    "BusTrip",
    "BoatTrip",
    "Event",
    "Place",
    "Airport",
    "TrainStation",
    "Person",
    "Organization",
    "Airline",
    "PostalAddress",
    "GeoCoordinates",
    "Seat",
    "Ticket",
    "ProgramMembership",
    "ViewAction",
    "CancelAction",
    "DigitalDocument",
    "TouristAttractionVisit",
};

// Builds the value by reading a JSON object that holds nothing but @type, so it goes through the
// same reader as real documents and starts with no properties given.
QVariant makeValue(FuzzedDataProvider &fdp)
{
    const auto name = fdp.PickValueInArray(typeNames);
    return JsonLdDocument::fromJsonSingular(QJsonObject { { QLatin1String("@type"), QLatin1String(name) } });
}

QVariant makeArgument(FuzzedDataProvider &fdp, const QVariant &self)
{
    // The range is inclusive: 0 to 6 have a case, while 7 falls through to the null QVariant below
    // the switch.
    switch (fdp.ConsumeIntegralInRange(0, 7)) {
    case 0:
        return QString::fromStdString(fdp.ConsumeRandomLengthString(32));
    case 1:
        return fdp.ConsumeIntegral<int>();
    case 2:
        return fdp.ConsumeFloatingPoint<double>();
    case 3:
        return fdp.ConsumeBool();
    case 4:
        // 32-bit seconds keep the date between 1901 and 2038.
        return QDateTime::fromSecsSinceEpoch(fdp.ConsumeIntegral<int32_t>());
    case 5:
        return makeValue(fdp);
    case 6:
        // Lets a value be written into one of its own properties.
        return self;
    }
    return {};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    auto value = makeValue(fdp);
    auto other = makeValue(fdp);
    // Ends because drawing op uses up at least one byte while any are left.
    while (fdp.remaining_bytes() > 0) {
        const auto op = fdp.ConsumeIntegralInRange(0, 4);
        const auto name = fdp.ConsumeRandomLengthString(24);
        switch (op) {
        case 0: {
            // descend into nested values, so their properties get exercised too
            const auto nested = JsonLdDocument::readProperty(value, name.c_str());
            // The second condition lets the input decide whether to descend or stay; descending
            // replaces value, and the outer object is no longer reachable through it.
            if (!nested.isNull() && fdp.ConsumeBool()) {
                value = nested;
            }
            break;
        }
        case 1: {
            const auto arg = makeArgument(fdp, value);
            JsonLdDocument::writeProperty(value, name.c_str(), arg);
            break;
        }
        case 2:
            JsonLdDocument::removeProperty(value, name.c_str());
            break;
        case 3:
            // Both argument orders are run, since an overlay need not be symmetric.
            JsonLdDocument::apply(value, other);
            JsonLdDocument::apply(other, value);
            break;
        case 4:
            // Cases 0 to 2 work on value alone, so this swap is how other becomes their target.
            std::swap(value, other);
            break;
        }
    }
    JsonLdDocument::toJson(value);
    JsonLdDocument::toJson(other);
    return 0;
}
