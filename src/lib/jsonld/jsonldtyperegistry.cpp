/*
 * Resolves JSON-LD type names through one process-wide vector that is built on first use and kept
 * in byte order of the names. Lookup and registration share the same binary search, so that order
 * has to survive each insertion. Lookups hold the table's lock for reading and registrations hold
 * it for writing; entries are handed out as copies, so no caller keeps a pointer into the vector.
 * Time zones have a cache and a mutex of their own, independent of the type table.
 */
#include "jsonld/jsonldtyperegistry_p.h"

#include "model/action.h"
#include "model/airline.h"
#include "model/airport.h"
#include "model/boatreservation.h"
#include "model/boatterminal.h"
#include "model/boattrip.h"
#include "model/brand.h"
#include "model/busreservation.h"
#include "model/busstation.h"
#include "model/bustrip.h"
#include "model/cancelaction.h"
#include "model/checkinaction.h"
#include "model/creativework.h"
#include "model/digitaldocument.h"
#include "model/downloadaction.h"
#include "model/emailmessage.h"
#include "model/event.h"
#include "model/eventreservation.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/foodestablishment.h"
#include "model/foodestablishmentreservation.h"
#include "model/geocoordinates.h"
#include "model/joinaction.h"
#include "model/localbusiness.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/organization.h"
#include "model/person.h"
#include "model/place.h"
#include "model/postaladdress.h"
#include "model/programmembership.h"
#include "model/rentalcar.h"
#include "model/rentalcarreservation.h"
#include "model/reserveaction.h"
#include "model/seat.h"
#include "model/taxi.h"
#include "model/taxireservation.h"
#include "model/ticket.h"
#include "model/touristattraction.h"
#include "model/touristattractionvisit.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/traintrip.h"
#include "model/updateaction.h"
#include "model/viewaction.h"

#include <QHash>
#include <QMutex>
#include <QReadWriteLock>

#include <algorithm>
#include <vector>

using namespace Tavimo;
using Internal::JsonLdTypeInfo;

namespace {
template<typename T>
JsonLdTypeInfo typeInfo()
{
    return { T::typeName(), &T::staticMetaObject, qMetaTypeId<T>() };
}

// The base Reservation is left out on purpose: an object typed "Reservation"
// names no booking kind and is not read.
std::vector<JsonLdTypeInfo> builtinTypes()
{
    std::vector<JsonLdTypeInfo> types {
        typeInfo<Action>(),
        typeInfo<Airline>(),
        typeInfo<Airport>(),
        typeInfo<BoatReservation>(),
        typeInfo<BoatTerminal>(),
        typeInfo<BoatTrip>(),
        typeInfo<Brand>(),
        typeInfo<BusReservation>(),
        typeInfo<BusStation>(),
        typeInfo<BusTrip>(),
        typeInfo<CancelAction>(),
        typeInfo<CheckInAction>(),
        typeInfo<CreativeWork>(),
        typeInfo<DigitalDocument>(),
        typeInfo<DownloadAction>(),
        typeInfo<EmailMessage>(),
        typeInfo<Event>(),
        typeInfo<EventReservation>(),
        typeInfo<Flight>(),
        typeInfo<FlightReservation>(),
        typeInfo<FoodEstablishment>(),
        typeInfo<FoodEstablishmentReservation>(),
        typeInfo<GeoCoordinates>(),
        typeInfo<JoinAction>(),
        typeInfo<LocalBusiness>(),
        typeInfo<LodgingBusiness>(),
        typeInfo<LodgingReservation>(),
        typeInfo<Organization>(),
        typeInfo<Person>(),
        typeInfo<Place>(),
        typeInfo<PostalAddress>(),
        typeInfo<ProgramMembership>(),
        typeInfo<RentalCar>(),
        typeInfo<RentalCarReservation>(),
        typeInfo<ReserveAction>(),
        typeInfo<Seat>(),
        typeInfo<Taxi>(),
        typeInfo<TaxiReservation>(),
        typeInfo<Ticket>(),
        typeInfo<TouristAttraction>(),
        typeInfo<TouristAttractionVisit>(),
        typeInfo<TrainReservation>(),
        typeInfo<TrainStation>(),
        typeInfo<TrainTrip>(),
        typeInfo<UpdateAction>(),
        typeInfo<ViewAction>(),
    };
    // The binary search relies on this order, so the list above may be extended at any position.
    std::sort(
        types.begin(), types.end(), [](const auto &lhs, const auto &rhs) { return qstrcmp(lhs.name, rhs.name) < 0; });
    return types;
}

// The lock guards the vector, which its initialiser has already filled and sorted before a caller
// can reach the table.
struct TypeTable
{
    QReadWriteLock lock;
    std::vector<JsonLdTypeInfo> types = builtinTypes();
};

TypeTable &typeTable()
{
    // A function-local static is initialised exactly once even when several threads arrive
    // together, and it does not depend on the initialisation order of other globals.
    static TypeTable table;
    return table;
}

// Names are ASCII, so comparing code units against their bytes gives byte order.
auto lowerBound(const std::vector<JsonLdTypeInfo> &types, QStringView name)
{
    // True while an entry sorts before the wanted name. Looking for "BusStation" passes "Brand"
    // and "BusReservation" and stops at "BusStation" itself.
    return std::lower_bound(types.begin(), types.end(), name,
        [](const JsonLdTypeInfo &info, QStringView n) { return n.compare(QLatin1String(info.name)) > 0; });
}

// A plain mutex is enough here, because a lookup may also insert.
struct TimeZoneCache
{
    QMutex lock;
    QHash<QByteArray, QTimeZone> zones;
};
} // namespace

std::optional<JsonLdTypeInfo> Internal::JsonLdTypeRegistry::find(QStringView name)
{
    auto &table = typeTable();
    QReadLocker locker(&table.lock);
    const auto it = lowerBound(table.types, name);
    // The search yields the first entry that is not smaller, which need not be equal: among the
    // built-in types "Reservation" lands on "ReserveAction" and has to be rejected here.
    if (it == table.types.end() || name.compare(QLatin1String(it->name)) != 0) {
        return std::nullopt;
    }
    return *it;
}

// The entry stores the name and meta object as pointers, so both must stay valid for as long as
// the table is used.
bool Internal::JsonLdTypeRegistry::add(const JsonLdTypeInfo &info)
{
    auto &table = typeTable();
    // Held across search and insertion: two threads adding the same name cannot both succeed, and
    // the iterator stays valid until it is used.
    QWriteLocker locker(&table.lock);
    const auto name = QLatin1String(info.name);
    const auto it = lowerBound(table.types, QString(name));
    if (it != table.types.end() && qstrcmp(it->name, info.name) == 0) {
        return false;
    }
    // Inserting at the position found keeps the vector sorted without another sort.
    table.types.insert(it, info);
    return true;
}

QTimeZone Internal::JsonLdTypeRegistry::timeZoneForId(const QByteArray &id)
{
    // IANA names are short; documents are not allowed to grow the process-wide
    // cache without bound with made-up names.
    constexpr qsizetype MaxIdLength = 64;
    constexpr qsizetype MaxCachedZones = 4096;
    // An identifier of 64 bytes is still looked up; one of 65 gives an invalid zone and never
    // touches the cache.
    if (id.size() > MaxIdLength) {
        return {};
    }

    static TimeZoneCache cache;
    // Also held while a zone is constructed, so concurrent requests for the same new identifier do
    // not build it twice.
    QMutexLocker locker(&cache.lock);
    const auto it = cache.zones.constFind(id);
    if (it != cache.zones.constEnd()) {
        return it.value();
    }
    const QTimeZone zone(id);
    // The limit applies to invalid zones only. With 4096 entries present, a further unknown name
    // is constructed again on each request, while a valid zone is still stored.
    if (zone.isValid() || cache.zones.size() < MaxCachedZones) {
        cache.zones.insert(id, zone); // unknown names are cached too, as invalid zones
    }
    return zone;
}
