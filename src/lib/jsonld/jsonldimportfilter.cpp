/*
 * Turns one JSON-LD object as found in documents into the array of normalized objects from which
 * values are made. An object without a type is replaced by the contents of its "@graph"; otherwise
 * it is copied once per type, and each copy passes through the table-driven engine, then the
 * reservation, action and image fixes, and is finally split by trip. The engine descends into
 * nested objects, while the later fixes start from the outer object alone. The order of the steps
 * matters, as later ones look for names that earlier ones have set.
 */
#include "jsonld/jsonldimportfilter.h"
#include "jsonld/jsonldfilterengine.h"
#include "jsonld/jsonldutil.h"

#include "engine/logging.h"
#include "postprocess/locationutil.h"

#include <QDate>
#include <QDateTime>
#include <QUrl>

#include <iterator>
#include <string_view>

using namespace Tavimo;

namespace {
// Real documents give an object two or three types; more than this is
// hostile input that would multiply the object (and its trips) without end.
constexpr qsizetype MaxTypesPerObject = 8;

void firstOfArray(QJsonObject &obj, QLatin1String key)
{
    const auto value = obj.value(key);
    if (value.isArray()) {
        const auto array = value.toArray();
        if (!array.isEmpty()) {
            obj.insert(key, array.first());
        }
    }
}

// Turns a link property into an entry of "potentialAction": "checkinUrl" with the value u adds
// {"@type":"CheckInAction","target":u}. An action of the same type already there wins, and then
// the source property stays even with removeSource set.
void migrateToAction(QJsonObject &obj, QLatin1String sourceKey, QLatin1String actionType, bool removeSource)
{
    const auto source = obj.value(sourceKey);
    if (source.isUndefined() || source.isNull()) {
        return;
    }

    QJsonArray actions;
    const auto existing = obj.value(QLatin1String("potentialAction"));
    if (existing.isArray()) {
        actions = existing.toArray();
    } else if (existing.isObject()) {
        actions.append(existing);
    }
    for (const auto &action : std::as_const(actions)) {
        if (JsonLd::typeName(action.toObject()) == actionType) {
            return;
        }
    }

    actions.append(QJsonObject { { QLatin1String("@type"), actionType }, { QLatin1String("target"), source } });
    obj.insert(QLatin1String("potentialAction"), actions);
    if (removeSource) {
        obj.remove(sourceKey);
    }
}

void filterEvent(QJsonObject &obj)
{
    firstOfArray(obj, QLatin1String("location"));

    // A day given as end date means the whole day.
    const auto endDate = obj.value(QLatin1String("endDate"));
    if (endDate.isString()) {
        const auto text = endDate.toString();
        // Ten characters is the length of a bare date, so date-times pass unchanged: "2024-05-01"
        // becomes "2024-05-01T23:59:59".
        const auto date = text.size() == 10 ? QDate::fromString(text, Qt::ISODate) : QDate();
        if (date.isValid()) {
            // Written anew: the parser also takes other separators than '-'.
            obj.insert(QLatin1String("endDate"), QDateTime(date, QTime(23, 59, 59)).toString(Qt::ISODate));
        }
    }
}

void filterFlight(QJsonObject &obj)
{
    const auto departureTime = obj.value(QLatin1String("departureTime"));
    // A bare date such as "2024-05-01" would be read as midnight on that day; as departureDay it
    // claims no time. Only the length is checked.
    if (departureTime.isString() && departureTime.toString().size() == 10) {
        JsonLd::renameProperty(obj, QLatin1String("departureTime"), QLatin1String("departureDay"));
    }
}

void filterLocalBusiness(QJsonObject &obj)
{
    firstOfArray(obj, QLatin1String("name"));
    firstOfArray(obj, QLatin1String("address"));

    // Already reduced to one element above, so a list of plain strings also ends as a
    // PostalAddress, with its first text as the street address.
    const auto address = obj.value(QLatin1String("address"));
    if (address.isString()) {
        obj.insert(QLatin1String("address"),
            QJsonObject { { QLatin1String("@type"), QLatin1String("PostalAddress") },
                { QLatin1String("streetAddress"), address } });
    }

    double latitude = 0.0;
    double longitude = 0.0;
    const auto lat = obj.value(QLatin1String("latitude"));
    const auto lon = obj.value(QLatin1String("longitude"));
    // Without a numeric pair on the object itself the map links are tried in the order below, and
    // the first that yields valid coordinates wins. A missing link gives an empty, invalid URL and
    // is passed over.
    if (lat.isDouble() && lon.isDouble()) {
        latitude = lat.toDouble();
        longitude = lon.toDouble();
    } else {
        bool found = false;
        for (const auto key : { QLatin1String("hasMap"), QLatin1String("maps"), QLatin1String("map") }) {
            const QUrl url(obj.value(key).toString(), QUrl::TolerantMode);
            if (!url.isValid()) {
                continue;
            }
            const auto geo = LocationUtil::geoFromUrl(url);
            if (geo.isValid()) {
                latitude = geo.latitude();
                longitude = geo.longitude();
                found = true;
                break;
            }
        }
        if (!found) {
            return;
        }
    }

    // Coordinates already in "geo" take precedence, each on its own: with latitude 52.5 in "geo"
    // and the pair 52.6, 13.4 from above, the result is 52.5, 13.4. A "geo" that is no object is
    // replaced.
    auto geo = obj.value(QLatin1String("geo")).toObject();
    geo.insert(QLatin1String("@type"), QLatin1String("GeoCoordinates"));
    if (!geo.contains(QLatin1String("latitude"))) {
        geo.insert(QLatin1String("latitude"), latitude);
    }
    if (!geo.contains(QLatin1String("longitude"))) {
        geo.insert(QLatin1String("longitude"), longitude);
    }
    obj.insert(QLatin1String("geo"), geo);
}

void filterFoodEstablishment(QJsonObject &obj)
{
    const auto accepts = obj.value(QLatin1String("acceptsReservations"));
    // Exact "Yes" and "No" become booleans. Other text is taken as the place to reserve and
    // becomes the target of a ReserveAction, while a value that is already boolean is left alone.
    if (accepts.isString()) {
        const auto text = accepts.toString();
        if (text == QLatin1String("No")) {
            obj.insert(QLatin1String("acceptsReservations"), false);
        } else if (text == QLatin1String("Yes")) {
            obj.insert(QLatin1String("acceptsReservations"), true);
        } else {
            migrateToAction(obj, QLatin1String("acceptsReservations"), QLatin1String("ReserveAction"), true);
        }
    }
    filterLocalBusiness(obj);
}

void filterPostalAddress(QJsonObject &obj)
{
    const auto country = obj.value(QLatin1String("addressCountry"));
    if (!country.isObject()) {
        return;
    }
    // {"@type":"Country","name":"DE"} becomes "DE". Without a name there is no text to keep and
    // the member is removed.
    const auto name = country.toObject().value(QLatin1String("name"));
    if (name.isUndefined()) {
        obj.remove(QLatin1String("addressCountry"));
    } else {
        obj.insert(QLatin1String("addressCountry"), name);
    }
}

// Byte order puts capitals before small letters, hence "BusStop" before "BusinessEvent". No name
// on the right may need a row of its own, as the engine maps a type once only.
constexpr JsonLdFilterEngine::TypeMapping typeMappings[] = {
    { "AutoDealer", "LocalBusiness" },
    { "AutoRepair", "LocalBusiness" },
    { "AutomotiveBusiness", "LocalBusiness" },
    { "Bakery", "FoodEstablishment" },
    { "BarOrPub", "FoodEstablishment" },
    { "BedAndBreakfast", "LodgingBusiness" },
    { "Brewery", "FoodEstablishment" },
    { "BusStop", "BusStation" },
    { "BusinessEvent", "Event" },
    { "CafeOrCoffeeShop", "FoodEstablishment" },
    { "Campground", "LodgingBusiness" },
    { "ChildrensEvent", "Event" },
    { "ComedyEvent", "Event" },
    { "ComputerStore", "LocalBusiness" },
    { "DanceEvent", "Event" },
    { "Distillery", "FoodEstablishment" },
    { "EditAction", "UpdateAction" },
    { "EducationEvent", "Event" },
    { "ElectronicsStore", "LocalBusiness" },
    { "EntertainmentBusiness", "LocalBusiness" },
    { "ExhibitionEvent", "Event" },
    { "FastFoodRestaurant", "FoodEstablishment" },
    { "Festival", "Event" },
    { "HobbyShop", "LocalBusiness" },
    { "HomeAndConstructionBusiness", "LocalBusiness" },
    { "Hostel", "LodgingBusiness" },
    { "Hotel", "LodgingBusiness" },
    { "IceCreamShop", "FoodEstablishment" },
    { "LiteraryEvent", "Event" },
    { "Motel", "LodgingBusiness" },
    { "MovieTheater", "LocalBusiness" },
    { "MusicEvent", "Event" },
    { "Resort", "LodgingBusiness" },
    { "Restaurant", "FoodEstablishment" },
    { "SaleEvent", "Event" },
    { "ScreeningEvent", "Event" },
    { "SocialEvent", "Event" },
    { "SportsEvent", "Event" },
    { "Store", "LocalBusiness" },
    { "TheaterEvent", "Event" },
    { "VisualArtsEvent", "Event" },
    { "Winery", "FoodEstablishment" },
};

// Looked up with the type after mapping, so a "Hotel" arrives here as "LodgingBusiness" and shares
// the function of "LocalBusiness".
constexpr JsonLdFilterEngine::TypeFilter typeFilters[] = {
    { "Event", filterEvent },
    { "Flight", filterFlight },
    { "FoodEstablishment", filterFoodEstablishment },
    { "LocalBusiness", filterLocalBusiness },
    { "LodgingBusiness", filterLocalBusiness },
    { "Organization", filterLocalBusiness },
    { "Place", filterLocalBusiness },
    { "PostalAddress", filterPostalAddress },
};

// Only the first column must be sorted; rows of one type are applied in the order given. The type
// has to match exactly: the "Reservation" row does not cover "FlightReservation", whose price is
// renamed in fixReservation.
constexpr JsonLdFilterEngine::PropertyMapping propertyMappings[] = {
    { "BusTrip", "arrivalStation", "arrivalBusStop" },
    { "BusTrip", "busCompany", "provider" },
    { "BusTrip", "departureStation", "departureBusStop" },
    { "Flight", "provider", "airline" },
    { "LodgingReservation", "checkinDate", "checkinTime" },
    { "LodgingReservation", "checkoutDate", "checkoutTime" },
    { "ProgramMembership", "program", "programName" },
    { "ProgramMembership", "memberNumber", "membershipNumber" },
    { "Reservation", "price", "totalPrice" },
    { "Ticket", "price", "totalPrice" },
    { "TrainTrip", "trainCompany", "provider" },
};

// The engine searches by binary search; an unsorted row would silently never match.
template<typename Row, std::size_t N, typename Key>
constexpr bool isSorted(const Row (&rows)[N], Key key)
{
    // Equal neighbours pass, since one type can have several property rows.
    for (std::size_t i = 1; i < N; ++i) {
        if (std::string_view(key(rows[i])) < std::string_view(key(rows[i - 1]))) {
            return false;
        }
    }
    return true;
}
static_assert(isSorted(typeMappings, [](const auto &row) { return row.fromType; }));
static_assert(isSorted(typeFilters, [](const auto &row) { return row.type; }));
static_assert(isSorted(propertyMappings, [](const auto &row) { return row.type; }));

void addTicketField(QJsonObject &res, QLatin1String key)
{
    // Only text is moved; a number gives an empty string here and stays on the reservation.
    const auto text = res.value(key).toString();
    if (text.isEmpty()) {
        return;
    }
    const auto ticketValue = res.value(QLatin1String("reservedTicket"));
    if (ticketValue.isArray()) {
        // Several tickets: keep them all; the field goes to the first one.
        auto tickets = ticketValue.toArray();
        if (tickets.isEmpty() || !tickets.first().isObject()) {
            return;
        }
        auto first = tickets.first().toObject();
        if (first.contains(key)) {
            return;
        }
        first.insert(key, text);
        tickets.replace(0, first);
        res.insert(QLatin1String("reservedTicket"), tickets);
        res.remove(key);
        return;
    }

    auto ticket = ticketValue.toObject();
    // A missing ticket is created. A "reservedTicket" that is neither object nor array counts as
    // missing and is replaced.
    if (ticket.isEmpty()) {
        ticket.insert(QLatin1String("@type"), QLatin1String("Ticket"));
    }
    if (ticket.contains(key)) {
        return;
    }
    ticket.insert(key, text);
    res.insert(QLatin1String("reservedTicket"), ticket);
    res.remove(key);
}

void fixReservationStatus(QJsonObject &res)
{
    const auto status = res.value(QLatin1String("reservationStatus")).toString();
    if (status.isEmpty()) {
        return;
    }
    // Older vocabulary versions dropped the "Reservation" in front of the
    // status name; prefixes come in http, https or no form at all.
    const auto name = JsonLd::stripSchemaOrgPrefix(QStringView(status));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char(':'))) {
        return; // some other vocabulary
    }
    // "Confirmed" becomes "ReservationConfirmed" and "ReservationConfirmed" keeps its name, both
    // with the one common prefix in front.
    QString normalized = JsonLd::schemaOrgPrefix;
    if (!name.startsWith(QLatin1String("Reservation"))) {
        normalized += QLatin1String("Reservation");
    }
    normalized += name;
    if (normalized != status) {
        res.insert(QLatin1String("reservationStatus"), normalized);
    }
}

void fixReservation(QJsonObject &res)
{
    addTicketField(res, QLatin1String("ticketToken"));
    addTicketField(res, QLatin1String("ticketNumber"));
    fixReservationStatus(res);

    // These renames come before the migrations: actions under "action" must be in
    // "potentialAction" by then, or migrateToAction would not find them and would add a second one
    // of the same type.
    JsonLd::renameProperty(res, QLatin1String("programMembership"), QLatin1String("programMembershipUsed"));
    JsonLd::renameProperty(res, QLatin1String("price"), QLatin1String("totalPrice"));
    JsonLd::renameProperty(res, QLatin1String("action"), QLatin1String("potentialAction"));

    migrateToAction(res, QLatin1String("cancelReservationUrl"), QLatin1String("CancelAction"), true);
    migrateToAction(res, QLatin1String("checkinUrl"), QLatin1String("CheckInAction"), true);
    // The engine has already turned a nested EditAction into an UpdateAction, so such an action
    // keeps this line from adding another.
    migrateToAction(res, QLatin1String("modifyReservationUrl"), QLatin1String("UpdateAction"), true);
    migrateToAction(res, QLatin1String("ticketDownloadUrl"), QLatin1String("DownloadAction"), true);
    migrateToAction(res, QLatin1String("url"), QLatin1String("ViewAction"), false);

    JsonLd::renameProperty(res, QLatin1String("reservationId"), QLatin1String("reservationNumber"));
    JsonLd::renameProperty(res, QLatin1String("Url"), QLatin1String("url"));
}

bool isDesktopPlatform(const QJsonValue &platform)
{
    return JsonLd::stripSchemaOrgPrefix(QStringView(platform.toString())) == QLatin1String("DesktopWebPlatform");
}

QJsonObject filterAction(QJsonObject action)
{
    QJsonArray targets;
    const auto target = action.value(QLatin1String("target"));
    if (target.isArray()) {
        targets = target.toArray();
    } else if (target.isObject()) {
        targets.append(target);
    }

    // Prefer the desktop web target; else the first one that has a template.
    QString url;
    for (const auto &targetValue : std::as_const(targets)) {
        const auto targetObj = targetValue.toObject();
        const auto platform = targetObj.value(QLatin1String("actionPlatform"));
        bool desktop = false;
        if (platform.isArray()) {
            const auto platforms = platform.toArray();
            desktop = std::any_of(platforms.begin(), platforms.end(), isDesktopPlatform);
        } else {
            desktop = isDesktopPlatform(platform);
        }
        // Once a URL is held, only desktop targets can replace it. With targets a (mobile), b
        // (desktop) and c (mobile) the URL goes from a to b and the template of c is not read;
        // among several desktop targets the last valid one wins.
        if (url.isEmpty() || desktop) {
            const QUrl templateUrl(targetObj.value(QLatin1String("urlTemplate")).toString(), QUrl::TolerantMode);
            if (templateUrl.isValid()) {
                url = templateUrl.toString();
            }
        }
    }

    // No template was found. A plain text target, as migrateToAction writes it, is not collected
    // above and stays when the action has no "url"; an action carrying only "url" gets that as its
    // target.
    if (url.isEmpty()) {
        JsonLd::renameProperty(action, QLatin1String("url"), QLatin1String("target"));
    } else {
        action.insert(QLatin1String("target"), url);
    }
    return action;
}

void filterActions(QJsonObject &obj)
{
    const auto value = obj.value(QLatin1String("potentialAction"));
    if (value.isUndefined()) {
        return;
    }
    QJsonArray actions;
    if (value.isArray()) {
        actions = value.toArray();
    } else {
        actions.append(value);
    }
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        *it = filterAction(it->toObject());
    }
    obj.insert(QLatin1String("potentialAction"), actions);
}

void filterImage(QJsonObject &obj)
{
    firstOfArray(obj, QLatin1String("image"));
    const auto image = obj.value(QLatin1String("image"));
    // An ImageObject is reduced to its URL, or dropped when it has none; a plain link and objects
    // of other types stay.
    if (!image.isObject() || JsonLd::typeName(image.toObject()) != QLatin1String("ImageObject")) {
        return;
    }
    const auto url = image.toObject().value(QLatin1String("url"));
    if (url.isUndefined()) {
        obj.remove(QLatin1String("image"));
    } else {
        obj.insert(QLatin1String("image"), url);
    }
}

void mergeMainEntity(QJsonObject &obj)
{
    const auto mainEntity = obj.value(QLatin1String("mainEntityOfPage")).toObject();
    if (mainEntity.isEmpty()) {
        return;
    }
    obj.remove(QLatin1String("mainEntityOfPage"));
    for (auto it = mainEntity.begin(); it != mainEntity.end(); ++it) {
        // The outer object keeps its own type and values, and the merged entity only fills gaps:
        // with a "name" on both sides the outer one remains.
        if (!it.key().startsWith(QLatin1Char('@')) && !obj.contains(it.key())) {
            obj.insert(it.key(), it.value());
        }
    }
}

void filterOneType(const QJsonObject &obj, const QString &type, const JsonLdFilterEngine &engine, QJsonArray &result)
{
    QJsonObject w = obj;
    // Replaces a list of types by the single one this copy stands for, which the table lookups
    // need.
    w.insert(QLatin1String("@type"), type);
    engine.filterRecursive(w);
    // Merged before the fixes below, so that reservation fields, actions and images coming from
    // the main entity are treated too.
    mergeMainEntity(w);
    if (type.endsWith(QLatin1String("Reservation"))) {
        fixReservation(w);
    }
    filterActions(w);
    filterImage(w);

    const auto trips = w.value(QLatin1String("reservationFor"));
    if (trips.isArray() && !trips.toArray().isEmpty()) {
        // Three trips give three reservations that differ in "reservationFor" alone. An empty
        // array takes the other branch, so that the reservation is not lost.
        for (const auto &trip : trips.toArray()) {
            auto res = w;
            res.insert(QLatin1String("reservationFor"), trip);
            result.append(res);
        }
    } else {
        result.append(w);
    }
}

QStringList typeList(const QJsonValue &typeValue)
{
    QStringList types;
    if (typeValue.isString()) {
        types.push_back(typeValue.toString());
        return types;
    }
    const auto array = typeValue.toArray();
    for (const auto &entry : array) {
        if (!entry.isString()) {
            continue;
        }
        // Checked before adding, so the eighth name is still taken and a ninth ends the loop.
        // Entries that are not text do not count.
        if (types.size() == MaxTypesPerObject) {
            qCDebug(Tavimo::logCategory) << "Too many types on one object, ignoring those after" << MaxTypesPerObject;
            break;
        }
        types.push_back(entry.toString());
    }
    return types;
}
} // namespace

QJsonArray JsonLdImportFilter::filterObject(const QJsonObject &obj)
{
    const auto types = typeList(obj.value(QLatin1String("@type")));

    QJsonArray result;
    // Objects in the graph are filtered by this same function, so graphs inside graphs are
    // followed. With neither type nor graph the result is empty; the "@graph" of a typed object is
    // not unpacked.
    if (types.isEmpty()) {
        const auto graph = obj.value(QLatin1String("@graph")).toArray();
        for (const auto &element : graph) {
            const auto filtered = filterObject(element.toObject());
            for (const auto &f : filtered) {
                result.append(f);
            }
        }
        return result;
    }

    JsonLdFilterEngine engine;
    engine.setTypeMappings(typeMappings, std::size(typeMappings));
    engine.setTypeFilters(typeFilters, std::size(typeFilters));
    engine.setPropertyMappings(propertyMappings, std::size(propertyMappings));
    // Each type starts from the untouched input: ["Hotel","Event"] gives one LodgingBusiness and
    // one Event object.
    for (const auto &type : types) {
        filterOneType(obj, type, engine, result);
    }
    return result;
}
