/*
 * Checks the reflection data of the value types against a hand-written table: class name, base
 * class, the properties with their order, types and flags, and the values of a default-constructed
 * object. TAVIMO_FOR_EACH_VALUE_TYPE supplies the real types, classTables the expected ones, and
 * valueType() joins the two by name. metaObject() and defaults() run once per table row and read
 * properties through QMetaProperty instead of the C++ getters. Enum keys and registered type names
 * have separate tests, because the table refers to types by those names.
 */
#include "shared/valuetypes.h"

#include <QMetaProperty>
#include <QTest>

#include <cmath>

using namespace Tavimo;

// The property table of every value type: its base class, then its own
// properties in meta-object order as "name:type", computed ones marked "~".
struct ClassTable
{
    const char *name;
    // Null for a root class. It becomes an empty QByteArray in the test rows, which metaObject()
    // takes as the demand that superClass() is null.
    const char *base;
    // Order matters: entry i is compared with the i-th own property after className, so moving a
    // property in a class means moving it here too.
    const char *properties;
};

// An inherited property is checked in the row of the class that declares it, so Airport has just
// iataCode here. Row order is free, since types are looked up by name.
static const ClassTable classTables[] = {
    { "GeoCoordinates", nullptr, "latitude:double longitude:double ~isValid:bool" },
    { "PostalAddress", nullptr,
        "streetAddress:QString addressLocality:QString postalCode:QString addressRegion:QString addressCountry:QString "
        "~isEmpty:bool" },
    { "Person", nullptr, "name:QString email:QString familyName:QString givenName:QString" },
    { "Place", nullptr,
        "name:QString address:Tavimo::PostalAddress geo:Tavimo::GeoCoordinates telephone:QString identifier:QString "
        "~geoUri:QUrl" },
    { "Airport", "Place", "iataCode:QString" },
    { "BoatTerminal", "Place", "" },
    { "TrainStation", "Place", "" },
    { "BusStation", "Place", "" },
    { "TouristAttraction", "Place", "" },
    { "Organization", nullptr,
        "name:QString identifier:QString description:QString image:QUrl logo:QUrl email:QString telephone:QString "
        "url:QUrl "
        "address:Tavimo::PostalAddress geo:Tavimo::GeoCoordinates potentialAction:QVariantList ~geoUri:QUrl" },
    { "Airline", "Organization", "iataCode:QString" },
    { "LocalBusiness", "Organization", "" },
    { "FoodEstablishment", "LocalBusiness", "" },
    { "LodgingBusiness", "LocalBusiness", "" },
    { "Action", nullptr, "target:QUrl result:QVariant" },
    { "CancelAction", "Action", "" },
    { "CheckInAction", "Action", "" },
    { "DownloadAction", "Action", "" },
    { "JoinAction", "Action", "" },
    { "ReserveAction", "Action", "" },
    { "UpdateAction", "Action", "" },
    { "ViewAction", "Action", "" },
    { "CreativeWork", nullptr, "name:QString description:QString encodingFormat:QString" },
    { "DigitalDocument", "CreativeWork", "" },
    { "EmailMessage", "CreativeWork", "" },
    { "Event", nullptr,
        "name:QString description:QString image:QUrl url:QUrl startDate:QDateTime endDate:QDateTime doorTime:QDateTime "
        "location:QVariant potentialAction:QVariantList" },
    { "Brand", nullptr, "name:QString" },
    { "TouristAttractionVisit", nullptr,
        "touristAttraction:Tavimo::TouristAttraction arrivalTime:QDateTime departureTime:QDateTime" },
    { "Flight", nullptr,
        "flightNumber:QString airline:Tavimo::Airline departureAirport:Tavimo::Airport departureGate:QString "
        "departureTerminal:QString departureTime:QDateTime arrivalAirport:Tavimo::Airport arrivalTerminal:QString "
        "arrivalTime:QDateTime boardingTime:QDateTime departureDay:QDate" },
    { "TrainTrip", nullptr,
        "arrivalPlatform:QString arrivalStation:Tavimo::TrainStation arrivalTime:QDateTime departurePlatform:QString "
        "departureStation:Tavimo::TrainStation departureTime:QDateTime trainName:QString trainNumber:QString "
        "provider:Tavimo::Organization departureDay:QDate" },
    { "BusTrip", nullptr,
        "arrivalPlatform:QString arrivalBusStop:Tavimo::BusStation arrivalTime:QDateTime departurePlatform:QString "
        "departureBusStop:Tavimo::BusStation departureTime:QDateTime busName:QString busNumber:QString "
        "provider:Tavimo::Organization departureDay:QDate" },
    { "BoatTrip", nullptr,
        "name:QString arrivalBoatTerminal:Tavimo::BoatTerminal arrivalTime:QDateTime "
        "departureBoatTerminal:Tavimo::BoatTerminal departureTime:QDateTime" },
    { "Taxi", nullptr, "name:QString" },
    { "RentalCar", nullptr, "name:QString model:QString rentalCompany:Tavimo::Organization brand:Tavimo::Brand" },
    { "Seat", nullptr,
        "seatNumber:QString seatRow:QString seatSection:QString seatingType:QString identifier:QString" },
    { "Ticket", nullptr,
        "name:QString issuedBy:Tavimo::Organization ticketNumber:QString ticketedSeat:Tavimo::Seat ticketToken:QString "
        "~ticketTokenType:Tavimo::Token::TokenType ~ticketTokenData:QVariant underName:Tavimo::Person "
        "subjectOf:QVariantList validFrom:QDateTime validUntil:QDateTime totalPrice:double priceCurrency:QString "
        "identifier:QString" },
    { "ProgramMembership", nullptr,
        "programName:QString membershipNumber:QString member:Tavimo::Person subjectOf:QVariantList token:QString "
        "~tokenType:Tavimo::Token::TokenType ~tokenData:QVariant validFrom:QDateTime validUntil:QDateTime" },
    { "Reservation", nullptr,
        "reservationNumber:QString reservationFor:QVariant reservedTicket:QVariant underName:QVariant "
        "provider:Tavimo::Organization url:QUrl potentialAction:QVariantList modifiedTime:QDateTime "
        "subjectOf:QVariantList reservationStatus:Tavimo::Reservation::ReservationStatus "
        "programMembershipUsed:Tavimo::ProgramMembership pkpassPassTypeIdentifier:QString pkpassSerialNumber:QString "
        "totalPrice:double priceCurrency:QString" },
    { "LodgingReservation", "Reservation",
        "checkinTime:QDateTime checkoutTime:QDateTime lodgingUnitDescription:QString" },
    { "FlightReservation", "Reservation",
        "passengerSequenceNumber:QString airplaneSeat:QString boardingGroup:QString" },
    { "TrainReservation", "Reservation", "" },
    { "BusReservation", "Reservation", "" },
    { "FoodEstablishmentReservation", "Reservation", "endTime:QDateTime partySize:int startTime:QDateTime" },
    { "EventReservation", "Reservation", "" },
    { "RentalCarReservation", "Reservation",
        "dropoffTime:QDateTime pickupTime:QDateTime pickupLocation:Tavimo::Place dropoffLocation:Tavimo::Place" },
    { "TaxiReservation", "Reservation", "pickupTime:QDateTime pickupLocation:Tavimo::Place" },
    { "BoatReservation", "Reservation", "" },
};

static QList<QMetaType> allValueTypes()
{
// Each expansion ends in a comma, so the type list becomes the elements of the braced initializer,
// where a trailing comma is legal.
#define F(Class) QMetaType::fromType<Tavimo::Class>(),
    return { TAVIMO_FOR_EACH_VALUE_TYPE(F) };
#undef F
}

// Linear search by unqualified name. An unknown name gives an invalid QMetaType, which
// metaObject() reports through isValid() before it touches the meta-object.
static QMetaType valueType(const QByteArray &name)
{
    for (const auto &mt : allValueTypes()) {
        if (mt.name() == "Tavimo::" + name) {
            return mt;
        }
    }
    return {};
}

// Qt Test runs each private slot as a test function, except that a slot ending in _data supplies
// the rows for the slot named without that suffix.
class MetaObjectsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tableCoversEveryClass()
    {
        QCOMPARE(std::size(classTables), allValueTypes().size());
        // The fixed number catches a type dropped from both the list and the table, which the
        // comparison above would let through. Adding a value type means a new row and a higher
        // number.
        QCOMPARE(allValueTypes().size(), 47);
    }

    void metaObject_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("properties");
        for (const auto &c : classTables) {
            QTest::newRow(c.name) << QByteArray(c.name) << QByteArray(c.base) << QByteArray(c.properties);
        }
    }

    void metaObject()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, properties);

        const auto mt = valueType(name);
        QVERIFY(mt.isValid());
        QVERIFY(mt.flags() & QMetaType::IsGadget);
        const auto mo = mt.metaObject();
        QVERIFY(mo);
        QCOMPARE(mo->className(), "Tavimo::" + name);
        if (base.isEmpty()) {
            QVERIFY(!mo->superClass());
        } else {
            QVERIFY(mo->superClass());
            QCOMPARE(mo->superClass()->className(), "Tavimo::" + base);
        }

        // className comes first, then the class's own properties only.
        QCOMPARE(mo->property(mo->propertyOffset()).name(), "className");
        QVERIFY(!mo->property(mo->propertyOffset()).isStored());
        QVERIFY(mo->property(mo->propertyOffset()).isConstant());

        auto expected = properties.split(' ');
        // Splitting an empty list still gives one empty piece, which would count as an expected
        // property.
        expected.removeAll(QByteArray());
        // The 1 is className. For Airport the count is 9 and the offset 7, so 9 - 7 - 1 leaves
        // iataCode alone.
        QCOMPARE(mo->propertyCount() - mo->propertyOffset() - 1, expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            auto spec = expected[i];
            const bool computed = spec.startsWith('~');
            if (computed) {
                spec.remove(0, 1);
            }
            // The first colon ends the name, since type names contain colons too:
            // "address:Tavimo::PostalAddress" splits at index 7 into "address" and
            // "Tavimo::PostalAddress".
            const auto colon = spec.indexOf(':');
            const auto prop = mo->property(mo->propertyOffset() + 1 + int(i));
            QCOMPARE(prop.name(), spec.left(colon));
            QCOMPARE(prop.metaType().name(), spec.mid(colon + 1));
            // A computed property must be neither stored nor writable and any other must be both,
            // so code that walks the stored properties can also write them.
            QCOMPARE(prop.isStored(), !computed);
            QCOMPARE(prop.isWritable(), !computed);
        }

        // The className property names the static class.
        const QVariant value(mt);
        QCOMPARE(
            mo->property(mo->propertyOffset()).readOnGadget(value.constData()).toString(), QString::fromLatin1(name));
    }

    void defaults_data() { metaObject_data(); }

    void defaults()
    {
        QFETCH(QByteArray, name);
        const auto mt = valueType(name);
        const QVariant value(mt);
        const auto mo = mt.metaObject();
        // Index 0 is the className of the root class. A subclass has a further one in the middle
        // of the range, so the loop body has to skip it as well.
        for (int i = 1; i < mo->propertyCount(); ++i) {
            const auto prop = mo->property(i);
            if (!prop.isStored() || qstrcmp(prop.name(), "className") == 0) {
                continue;
            }
            const auto v = prop.readOnGadget(value.constData());
            const auto context = QByteArray(name + '.' + prop.name());
            switch (prop.metaType().id()) {
            case QMetaType::QString:
                // Null is asked for, not just empty, because the value types treat a null and an
                // empty string as different values.
                QVERIFY2(v.toString().isNull(), context);
                break;
            case QMetaType::Double:
                // An unset number is NaN, which equals nothing, itself included, so the comparison
                // in the default branch could not confirm it.
                QVERIFY2(std::isnan(v.toDouble()), context);
                break;
            case QMetaType::QVariant:
                QVERIFY2(v.isNull(), context);
                break;
            case QMetaType::QVariantList:
                QVERIFY2(v.toList().isEmpty(), context);
                break;
            default:
                // Everything else holds its type's default value: null dates,
                // empty URLs, 0 for numbers and enums, default nested values.
                QVERIFY2(QVariant::compare(v, QVariant(prop.metaType())) == QPartialOrdering::Equivalent, context);
            }
        }
    }

    void enumsReadableByName_data()
    {
        QTest::addColumn<QMetaEnum>("metaEnum");
        QTest::addColumn<QByteArray>("keys");
        QTest::newRow("TokenType") << QMetaEnum::fromType<Token::TokenType>()
                                   << QByteArray("Unknown Url QRCode AztecCode Code128 DataMatrix PDF417 Code39 EAN13");
        // Has the first seven keys of Token::TokenType in the same order, and so the same numbers,
        // but lacks Code39 and EAN13.
        QTest::newRow("TicketTokenType") << QMetaEnum::fromType<Ticket::TicketTokenType>()
                                         << QByteArray("Unknown Url QRCode AztecCode Code128 DataMatrix PDF417");
        QTest::newRow("ReservationStatus")
            << QMetaEnum::fromType<Reservation::ReservationStatus>()
            << QByteArray("ReservationConfirmed ReservationCancelled ReservationHold ReservationPending");
    }

    void enumsReadableByName()
    {
        QFETCH(QMetaEnum, metaEnum);
        QFETCH(QByteArray, keys);
        const auto expected = keys.split(' ');
        QCOMPARE(metaEnum.keyCount(), expected.size());
        for (int i = 0; i < metaEnum.keyCount(); ++i) {
            QCOMPARE(metaEnum.key(i), expected[i]);
            // Values run from 0 without gaps, so QRCode, third in its list, must be 2. Inserting a
            // key in the middle shifts the later numbers and fails here.
            QCOMPARE(metaEnum.value(i), i);
        }
    }

    // Pins the fully qualified names of the types. metaObject() compares property types by such
    // strings, for example "Tavimo::Token::TokenType" for ticketTokenType.
    void metaTypeNames()
    {
        QCOMPARE(QMetaType::fromType<Token>().name(), "Tavimo::Token");
        QCOMPARE(QMetaType::fromType<Token::TokenType>().name(), "Tavimo::Token::TokenType");
        QCOMPARE(
            QMetaType::fromType<Reservation::ReservationStatus>().name(), "Tavimo::Reservation::ReservationStatus");
        QCOMPARE(QMetaType::fromType<Ticket::TicketTokenType>().name(), "Tavimo::Ticket::TicketTokenType");
    }
};

// The Q_OBJECT class stands in a source file, so its generated meta-object code is included after
// the class definition.
QTEST_GUILESS_MAIN(MetaObjectsTest)
#include "tst_metaobjects.moc"
