/*
 * Gives scripts typed reservation objects to fill in, date parsing, and conversions between script
 * values, JSON and the library's value types. The reservation skeletons are nested from newObject
 * and newPlace, so a script can assign deep fields straight away. Where library code does the
 * work, arguments are turned into JSON or value types first and the outcome comes back as a new
 * script value made by the engine. For dates, toDateTime tries the combinations of format and
 * locale, and parseDateTime reads one of them and settles the year. That step uses the context
 * date, which has to be set before the script runs.
 */
#include "scripting/jsonld.h"
#include "engine/logging.h"
#include "jsonld/gadgetproperty_p.h"
#include "jsonld/jsonlddocument.h"
#include "jsonld/reservationconverter.h"
#include "postprocess/locationutil.h"
#include "scripting/scriptvalue_p.h"

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QMetaProperty>
#include <QUrl>

using namespace Tavimo;

namespace {
// A script value that is not an object ends up as an empty QJsonObject, so callers pass their
// arguments on unchecked.
QJsonObject toJsonObject(const QJSValue &v)
{
    return ScriptValue::toJson(v).toObject();
}

// Meant for text that has already failed to parse, as it also lengthens names that are complete:
// with "Sept." as short name, "12 Sep 2024" becomes "12 Sept. 2024", but "12 Sept. 2024" would
// become "12 Sept.t. 2024".
QString repairShortMonths(const QString &dtStr, const QLocale &locale)
{
    // A locale whose short names carry a dot or a fourth letter ("Sept.") does
    // not take the common three-letter form.
    auto s = dtStr;
    for (int month = 1; month <= 12; ++month) {
        const auto shortName = locale.monthName(month, QLocale::ShortFormat);
        // Up to three characters the prefix is the whole name, so a replacement could only change
        // its case.
        if (shortName.size() > 3) {
            s.replace(shortName.left(3), shortName, Qt::CaseInsensitive);
        }
    }
    return s;
}

// Walks each long name and counts the letters the text has in the same order, passing over those
// it lacks. In "12 Sept 2024" the walk for "September" starts at 3 and gets no further than 7, so
// four characters are replaced by the locale's short name, "Sep". Passing over letters also
// accepts "Mrz" for "März".
QString repairLongMonths(const QString &dtStr, const QLocale &locale)
{
    // Abbreviations of a long name that are not the locale's short one ("Sept").
    for (int month = 1; month <= 12; ++month) {
        const auto longName = locale.monthName(month, QLocale::LongFormat);
        if (longName.isEmpty()) {
            continue;
        }
        // Only the first place with the initial is tried, in the case the locale writes it; the
        // letters after it may be in either case.
        const auto start = dtStr.indexOf(longName.at(0));
        if (start < 0) {
            continue;
        }
        auto pos = start;
        for (const auto c : longName) {
            if (pos >= dtStr.size()) {
                break;
            }
            if (QStringView(dtStr).mid(pos, 1).compare(QStringView(&c, 1), Qt::CaseInsensitive) == 0) {
                ++pos;
            }
        }
        // Two letters are not enough evidence: "Jun" shares "J" and "u" with "January", and is
        // only accepted when the loop reaches "June".
        if (pos - start >= 3) {
            auto s = dtStr;
            s.replace(start, pos - start, locale.monthName(month, QLocale::ShortFormat));
            return s;
        }
    }
    return dtStr;
}
} // namespace

// As a child of the engine this object is normally deleted by it, in the QObject part of its
// destruction. The engine is no longer usable then, so the destructor must not touch m_engine.
JsApi::JsonLd::JsonLd(QJSEngine *engine)
    : QObject(engine)
    , m_engine(engine)
{ }

JsApi::JsonLd::~JsonLd() = default;

QJSValue JsApi::JsonLd::newObject(const QString &typeName) const
{
    auto v = m_engine->newObject();
    // The "@type" key is how JSON-LD tells what an object is; without it the conversions to value
    // types have nothing to go by.
    v.setProperty(QStringLiteral("@type"), typeName);
    return v;
}

// Address and coordinates exist from the start because a script that assigns a field of an
// undefined property gets a TypeError.
QJSValue JsApi::JsonLd::newPlace(const QString &typeName) const
{
    auto v = newObject(typeName);
    v.setProperty(QStringLiteral("address"), newObject(QStringLiteral("PostalAddress")));
    v.setProperty(QStringLiteral("geo"), newObject(QStringLiteral("GeoCoordinates")));
    return v;
}

QJSValue JsApi::JsonLd::newFlightReservation() const
{
    auto flight = newObject(QStringLiteral("Flight"));
    // Both ends need a newPlace of their own. Script objects are references, so a shared one would
    // show the arrival's values at the departure too.
    flight.setProperty(QStringLiteral("departureAirport"), newPlace(QStringLiteral("Airport")));
    flight.setProperty(QStringLiteral("arrivalAirport"), newPlace(QStringLiteral("Airport")));
    flight.setProperty(QStringLiteral("airline"), newObject(QStringLiteral("Airline")));

    auto res = newObject(QStringLiteral("FlightReservation"));
    res.setProperty(QStringLiteral("reservationFor"), flight);
    res.setProperty(QStringLiteral("underName"), newObject(QStringLiteral("Person")));
    res.setProperty(QStringLiteral("reservedTicket"), newObject(QStringLiteral("Ticket")));
    return res;
}

QJSValue JsApi::JsonLd::newTrainReservation() const
{
    auto trip = newObject(QStringLiteral("TrainTrip"));
    trip.setProperty(QStringLiteral("departureStation"), newPlace(QStringLiteral("TrainStation")));
    trip.setProperty(QStringLiteral("arrivalStation"), newPlace(QStringLiteral("TrainStation")));
    trip.setProperty(QStringLiteral("provider"), newObject(QStringLiteral("Organization")));

    auto ticket = newObject(QStringLiteral("Ticket"));
    // The seat belongs to the ticket, not to the reservation. Bus and event skeletons nest it in
    // the same way, while those for flights and boats come without one.
    ticket.setProperty(QStringLiteral("ticketedSeat"), newObject(QStringLiteral("Seat")));

    auto res = newObject(QStringLiteral("TrainReservation"));
    res.setProperty(QStringLiteral("reservationFor"), trip);
    res.setProperty(QStringLiteral("underName"), newObject(QStringLiteral("Person")));
    res.setProperty(QStringLiteral("reservedTicket"), ticket);
    res.setProperty(QStringLiteral("programMembershipUsed"), newObject(QStringLiteral("ProgramMembership")));
    return res;
}

QJSValue JsApi::JsonLd::newBusReservation() const
{
    auto trip = newObject(QStringLiteral("BusTrip"));
    trip.setProperty(QStringLiteral("departureBusStop"), newPlace(QStringLiteral("BusStation")));
    trip.setProperty(QStringLiteral("arrivalBusStop"), newPlace(QStringLiteral("BusStation")));
    trip.setProperty(QStringLiteral("provider"), newObject(QStringLiteral("Organization")));

    auto ticket = newObject(QStringLiteral("Ticket"));
    ticket.setProperty(QStringLiteral("ticketedSeat"), newObject(QStringLiteral("Seat")));

    auto res = newObject(QStringLiteral("BusReservation"));
    res.setProperty(QStringLiteral("reservationFor"), trip);
    res.setProperty(QStringLiteral("underName"), newObject(QStringLiteral("Person")));
    res.setProperty(QStringLiteral("reservedTicket"), ticket);
    return res;
}

QJSValue JsApi::JsonLd::newLodgingReservation() const
{
    auto res = newObject(QStringLiteral("LodgingReservation"));
    // The lodging itself is what is reserved, so address and coordinates sit directly on
    // reservationFor, with no trip or event in between.
    res.setProperty(QStringLiteral("reservationFor"), newPlace(QStringLiteral("LodgingBusiness")));
    res.setProperty(QStringLiteral("underName"), newObject(QStringLiteral("Person")));
    return res;
}

QJSValue JsApi::JsonLd::newEventReservation() const
{
    auto event = newObject(QStringLiteral("Event"));
    event.setProperty(QStringLiteral("location"), newPlace(QStringLiteral("Place")));

    auto ticket = newObject(QStringLiteral("Ticket"));
    ticket.setProperty(QStringLiteral("ticketedSeat"), newObject(QStringLiteral("Seat")));

    auto res = newObject(QStringLiteral("EventReservation"));
    res.setProperty(QStringLiteral("reservationFor"), event);
    res.setProperty(QStringLiteral("reservedTicket"), ticket);
    res.setProperty(QStringLiteral("underName"), newObject(QStringLiteral("Person")));
    return res;
}

QJSValue JsApi::JsonLd::newFoodEstablishmentReservation() const
{
    auto res = newObject(QStringLiteral("FoodEstablishmentReservation"));
    res.setProperty(QStringLiteral("reservationFor"), newPlace(QStringLiteral("FoodEstablishment")));
    res.setProperty(QStringLiteral("underName"), newObject(QStringLiteral("Person")));
    return res;
}

QJSValue JsApi::JsonLd::newRentalCarReservation() const
{
    auto car = newObject(QStringLiteral("RentalCar"));
    car.setProperty(QStringLiteral("rentalCompany"), newObject(QStringLiteral("Organization")));

    auto res = newObject(QStringLiteral("RentalCarReservation"));
    res.setProperty(QStringLiteral("reservationFor"), car);
    // Both places hang on the reservation; the car under reservationFor only knows its rental
    // company.
    res.setProperty(QStringLiteral("pickupLocation"), newPlace(QStringLiteral("Place")));
    res.setProperty(QStringLiteral("dropoffLocation"), newPlace(QStringLiteral("Place")));
    res.setProperty(QStringLiteral("underName"), newObject(QStringLiteral("Person")));
    return res;
}

QJSValue JsApi::JsonLd::newBoatReservation() const
{
    auto trip = newObject(QStringLiteral("BoatTrip"));
    trip.setProperty(QStringLiteral("departureBoatTerminal"), newPlace(QStringLiteral("BoatTerminal")));
    trip.setProperty(QStringLiteral("arrivalBoatTerminal"), newPlace(QStringLiteral("BoatTerminal")));

    auto res = newObject(QStringLiteral("BoatReservation"));
    res.setProperty(QStringLiteral("reservationFor"), trip);
    res.setProperty(QStringLiteral("underName"), newObject(QStringLiteral("Person")));
    res.setProperty(QStringLiteral("reservedTicket"), newObject(QStringLiteral("Ticket")));
    return res;
}

// The converter works on a JSON copy, so the reservation passed in stays a train reservation and
// scripts have to use the returned one.
QJSValue JsApi::JsonLd::trainToBusReservation(const QJSValue &trainRes) const
{
    return m_engine->toScriptValue(ReservationConverter::trainToBus(toJsonObject(trainRes)));
}

QJSValue JsApi::JsonLd::busToTrainReservation(const QJSValue &busRes) const
{
    return m_engine->toScriptValue(ReservationConverter::busToTrain(toJsonObject(busRes)));
}

// With lists on both sides, a format is tried in all locales before the next format gets its turn,
// and the first valid date wins. Lists should therefore start with the entry to be preferred.
// Arguments that are neither strings nor arrays, such as an omitted locale, give an invalid date.
QDateTime JsApi::JsonLd::toDateTime(const QString &dtStr, const QJSValue &format, const QJSValue &localeName) const
{
    if (format.isString() && localeName.isString()) {
        return parseDateTime(dtStr, format.toString(), localeName.toString());
    }
    if (format.isArray()) {
        const auto count = format.property(QStringLiteral("length")).toUInt();
        for (quint32 i = 0; i < count; ++i) {
            const auto dt = toDateTime(dtStr, format.property(i), localeName);
            if (dt.isValid()) {
                return dt;
            }
        }
        return {};
    }
    if (format.isString() && localeName.isArray()) {
        const auto count = localeName.property(QStringLiteral("length")).toUInt();
        for (quint32 i = 0; i < count; ++i) {
            const auto dt = parseDateTime(dtStr, format.toString(), localeName.property(i).toString());
            if (dt.isValid()) {
                return dt;
            }
        }
    }
    return {};
}

// Parses the text as it is and repairs month names only when that fails, then corrects the year
// according to what the format contains. A locale name Qt does not know selects the C locale, with
// English month names.
QDateTime JsApi::JsonLd::parseDateTime(const QString &dtStr, const QString &format, const QString &localeName) const
{
    const QLocale locale(localeName);
    // Two-digit and missing years read as 19xx here and are moved below.
    auto dt = locale.toDateTime(dtStr, format);
    // This test covers "MMMM" as well; formats with numeric months have no names to repair.
    if (!dt.isValid() && format.contains(QLatin1String("MMM"))) {
        dt = locale.toDateTime(repairShortMonths(dtStr, locale), format);
        if (!dt.isValid()) {
            // Starts again from the original text, since the attempt with short names may have
            // altered it.
            dt = locale.toDateTime(repairLongMonths(dtStr, locale), format);
        }
    }
    if (!dt.isValid()) {
        return dt;
    }

    const bool hasFullYear = format.contains(QLatin1String("yyyy"));
    if (!hasFullYear && !format.contains(QLatin1String("yy"))) {
        // A format with neither month nor day describes a time alone, so "14:30" becomes 14:30 on
        // 1 January 1970, whatever the context date is.
        if (!format.contains(u'M') && !format.contains(u'd')) {
            dt.setDate(QDate(1970, 1, 1));
            return dt;
        }
        if (m_contextDate.isValid()) {
            const auto date = dt.date();
            dt.setDate(QDate(m_contextDate.date().year(), date.month(), date.day()));
            // A date well before the context belongs to the next year: with 20 December 2024 as
            // context, "5 January" first becomes 2024-01-05 and then 2025-01-05. The one day of
            // slack keeps a date from just before the context in the same year.
            if (dt < m_contextDate.addDays(-1)) {
                dt = dt.addYears(1);
            }
            return dt;
        }
    }
    // "24" was read as 1924 and becomes 2024; a missing year without a context date goes from 1900
    // to 2000. Formats with "yyyy" are exempt, so a written 1985 stays.
    if (!hasFullYear && dt.date().year() >= 1900 && dt.date().year() <= 1999) {
        dt = dt.addYears(100);
    }
    return dt;
}

QJSValue JsApi::JsonLd::toJson(const QVariant &v) const
{
    // Only an exact QVariantList becomes a script array here; other values are converted as a
    // single JSON value.
    if (v.metaType() == QMetaType::fromType<QVariantList>()) {
        return m_engine->toScriptValue(JsonLdDocument::toJson(v.toList()));
    }
    return m_engine->toScriptValue(JsonLdDocument::toJsonValue(v));
}

// The detour through QVariant rebuilds nested objects and arrays, so changes to the copy do not
// reach the original.
QJSValue JsApi::JsonLd::clone(const QJSValue &v) const
{
    return m_engine->toScriptValue(v.toVariant());
}

QJSValue JsApi::JsonLd::toGeoCoordinates(const QString &mapUrl)
{
    const auto geo = LocationUtil::geoFromUrl(QUrl(mapUrl));
    // Scripts receive undefined, not an empty object, when the URL holds no usable coordinates.
    if (!geo.isValid()) {
        return {};
    }
    return toJson(QVariant::fromValue(geo));
}

// Both failures return undefined: a value that is no gadget, and a property name its meta-object
// lacks. The type of the property is not checked, so others than date and time are converted as
// well.
QJSValue JsApi::JsonLd::readQDateTime(const QVariant &obj, const QString &propName) const
{
    // Only gadgets are read in place: a QObject pointer or an enumeration has a
    // meta-object too, but not the storage its properties describe.
    const auto *mo = Internal::gadgetMetaObject(obj.metaType());
    if (!mo) {
        qCDebug(logCategory) << "readQDateTime: not a value type:" << obj.metaType().name();
        return {};
    }
    const auto idx = mo->indexOfProperty(propName.toUtf8().constData());
    if (idx < 0) {
        qCWarning(logCategory) << "Unknown property name:" << mo->className() << propName;
        return {};
    }
    return toJson(mo->property(idx).readOnGadget(obj.constData()));
}

// Merging happens on value types, so both sides pass through fromJsonSingular first and the result
// is a new object; neither argument is modified.
QJSValue JsApi::JsonLd::apply(const QJSValue &lhs, const QJSValue &rhs) const
{
    const auto l = JsonLdDocument::fromJsonSingular(toJsonObject(lhs));
    const auto r = JsonLdDocument::fromJsonSingular(toJsonObject(rhs));
    return toJson(JsonLdDocument::apply(l, r));
}

// An invalid date switches the completion in parseDateTime off, and dates without a year then land
// in 2000.
void JsApi::JsonLd::setContextDate(const QDateTime &dt)
{
    m_contextDate = dt;
}
