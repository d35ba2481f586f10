/*
 * Builds one reservation from a wallet pass by combining what its barcode decodes to with what the
 * pass itself says. The node holds either a pass it owns or a borrowed one, told apart by the type
 * of the variant. Expansion turns the barcodes into children; the step before the extractors then
 * starts from a skeleton chosen by the kind of pass, merges the child's result for flights and
 * trains, and fills gaps from fields, dates and locations. The step after the extractors stamps
 * the pass identifiers on the results, so it needs them to be complete.
 */
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "engine/ownedptr.h"
#include "integration/documentutil.h"
#include "jsonld/jsonlddocument.h"
#include "jsonld/reservationconverter.h"
#include "knowledgedb/airportdb.h"
#include "model/airline.h"
#include "model/airport.h"
#include "model/busreservation.h"
#include "model/busstation.h"
#include "model/bustrip.h"
#include "model/datatypes.h"
#include "model/event.h"
#include "model/eventreservation.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/geocoordinates.h"
#include "model/organization.h"
#include "model/person.h"
#include "model/place.h"
#include "model/seat.h"
#include "model/ticket.h"
#include "model/trainreservation.h"
#include "model/trainstation.h"
#include "model/traintrip.h"
#include "processors/builtinprocessor_p.h"
#include "processors/pkpassdocumentprocessor_p.h"
#include "scripting/personnamerefiner.h"
#include "scripting/pricescanner.h"
#include "scripting/timescanner.h"

#include <walmora/pass.h>

#include <QJSEngine>
#include <QJsonObject>

using namespace Tavimo;

using OwnedPass = Internal::OwnedPtr<Walmora::Pass>;
// Gives the owning wrapper a metatype of its own. Ownership is recorded by nothing but this type,
// which passOf() and releaseNode() compare against.
Q_DECLARE_METATYPE(OwnedPass)

namespace {
[[maybe_unused]] const bool s_provided
    = Internal::provideProcessor<PkPassDocumentProcessor>(u"application/vnd.apple.pkpass");

// Returns the pass of a node whoever owns it, or null for other content. The types are compared
// exactly, so a borrowed pass has to be stored as a pointer to const, as nodeFromContent() does.
const Walmora::Pass *passOf(const ExtractorDocumentNode &node)
{
    const auto content = node.content();
    if (content.metaType() == QMetaType::fromType<OwnedPass>()) {
        return content.value<OwnedPass>().get();
    }
    if (content.metaType() == QMetaType::fromType<const Walmora::Pass *>()) {
        return content.value<const Walmora::Pass *>();
    }
    return nullptr;
}

void setContextFromPass(ExtractorDocumentNode &node, const Walmora::Pass *pass)
{
    // Passes are usually issued a while before they become relevant.
    if (pass->relevantDate().isValid()) {
        // A pass relevant on 10 June at 18:00 gives a context of 9 June, 18:00.
        node.setContextDateTime(pass->relevantDate().addDays(-1));
    }
}

// Tells whether a message holds characters that no readable text would, a sign of binary data. It
// works on whole code points, so a character outside the basic plane is judged once and not as two
// surrogates. An empty message gives false.
bool needsLatin1(QStringView message)
{
    for (const auto c : message.toUcs4()) {
        if (c == 0 || (c >= 0xFDD0 && c <= 0xFDEF) || c == 0xFFFE || c == 0xFFFF || !QChar::isPrint(c)) {
            return true;
        }
    }
    return false;
}

QString tokenPrefix(Walmora::Barcode::Format format)
{
    switch (format) {
    case Walmora::Barcode::QR:
        return QStringLiteral("qrCode:");
    case Walmora::Barcode::PDF417:
        return QStringLiteral("pdf417:");
    case Walmora::Barcode::Aztec:
        return QStringLiteral("aztecCode:");
    case Walmora::Barcode::Code128:
        return QStringLiteral("barcode128:");
    case Walmora::Barcode::Invalid:
        // An unknown format gets no prefix, which leaves the bare message as the token.
        break;
    }
    return {};
}

// Maps the kind of pass to the JSON-LD type of its reservation. When skip comes back true the pass
// has no matching reservation type, and beforeExtractors() leaves the node's result alone.
QString skeletonType(const Walmora::Pass *pass, bool &skip)
{
    skip = false;
    if (pass->type() == Walmora::Pass::BoardingPass) {
        switch (pass->transitType()) {
        case Walmora::Pass::Air:
            return QStringLiteral("FlightReservation");
        case Walmora::Pass::Boat:
            return QStringLiteral("BoatReservation");
        case Walmora::Pass::Bus:
            return QStringLiteral("BusReservation");
        case Walmora::Pass::Train:
            return QStringLiteral("TrainReservation");
        case Walmora::Pass::OtherTransit:
            skip = true;
            break;
        }
        return {};
    }
    switch (pass->type()) {
    case Walmora::Pass::EventTicket:
        return QStringLiteral("EventReservation");
    case Walmora::Pass::Coupon:
    case Walmora::Pass::Generic:
    case Walmora::Pass::StoreCard:
        skip = true;
        break;
    case Walmora::Pass::BoardingPass:
        break;
    }
    return {};
}

bool keyContains(const Walmora::Field &field, QLatin1String word)
{
    return field.key().contains(word, Qt::CaseInsensitive);
}

QDateTime timeFromField(const Walmora::Field &field)
{
    TimeScanner scanner;
    const auto time = scanner.scanSingleTime(field.valueDisplayString());
    // The field gives only a time of day, but a QDateTime without a valid date would itself be
    // invalid. The first day of year 1 is a placeholder: 14:35 becomes 0001-01-01 14:35, of which
    // only the time means anything.
    return time.isValid() ? QDateTime(QDate(1, 1, 1), time) : QDateTime();
}

// Accepts short labels such as "B 12" or "A-7" and rejects sentences: "See screens" has 11
// characters, one too many. Letters and digits of other scripts are allowed, while punctuation
// other than the hyphen is not. Train platforms are checked by the same rule.
bool isGateText(QStringView text)
{
    if (text.isEmpty() || text.size() > 10 || text.count(u'-') > 1 || text.count(u' ') > 2) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        if (c.unicode() < 128) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' '
                || c == u'-';
        }
        return c.isLetter() || c.category() == QChar::Number_DecimalDigit;
    });
}

bool hasGeo(const Place &place)
{
    return place.geo().isValid();
}

GeoCoordinates geoOf(const Walmora::Location &location)
{
    return GeoCoordinates(location.latitude(), location.longitude());
}

bool isAirportName(const QString &text, const QString &iataCode)
{
    // Texts below four characters are left out, as a bare code such as "FRA" is no name.
    if (text.size() < 4 || iataCode.isEmpty()) {
        return false;
    }
    const auto codes = KnowledgeDb::iataCodesFromName(text);
    // A name can match several airports, so it is enough that the expected code is among them.
    return std::find(codes.begin(), codes.end(), KnowledgeDb::IataCode(iataCode)) != codes.end();
}

// Names an airport from the first field that matches its code, trying the value before the label.
// An airport that has a name is left alone, which lets the caller offer it one field after
// another; one without a code stays unnamed.
void nameAirport(Airport &airport, const Walmora::Field &field)
{
    if (!airport.name().isEmpty()) {
        return;
    }
    if (isAirportName(field.valueDisplayString(), airport.iataCode())) {
        airport.setName(field.valueDisplayString());
    } else if (isAirportName(field.label(), airport.iataCode())) {
        airport.setName(field.label());
    }
}

// Fills in what the barcode left open and keeps what the flight already has. Fields are matched by
// words in their keys, and the data of the pass as a whole is used after them as a fallback.
Flight completeFlight(Flight flight, const Walmora::Pass *pass)
{
    QString terminal;
    // Counting keeps the ambiguity once it is found. With the values "1", "2" and "1" the terminal
    // goes from "1" to empty and stays empty, since the counter is already past 1.
    int terminals = 0;
    for (const auto &field : pass->fields()) {
        // A field is used up only if its value gives a time. A key such as "boardingGate" without
        // one falls through to the gate test below.
        if (!flight.boardingTime().isValid() && keyContains(field, QLatin1String("boarding"))) {
            if (const auto dt = timeFromField(field); dt.isValid()) {
                flight.setBoardingTime(dt);
                continue;
            }
        }
        if (flight.departureGate().isEmpty() && keyContains(field, QLatin1String("gate"))
            && isGateText(field.valueDisplayString())) {
            flight.setDepartureGate(field.valueDisplayString());
            continue;
        }
        if (!flight.departureTime().isValid() && keyContains(field, QLatin1String("departure"))) {
            if (const auto dt = timeFromField(field); dt.isValid()) {
                flight.setDepartureTime(dt);
                continue;
            }
        }
        if (keyContains(field, QLatin1String("terminal"))) {
            // two terminals are ambiguous
            terminal = ++terminals == 1 ? field.valueDisplayString() : QString();
        }
    }
    if (flight.departureTerminal().isEmpty() && !terminal.isEmpty()) {
        flight.setDepartureTerminal(terminal);
    }

    // The relevant date counts as boarding time only when neither barcode nor fields had one.
    // Converting the zone keeps the moment and changes the local time: 10:00 UTC reads 12:00 at an
    // airport two hours ahead. Without a known zone the date is taken as it is.
    if (pass->relevantDate().isValid() && !flight.boardingTime().isValid()) {
        const auto tz = KnowledgeDb::timezoneForAirport(KnowledgeDb::IataCode(flight.departureAirport().iataCode()));
        flight.setBoardingTime(tz.isValid() ? pass->relevantDate().toTimeZone(tz) : pass->relevantDate());
    }

    auto departure = flight.departureAirport();
    auto arrival = flight.arrivalAirport();
    // The order of the groups matters, as the first matching field names the airport.
    for (const auto &group :
        { pass->headerFields(), pass->primaryFields(), pass->secondaryFields(), pass->auxiliaryFields() }) {
        for (const auto &field : group) {
            nameAirport(departure, field);
            nameAirport(arrival, field);
        }
    }
    const auto locations = pass->locations();
    // A single location is taken for the place of departure; with several there is no telling
    // which one that is.
    if (locations.size() == 1 && !hasGeo(departure)) {
        departure.setGeo(geoOf(locations.front()));
    }
    // Both airports were changed as copies and have to be written back.
    flight.setDepartureAirport(departure);
    flight.setArrivalAirport(arrival);

    auto airline = flight.airline();
    if (airline.name().isEmpty()) {
        airline.setName(pass->organizationName());
        flight.setAirline(airline);
    }
    return flight;
}

// Completes a train reservation in the same way as a flight, filling only empty values. A trip or
// ticket that is absent or of another type is replaced by an empty one.
TrainReservation completeTrain(TrainReservation res, const Walmora::Pass *pass)
{
    auto trip
        = JsonLd::holdsType<TrainTrip>(res.reservationFor()) ? res.reservationFor().value<TrainTrip>() : TrainTrip();
    auto ticket = JsonLd::holdsType<Ticket>(res.reservedTicket()) ? res.reservedTicket().value<Ticket>() : Ticket();
    auto seat = ticket.ticketedSeat();
    for (const auto &field : pass->fields()) {
        if (trip.departurePlatform().isEmpty() && keyContains(field, QLatin1String("track"))
            && isGateText(field.valueDisplayString())) {
            trip.setDeparturePlatform(field.valueDisplayString());
            continue;
        }
        if (!trip.departureTime().isValid() && keyContains(field, QLatin1String("departure"))) {
            if (const auto dt = timeFromField(field); dt.isValid()) {
                trip.setDepartureTime(dt);
                continue;
            }
        }
        // The first field with a matching key wins for the coach and for the seat, because later
        // ones find the value already set.
        if (seat.seatSection().isEmpty() && keyContains(field, QLatin1String("coach"))) {
            seat.setSeatSection(field.valueDisplayString());
        }
        if (seat.seatNumber().isEmpty() && keyContains(field, QLatin1String("seat"))) {
            seat.setSeatNumber(field.valueDisplayString());
        }
    }
    // Used only if no field gave a departure time. Unlike for flights, the time zone stays the one
    // of the pass.
    if (pass->relevantDate().isValid() && !trip.departureTime().isValid()) {
        trip.setDepartureTime(pass->relevantDate());
    }
    const auto locations = pass->locations();
    auto station = trip.departureStation();
    if (locations.size() == 1 && !hasGeo(station)) {
        station.setGeo(geoOf(locations.front()));
        trip.setDepartureStation(station);
    }
    auto provider = trip.provider();
    if (provider.name().isEmpty()) {
        provider.setName(pass->organizationName());
        trip.setProvider(provider);
    }
    // Trip, ticket and seat are all copies, so they are put back from the inside out: the seat has
    // to be in the ticket before the ticket goes into the reservation.
    ticket.setTicketedSeat(seat);
    res.setReservationFor(trip);
    res.setReservedTicket(ticket);
    return res;
}

// Uses only the data of the pass as a whole, namely its relevant date, single location and
// organisation, and reads no fields.
BusReservation completeBus(BusReservation res, const Walmora::Pass *pass)
{
    auto trip = JsonLd::holdsType<BusTrip>(res.reservationFor()) ? res.reservationFor().value<BusTrip>() : BusTrip();
    if (pass->relevantDate().isValid() && !trip.departureTime().isValid()) {
        trip.setDepartureTime(pass->relevantDate());
    }
    const auto locations = pass->locations();
    auto stop = trip.departureBusStop();
    if (locations.size() == 1 && !hasGeo(stop)) {
        stop.setGeo(geoOf(locations.front()));
        trip.setDepartureBusStop(stop);
    }
    auto provider = trip.provider();
    if (provider.name().isEmpty()) {
        provider.setName(pass->organizationName());
        trip.setProvider(provider);
    }
    res.setReservationFor(trip);
    return res;
}

EventReservation completeEvent(EventReservation res, const Walmora::Pass *pass)
{
    auto event = JsonLd::holdsType<Event>(res.reservationFor()) ? res.reservationFor().value<Event>() : Event();
    if (event.name().isEmpty()) {
        event.setName(pass->description());
    }
    const auto relevant = pass->relevantDate();
    const auto expiration = pass->expirationDate();
    // The expiration is taken as the end only along with a start that came from the relevant date,
    // and only later on the same day. A pass relevant at 19:00 and expiring at 23:00 ends at
    // 23:00; one that expires at 01:00 the next day gets no end.
    if (relevant.isValid() && !event.startDate().isValid()) {
        event.setStartDate(relevant);
        if (expiration.isValid() && expiration.date() == relevant.date() && expiration > relevant
            && !event.endDate().isValid()) {
            event.setEndDate(expiration);
        }
    }

    // Written through the variant, so that a more specific kind of place keeps its type.
    auto location = JsonLd::holdsSubtypeOf<Place>(event.location()) ? event.location() : QVariant::fromValue(Place());
    const auto place = JsonLd::valueAs<Place>(location);
    const auto locations = pass->locations();
    // Here the first location is used even if there are several. Its text becomes the name only
    // together with its coordinates, so the two describe the same spot.
    if (!locations.isEmpty() && !hasGeo(place)) {
        JsonLdDocument::writeProperty(location, "geo", QVariant::fromValue(geoOf(locations.front())));
        if (place.name().isEmpty()) {
            JsonLdDocument::writeProperty(location, "name", locations.front().relevantText());
        }
    }
    event.setLocation(location);

    // Prices from all fields are collected before one is picked, because a pass may show single
    // amounts next to a total. With 20, 25 and 45 in one currency the 45 is taken.
    PriceScanner scanner;
    std::vector<PriceScanner::Match> prices;
    for (const auto &field : pass->fields()) {
        scanner.scanAll(field.valueDisplayString(), prices);
    }
    if (const auto price = PriceScanner::pickHighest(prices); price.isValid()) {
        res.setTotalPrice(price.value);
        res.setPriceCurrency(price.currency);
    }
    res.setReservationFor(event);
    return res;
}

// The names on a pass are usually spelled better than in its barcode.
template<typename R>
R refinePassenger(R res, const Walmora::Pass *pass)
{
    // A reservation without a person has no name to improve and is returned unchanged.
    if (!JsonLd::holdsType<Person>(res.underName())) {
        return res;
    }
    auto person = res.underName().template value<Person>();
    for (const auto &field : pass->fields()) {
        // Each field refines the outcome of the one before, so improvements add up.
        person = PersonNameRefiner::refinePerson(field.valueDisplayString(), person);
    }
    res.setUnderName(person);
    return res;
}
} // namespace

bool PkPassDocumentProcessor::namesPassEntry(const QByteArray &data)
{
    // A ZIP file starts with the header of its first entry, which includes the entry's name, so
    // the beginning is enough to look at. The minimum is needed because first() must not be asked
    // for more bytes than there are.
    return QByteArrayView(data).first(std::min<qsizetype>(data.size(), 256)).contains(QByteArrayView(".pkpass"));
}

bool PkPassDocumentProcessor::acceptsData(const QByteArray &encodedData, QStringView fileName) const
{
    // A ZIP file that names a pass entry is a bundle and is left to the processor for those, which
    // uses the opposite test. Other ZIP files are accepted here, and whether they hold a pass
    // shows when nodeFromData() reads them.
    if (encodedData.startsWith(QByteArrayView("PK\x03\x04", 4)) && !namesPassEntry(encodedData)) {
        return true;
    }
    return fileName.endsWith(QLatin1String(".pkpass"), Qt::CaseInsensitive);
}

ExtractorDocumentNode PkPassDocumentProcessor::nodeFromData(const QByteArray &encodedData) const
{
    const auto pass = Walmora::Pass::fromData(encodedData);
    if (!pass) {
        return {};
    }
    ExtractorDocumentNode node;
    // The wrapper marks the pass as owned by the node; the deleting itself is done in
    // releaseNode().
    node.setContent(QVariant::fromValue(OwnedPass(pass)));
    setContextFromPass(node, pass);
    return node;
}

ExtractorDocumentNode PkPassDocumentProcessor::nodeFromContent(const QVariant &decodedData) const
{
    const Walmora::Pass *pass = nullptr;
    if (decodedData.canConvert<const Walmora::Pass *>()) {
        pass = decodedData.value<const Walmora::Pass *>();
    } else if (decodedData.canConvert<Walmora::Pass *>()) {
        pass = decodedData.value<Walmora::Pass *>();
    }
    if (!pass) {
        return {};
    }
    ExtractorDocumentNode node;
    // Stored as a pointer to const whichever kind was passed in, as passOf() knows no other
    // borrowed type.
    node.setContent(QVariant::fromValue(pass));
    setContextFromPass(node, pass);
    return node;
}

void PkPassDocumentProcessor::expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    const auto pass = passOf(node);
    if (!pass) {
        return;
    }
    for (const auto &barcode : pass->barcodes()) {
        const auto message = barcode.message();
        // Latin-1 is used only if the message looks binary and the pass declares that encoding, so
        // that each character becomes one byte again: U+00E9 gives E9, where UTF-8 would give C3
        // A9. Readable text goes out as UTF-8 even if Latin-1 is declared.
        const auto data = needsLatin1(message)
                && barcode.messageEncoding().compare(QLatin1String("iso-8859-1"), Qt::CaseInsensitive) == 0
            ? message.toLatin1()
            : message.toUtf8();
        node.appendChild(engine->documentNodeFactory()->createNode(data));
    }
}

void PkPassDocumentProcessor::beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    const auto pass = passOf(node);
    if (!pass) {
        return;
    }
    bool skip = false;
    const auto type = skeletonType(pass, skip);
    if (skip) {
        return;
    }
    QJsonObject skeleton;
    if (!type.isEmpty()) {
        skeleton.insert(QLatin1String("@type"), type);
    }
    const auto barcodes = pass->barcodes();
    if (!barcodes.isEmpty()) {
        // The first Aztec or QR code in the list is preferred; if there is none, the first barcode
        // of all is used.
        auto it = std::find_if(barcodes.begin(), barcodes.end(),
            [](const auto &b) { return b.format() == Walmora::Barcode::Aztec || b.format() == Walmora::Barcode::QR; });
        const auto &barcode = it != barcodes.end() ? *it : barcodes.front();
        QJsonObject ticket;
        ticket.insert(QLatin1String("@type"), QLatin1String("Ticket"));
        // An Aztec code with the message "ABC" gives the token "aztecCode:ABC".
        ticket.insert(QLatin1String("ticketToken"), QString(tokenPrefix(barcode.format()) + barcode.message()));
        skeleton.insert(QLatin1String("reservedTicket"), ticket);
    }
    auto value = JsonLdDocument::fromJsonSingular(skeleton);
    if (value.isNull()) {
        return;
    }

    const auto &children = node.childNodes();
    // Counted and read as values: a barcode of JSON without a known type has elements only in the JSON form.
    const auto childValues = children.empty() ? QList<QVariant>() : children.front().result().result();
    if (JsonLd::holdsType<FlightReservation>(value)) {
        // The pass describes one flight, so its fields can be matched only to a single barcode
        // with a single result. In every other case the node's result stays as it was.
        if (children.size() != 1 || childValues.size() != 1) {
            return;
        }
        // The barcode decoded as something else than a flight: its result stands.
        const auto &childResult = childValues.at(0);
        if (!JsonLd::holdsType<FlightReservation>(childResult)) {
            return;
        }
        // After this merge the value also holds what the barcode told, so completeFlight() sees
        // those details and fills only the gaps.
        value = JsonLdDocument::apply(childResult, value);
    }
    if (JsonLd::holdsType<TrainReservation>(value)) {
        // Several results cannot be matched to one pass, but having none is fine here: the train
        // is then built from the skeleton and the pass alone.
        if (childValues.size() > 1) {
            return;
        }
        if (!node.result().isEmpty() && !childValues.isEmpty()) {
            auto childResult = childValues.at(0);
            // The barcode of a train pass may decode as a flight. It is converted by way of its
            // JSON form, and anything that is still no train afterwards leaves the node's result
            // untouched.
            if (JsonLd::holdsType<FlightReservation>(childResult)) {
                childResult = JsonLdDocument::fromJsonSingular(
                    ReservationConverter::flightToTrain(JsonLdDocument::toJson(childResult)));
            }
            if (!JsonLd::holdsType<TrainReservation>(childResult)) {
                return;
            }
            value = JsonLdDocument::apply(childResult, value);
        }
    }

    if (JsonLd::holdsType<EventReservation>(value)) {
        value = completeEvent(value.value<EventReservation>(), pass);
    } else if (JsonLd::holdsType<FlightReservation>(value)) {
        auto res = value.value<FlightReservation>();
        // The flight is completed before the passenger is refined, though the two steps touch
        // different parts of the reservation. A missing flight starts out empty.
        res.setReservationFor(completeFlight(
            JsonLd::holdsType<Flight>(res.reservationFor()) ? res.reservationFor().value<Flight>() : Flight(), pass));
        value = refinePassenger(res, pass);
    } else if (JsonLd::holdsType<TrainReservation>(value)) {
        value = refinePassenger(completeTrain(value.value<TrainReservation>(), pass), pass);
    } else if (JsonLd::holdsType<BusReservation>(value)) {
        value = refinePassenger(completeBus(value.value<BusReservation>(), pass), pass);
    } else if (!node.result().isEmpty()) {
        return; // a boat pass adds nothing to what its barcode gave
    }
    // Replaces the node's result with the one reservation. A boat pass gets here only if there was
    // no result yet, and then brings just its skeleton.
    node.setResult(QList<QVariant> { value });
}

void PkPassDocumentProcessor::afterExtractors(ExtractorDocumentNode &node, const ExtractorEngine *) const
{
    const auto pass = passOf(node);
    // Both values are needed, as only together do they identify a pass.
    if (!pass || pass->passTypeIdentifier().isEmpty() || pass->serialNumber().isEmpty()) {
        return;
    }
    const auto id = DocumentUtil::idForPkPass(pass->passTypeIdentifier(), pass->serialNumber());
    // Taken from the parent, because the date of this node was derived from the relevant date and
    // does not tell when the pass was changed.
    const auto modified = node.parent().contextDateTime();
    auto result = node.result().result();
    for (auto &element : result) {
        // All results of a pass get the same id, which ties them to the same document.
        DocumentUtil::addDocumentId(element, id);
        JsonLdDocument::writeProperty(element, "pkpassPassTypeIdentifier", pass->passTypeIdentifier());
        JsonLdDocument::writeProperty(element, "pkpassSerialNumber", pass->serialNumber());
        if (modified.isValid()) {
            JsonLdDocument::writeProperty(element, "modifiedTime", modified.toString(Qt::ISODate));
        }
    }
    node.setResult(std::move(result));
}

QJSValue PkPassDocumentProcessor::contentAsScriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine) const
{
    const auto pass = passOf(node);
    if (!pass) {
        return {};
    }
    // The node or the caller owns the pass, never the script engine.
    auto obj = const_cast<Walmora::Pass *>(pass);
    // Set before wrapping, since the engine would otherwise take an object without a parent as its
    // own and delete it when collecting garbage.
    QJSEngine::setObjectOwnership(obj, QJSEngine::CppOwnership);
    return jsEngine->newQObject(obj);
}

void PkPassDocumentProcessor::releaseNode(ExtractorDocumentNode &node) const
{
    const auto content = node.content();
    // Borrowed passes have another type and are left to their owner. Clearing the content
    // afterwards keeps a second call from deleting the same pass again.
    if (content.metaType() == QMetaType::fromType<OwnedPass>()) {
        delete content.value<OwnedPass>().get();
        node.setContent({});
    }
}
