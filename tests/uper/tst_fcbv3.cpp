/*
 * Checks the decoder for version 3 of the FCB ticket structure from two sides. Recorded fixtures
 * are decoded and their fields compared with known values, while small bit streams composed by
 * hand with BitWriter probe limits, malformed input and data from later schemas. Qt Test runs the
 * private slots as tests and feeds each the rows its _data counterpart created; shared FcbTest
 * helpers do much of the comparing. The hand-written streams depend on order: presence bits come
 * before the fields they announce, and one wrong width shifts everything after it. The tests share
 * no state, each builds its own tickets or writers.
 */
#include "fcbfixtures.h"
#include "fcbtestsupport.h"
#include "shared/bitwriter.h"

#include "uper/fcb/fcbutil.h"
#include "uper/fcb/v3/berthdetaildata.h"
#include "uper/fcb/v3/carcarriagereservationdata.h"
#include "uper/fcb/v3/cardreferencetype.h"
#include "uper/fcb/v3/compartmentdetailstype.h"
#include "uper/fcb/v3/controldata.h"
#include "uper/fcb/v3/countermarkdata.h"
#include "uper/fcb/v3/customercarddata.h"
#include "uper/fcb/v3/customerstatustype.h"
#include "uper/fcb/v3/delayconfirmation.h"
#include "uper/fcb/v3/deltacoordinate.h"
#include "uper/fcb/v3/documentdata.h"
#include "uper/fcb/v3/extensiondata.h"
#include "uper/fcb/v3/fipticketdata.h"
#include "uper/fcb/v3/geocoordinatetype.h"
#include "uper/fcb/v3/includedopentickettype.h"
#include "uper/fcb/v3/issuingdata.h"
#include "uper/fcb/v3/linetype.h"
#include "uper/fcb/v3/luggagerestrictiontype.h"
#include "uper/fcb/v3/openticketdata.h"
#include "uper/fcb/v3/parkinggrounddata.h"
#include "uper/fcb/v3/passdata.h"
#include "uper/fcb/v3/placestype.h"
#include "uper/fcb/v3/polygonetype.h"
#include "uper/fcb/v3/regionalvaliditytype.h"
#include "uper/fcb/v3/registeredluggagetype.h"
#include "uper/fcb/v3/reservationdata.h"
#include "uper/fcb/v3/returnroutedescriptiontype.h"
#include "uper/fcb/v3/routesectiontype.h"
#include "uper/fcb/v3/seriesdetailtype.h"
#include "uper/fcb/v3/stationpassagedata.h"
#include "uper/fcb/v3/tarifftype.h"
#include "uper/fcb/v3/ticketlinktype.h"
#include "uper/fcb/v3/timerangetype.h"
#include "uper/fcb/v3/tokentype.h"
#include "uper/fcb/v3/trainlinktype.h"
#include "uper/fcb/v3/trainvaliditytype.h"
#include "uper/fcb/v3/travelerdata.h"
#include "uper/fcb/v3/travelertype.h"
#include "uper/fcb/v3/uicrailticketdata.h"
#include "uper/fcb/v3/validityperioddetailtype.h"
#include "uper/fcb/v3/validityperiodtype.h"
#include "uper/fcb/v3/vatdetailtype.h"
#include "uper/fcb/v3/viastationtype.h"
#include "uper/fcb/v3/voucherdata.h"
#include "uper/fcb/v3/zonetype.h"

#include <QMetaProperty>
#include <QTest>
#include <QTimeZone>

using namespace Tavimo;
using namespace Tavimo::Fcb;
using FcbTest::fixture;
using TestSupport::BitWriter;

// the mandatory part of an issuing data block: 2016, day 1, 00:00
static void writeIssuing(BitWriter &w)
{
    // The extension bit and 13 clear presence bits, so no optional issuing field follows. A
    // presence bit may only be set if its field is also written, at its place in the schema order.
    w.writeBit(false).write(0, 13);
    // A constrained number is stored as its distance from the lower bound, in as many bits as the
    // range needs: 254 years take 8 bits, 366 days take 9 and 1440 minutes take 11. With each
    // value at its lower bound these 28 bits are all zero.
    w.writeConstrained(2016, 2016, 2269).writeConstrained(1, 1, 366).writeConstrained(0, 0, 1439);
    // Three mandatory flags, all false, with specimen and secure paper among them. They have no
    // presence bits, so they take up room even in the smallest ticket.
    w.write(0, 3);
}

// a ticket whose single document starts where the caller continues writing
static BitWriter ticketWithDocument()
{
    BitWriter w;
    // The second of the four presence bits announces the document list. The first one belongs to
    // the traveler details, which the row about a later gender sets instead.
    w.writeBit(false).write(0b0100, 4);
    writeIssuing(w);
    // The list length promises exactly one document, so the caller has to write one document
    // choice, beginning with its extension bit, or the ticket stays incomplete.
    w.writeLength(1);
    w.writeBit(false).writeBit(false); // no extension, no token
    return w;
}

// an open ticket with no members set but a region list of @p count elements, which the caller writes
static BitWriter openTicketWithRegions(int count)
{
    // Writing continues directly with the first region, so each caller starts its regions with
    // writeRegion. Fewer regions than the given count leave the list unfinished and the ticket
    // invalid.
    return FcbTest::openTicketWithRegions(ticketWithDocument(), 40, 23, count);
}

// the extension bit and index of a region
static void writeRegion(BitWriter &w, int index)
{
    // Five kinds of region need three bits, which leaves the indexes 5 to 7 encodable but without
    // a meaning. The clear extension bit is what makes these three bits a plain index; an
    // alternative added by a later schema is numbered differently.
    w.writeBit(false).write(index, 3);
}

class FcbV3Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void properties_data()
    {
        // CarCarriageReservationData.numberPlate is mandatory and ValidityPeriodType exists in the published module
#define V3_META_OBJECT(Class) { QByteArrayLiteral(#Class), &v3::Class::staticMetaObject },
        // The macro is handed to the class list by name and turns each class into a pair of its
        // name and its meta-object. The comma at the end of its expansion separates the entries,
        // which is why TrainValidityType can follow the list without a comma of its own.
        const QHash<QByteArray, const QMetaObject *> metaObjects
            = { FCB_TEST_COMMON_CLASSES(V3_META_OBJECT) V3_META_OBJECT(TrainValidityType) };
#undef V3_META_OBJECT
        FcbTest::addPropertyRows(metaObjects, {});
    }
    void properties()
    {
        FcbTest::compareProperties();
    }

    void enums_data()
    {
        // This is the meta-object of the namespace itself, not of a class in it, because the
        // enumerations of this version are declared at namespace level.
        FcbTest::addEnumRows(&v3::staticMetaObject, {});
    }
    void enums()
    {
        FcbTest::compareEnumKeys();
    }

    // Presence bits are numbered from the end: bit 0 belongs to the optional field encoded last,
    // the highest bit to the one encoded first. ReservationData has 43 of them, so trainNum is bit
    // 42 and extension is bit 0. An optional field inserted in the middle raises the numbers of
    // those before it, and an accessor with a stale number would then report on its neighbour.
    void isSetReadsItsOwnBit_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<bool>("expected");

        v3::TrainLinkType link;
        // TrainLinkType has nine presence bits, so bit 8 is its first. It has to be set before the
        // rows are created, since QVariant::fromValue stores a copy that later changes to link
        // don't reach.
        link.presence.set(8);
        QTest::newRow("trainNum is bit 8") << QVariant::fromValue(link) << QByteArray("trainNumIsSet") << true;
        QTest::newRow("toStationNameUTF8 is bit 0")
            << QVariant::fromValue(link) << QByteArray("toStationNameUTF8IsSet") << false;
        v3::IssuingData issuing;
        issuing.presence.set(8);
        // Bits 8 and 5 are set while bit 9 stays clear. As issuerIA5 sits right next to
        // issuerName, an accessor that is off by one fails in one of these rows.
        issuing.presence.set(5);
        QTest::newRow("issuerName is bit 8") << QVariant::fromValue(issuing) << QByteArray("issuerNameIsSet") << true;
        QTest::newRow("issuerPNR is bit 5") << QVariant::fromValue(issuing) << QByteArray("issuerPNRIsSet") << true;
        QTest::newRow("issuerIA5 is bit 9") << QVariant::fromValue(issuing) << QByteArray("issuerIA5IsSet") << false;
        v3::ReservationData reservation;
        reservation.presence.set(42);
        QTest::newRow("trainNum is bit 42") << QVariant::fromValue(reservation) << QByteArray("trainNumIsSet") << true;
        QTest::newRow("extension is bit 0")
            << QVariant::fromValue(reservation) << QByteArray("extensionIsSet") << false;
    }
    void isSetReadsItsOwnBit()
    {
        QFETCH(QVariant, value);
        QFETCH(QByteArray, property);
        QFETCH(bool, expected);
        // The rows carry values of different types, so the property is looked up through the
        // meta-object of whatever type the variant holds. These are plain value types and not
        // QObjects, hence readOnGadget with a pointer to the stored value.
        const auto mo = value.metaType().metaObject();
        const auto index = mo->indexOfProperty(property.constData());
        // An unknown property name gives -1. Without this check a misspelt name would read as an
        // invalid variant, which converts to false and would satisfy the rows that expect false.
        QVERIFY(index >= 0);
        QCOMPARE(mo->property(index).readOnGadget(value.constData()).toBool(), expected);
    }

    void defaults()
    {
        // A ticket that has decoded nothing is not valid, even though its members already hold the
        // defaults of the schema. Those initial values matter after decoding as well: a field
        // whose presence bit is clear keeps them, as the currency of the minimal fixture shows.
        const v3::UicRailTicketData ticket;
        QVERIFY(!ticket.isValid());
        QCOMPARE(ticket.issuingDetail.currency, QByteArray("EUR"));
        QCOMPARE(ticket.issuingDetail.currencyFract, 2);
        QCOMPARE(ticket.issuingDetail.pointOfSale.geoUnit, v3::GeoUnitType::milliDegree);
        const v3::ReservationData reservation;
        QCOMPARE(reservation.classCode, v3::TravelClassType::second);
        QCOMPARE(reservation.stationCodeTable, v3::CodeTableType::stationUICReservation);
        QCOMPARE(reservation.luggage.maxHandLuggagePieces, 3);
        QCOMPARE(reservation.luggage.maxNonHandLuggagePieces, 1);
        const v3::CarCarriageReservationData car;
        QCOMPARE(car.tariff.numberOfPassengers, 1);
        QCOMPARE(car.loadingDeck, v3::LoadingDeckType::upper);
        QCOMPARE(v3::DelayConfirmation().confirmationType, v3::ConfirmationType::travelerDelayConfirmation);
        // A default-constructed std::variant holds its first alternative, so a fresh document has
        // index 0 and looks like a reservation. The index alone therefore doesn't tell whether a
        // document was decoded.
        const v3::DocumentData document;
        QCOMPARE(document.ticket.index(), 0u);
    }

    // Each row pairs one decoded field with its expected value, both as QVariant so that fields of
    // different types fit the same two columns. Enumerations and lists go through
    // QVariant::fromValue, as QVariant has no constructor for them. A failing check in this
    // function returns at once, so the rows below it are not created.
    void fields_data()
    {
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<QVariant>("expected");

        // The smallest ticket shows what the decoder leaves alone: absent fields keep their
        // defaults and the IsSet accessors report false.
        const v3::UicRailTicketData minimal(fixture(fcbMinimal));
        QVERIFY(minimal.isValid());
        QTest::newRow("minimal: lowest issuing year") << QVariant(minimal.issuingDetail.issuingYear) << QVariant(2016);
        QTest::newRow("minimal: default currency")
            << QVariant(minimal.issuingDetail.currency) << QVariant(QByteArray("EUR"));
        QTest::newRow("minimal: no documents") << QVariant(minimal.transportDocumentIsSet()) << QVariant(false);
        QTest::newRow("minimal: no point of sale")
            << QVariant(minimal.issuingDetail.pointOfSaleIsSet()) << QVariant(false);

        // Many values in this fixture sit at the end of their range, where a wrong lower bound or
        // bit width shows up first: day 500, station 9999999 and minute 1439 at the top, arrival
        // day -1 at the bottom.
        const v3::UicRailTicketData full(fixture(fcbReservation));
        QVERIFY(full.isValid());
        const auto &i = full.issuingDetail;
        QTest::newRow("security provider") << QVariant(i.securityProviderNum) << QVariant(1080);
        QTest::newRow("issuer at the top of its range") << QVariant(i.issuerNum) << QVariant(32000);
        QTest::newRow("issuer text") << QVariant(i.issuerIA5) << QVariant(QByteArray("ISSUER"));
        QTest::newRow("issuer name in UTF-8") << QVariant(i.issuerName) << QVariant(QStringLiteral("Bahn äöü"));
        // The issuing time is stored as year, day of the year and minute of the day, and is in
        // UTC. 10 May 2024 is day 131 in a leap year, and 23:59 is minute 1439.
        QTest::newRow("issuing time") << QVariant(i.issueingDateTime())
                                      << QVariant(QDateTime(QDate(2024, 5, 10), QTime(23, 59), QTimeZone::utc()));
        QTest::newRow("specimen") << QVariant(i.specimen) << QVariant(true);
        QTest::newRow("secure paper") << QVariant(i.securePaperTicket) << QVariant(false);
        QTest::newRow("currency") << QVariant(i.currency) << QVariant(QByteArray("CHF"));
        QTest::newRow("currency fraction") << QVariant(i.currencyFract) << QVariant(3);
        QTest::newRow("issuing extension")
            << QVariant(i.extension.extensionData) << QVariant(QByteArray("\x01\x02\x03"));
        // 5000000000 exceeds the 4294967295 that fit into 32 bits, so this row fails if the number
        // is cut down anywhere between the bit stream and the member.
        QTest::newRow("train number beyond 32 bits") << QVariant(i.issuedOnTrainNum) << QVariant(qint64(5000000000));
        QTest::newRow("negative line") << QVariant(i.issuedOnLine) << QVariant(qint64(-2));
        QTest::newRow("unit") << QVariant::fromValue(i.pointOfSale.geoUnit)
                              << QVariant::fromValue(v3::GeoUnitType::deciDegree);
        QTest::newRow("coordinate system") << QVariant::fromValue(i.pointOfSale.coordinateSystem)
                                           << QVariant::fromValue(v3::GeoCoordinateSystemType::grs80);
        // The cast to int compares the number of the enumerator, which is 1 for the second key, so
        // the row does not depend on the names of the hemisphere keys.
        QTest::newRow("second longitude hemisphere") << QVariant(int(i.pointOfSale.hemisphereLongitude)) << QVariant(1);
        QTest::newRow("second latitude hemisphere") << QVariant(int(i.pointOfSale.hemisphereLatitude)) << QVariant(1);
        QTest::newRow("longitude") << QVariant(i.pointOfSale.longitude) << QVariant(qint64(-123456));
        QTest::newRow("latitude") << QVariant(i.pointOfSale.latitude) << QVariant(qint64(654321));
        QTest::newRow("accuracy") << QVariant(i.pointOfSale.accuracyIsSet()) << QVariant(true);

        QVERIFY(full.travelerDetailIsSet());
        // The rows below read list elements with value() rather than at(). If an element is
        // missing, value() returns a default-constructed one, so the affected row fails with a
        // readable difference instead of the program stopping on an assertion.
        const auto &travelers = full.travelerDetail.traveler;
        QTest::newRow("travelers") << QVariant(travelers.size()) << QVariant(qsizetype(2));
        QTest::newRow("first name") << QVariant(travelers.value(0).firstName) << QVariant(QStringLiteral("Erika"));
        QTest::newRow("last name") << QVariant(travelers.value(0).lastName) << QVariant(QStringLiteral("Mustermann"));
        QTest::newRow("title") << QVariant(travelers.value(0).title) << QVariant(QByteArray("Dr"));
        QTest::newRow("gender") << QVariant::fromValue(travelers.value(0).gender)
                                << QVariant::fromValue(v3::GenderType::other);
        QTest::newRow("year of birth") << QVariant(travelers.value(0).yearOfBirth) << QVariant(2155);
        QTest::newRow("day of birth") << QVariant(travelers.value(0).dayOfBirthInMonth) << QVariant(31);
        QTest::newRow("passenger type") << QVariant::fromValue(travelers.value(0).passengerType)
                                        << QVariant::fromValue(v3::PassengerType::freeAddonChild);
        QTest::newRow("reduced mobility")
            << QVariant(travelers.value(0).passengerWithReducedMobility) << QVariant(true);
        QTest::newRow("country of id card") << QVariant(travelers.value(0).countryOfIdCard) << QVariant(80);
        QTest::newRow("status list") << QVariant(travelers.value(0).status.size()) << QVariant(qsizetype(2));
        QTest::newRow("status provider") << QVariant(travelers.value(0).status.value(0).statusProviderNum)
                                         << QVariant(32000);
        QTest::newRow("status text") << QVariant(travelers.value(0).status.value(1).customerStatusDescr)
                                     << QVariant(QByteArray("gold"));
        // The second traveler has nothing set. The row fails if the name of the first traveler
        // leaks into the next element of the list.
        QTest::newRow("empty traveler") << QVariant(travelers.value(1).firstNameIsSet()) << QVariant(false);
        QTest::newRow("language") << QVariant(full.travelerDetail.preferredLanguage) << QVariant(QByteArray("DE"));

        // Guards the at(0) below, which requires that the element exists.
        QCOMPARE(full.transportDocument.size(), 1);
        const auto &document = full.transportDocument.at(0);
        // The length is given explicitly because the token starts with a zero byte, at which a
        // plain C string would end and leave an empty array.
        QTest::newRow("token") << QVariant(document.token.token) << QVariant(QByteArray("\0\1\2", 3));
        QTest::newRow("token kind") << QVariant(document.token.tokenSpecification) << QVariant(QByteArray("spec"));
        // std::get throws if the document holds another kind of ticket, so the rows that follow
        // can rely on r being the decoded reservation.
        const auto r = std::get<v3::ReservationData>(document.ticket);
        QTest::newRow("train") << QVariant(r.trainNum) << QVariant(qint64(123));
        QTest::newRow("departure day at the top") << QVariant(r.departureDate) << QVariant(500);
        QTest::newRow("product id at the top") << QVariant(r.productIdNum) << QVariant(65535);
        QTest::newRow("brand") << QVariant(r.serviceBrand) << QVariant(32000);
        QTest::newRow("brand abbreviation") << QVariant(r.serviceBrandAbrUTF8) << QVariant(QStringLiteral("ICE"));
        QTest::newRow("service") << QVariant::fromValue(r.service) << QVariant::fromValue(v3::ServiceType::carcarriage);
        QTest::newRow("code table") << QVariant::fromValue(r.stationCodeTable)
                                    << QVariant::fromValue(v3::CodeTableType::proprietaryIssuerStationCodeTable);
        QTest::newRow("from station at the top") << QVariant(r.fromStationNum) << QVariant(9999999);
        QTest::newRow("to station at the bottom") << QVariant(r.toStationNum) << QVariant(1);
        QTest::newRow("departure time") << QVariant(r.departureTime) << QVariant(1439);
        QTest::newRow("departure offset") << QVariant(r.departureUTCOffset) << QVariant(-60);
        QTest::newRow("arrival day at the bottom") << QVariant(r.arrivalDate) << QVariant(-1);
        QTest::newRow("arrival offset") << QVariant(r.arrivalUTCOffset) << QVariant(60);
        QTest::newRow("carriers") << QVariant::fromValue(r.carrierNum)
                                  << QVariant::fromValue(QList<int> { 1080, 1181 });
        QTest::newRow("class") << QVariant::fromValue(r.classCode)
                               << QVariant::fromValue(v3::TravelClassType::standardSecond);
        QTest::newRow("service level") << QVariant(r.serviceLevel) << QVariant(QByteArray("A1"));
        QTest::newRow("places") << QVariant::fromValue(r.bicyclePlaces.placeNum)
                                << QVariant::fromValue(QList<int> { 1, 254 });
        QTest::newRow("place text") << QVariant(r.places.placeString) << QVariant(QByteArray("61-65"));
        QTest::newRow("compartment") << QVariant::fromValue(r.compartmentDetails.position)
                                     << QVariant::fromValue(v3::CompartmentPositionType::lowerLevel);
        QTest::newRow("overbooked") << QVariant(r.numberOfOverbooked) << QVariant(200);
        QTest::newRow("first berth keeps its default")
            << QVariant::fromValue(r.berth.value(0).gender) << QVariant::fromValue(v3::CompartmentGenderType::family);
        QTest::newRow("second berth") << QVariant::fromValue(r.berth.value(1).gender)
                                      << QVariant::fromValue(v3::CompartmentGenderType::male);
        QTest::newRow("berths") << QVariant(r.berth.value(1).numberOfBerths) << QVariant(999);
        QTest::newRow("tariff passengers") << QVariant(r.tariffs.value(0).numberOfPassengers) << QVariant(200);
        // The entry before this one has 200 passengers. A result of 1 shows that each tariff
        // starts from the defaults and not from what was decoded last.
        QTest::newRow("empty tariff keeps its default")
            << QVariant(r.tariffs.value(1).numberOfPassengers) << QVariant(1);
        QTest::newRow("traveler ids") << QVariant::fromValue(r.tariffs.value(0).travelerid)
                                      << QVariant::fromValue(QList<int> { 1, 254 });
        QTest::newRow("route section") << QVariant(r.tariffs.value(0).restrictedToRouteSection.fromStationNum)
                                       << QVariant(8000105);
        QTest::newRow("series") << QVariant(r.tariffs.value(0).seriesDataDetails.series) << QVariant(qint64(123456789));
        QTest::newRow("reduction card") << QVariant(r.tariffs.value(0).reductionCard.value(0).cardName)
                                        << QVariant(QStringLiteral("BahnCard 50"));
        QTest::newRow("card number") << QVariant(r.tariffs.value(0).reductionCard.value(0).cardIdNum)
                                     << QVariant(qint64(7081234567890));
        QTest::newRow("price type") << QVariant::fromValue(r.priceType)
                                    << QVariant::fromValue(v3::PriceTypeType::noPrice);
        QTest::newRow("price") << QVariant(r.price) << QVariant(qint64(12345));
        QTest::newRow("vat") << QVariant(r.vatDetail.value(0).percentage) << QVariant(190);
        QTest::newRow("supplements") << QVariant(r.numberOfSupplements) << QVariant(200);
        QTest::newRow("hand luggage") << QVariant(r.luggage.maxHandLuggagePieces) << QVariant(99);
        QTest::newRow("other luggage") << QVariant(r.luggage.maxNonHandLuggagePieces) << QVariant(0);
        QTest::newRow("luggage size") << QVariant(r.luggage.registeredLuggage.value(0).maxSize) << QVariant(300);
        QTest::newRow("info") << QVariant(r.infoText) << QVariant(QStringLiteral("Info"));
        QTest::newRow("document extension") << QVariant(r.extension.extensionId) << QVariant(QByteArray("res"));
        // Days count from the issuing date and minutes from midnight, so day 500 and minute 1439
        // give 23:59 on the 500th day after 10 May 2024. The UTC offset is stored in quarter hours
        // with the sign reversed: -60 stands for 60 times 15 minutes ahead of UTC, which is 15
        // hours or 54000 seconds.
        QTest::newRow("departure") << QVariant(r.departureDateTime(i.issueingDateTime()))
                                   << QVariant(QDateTime(
                                          QDate(2024, 5, 10).addDays(500), QTime(23, 59), Qt::OffsetFromUTC, 3600 * 15));

        const auto &c = full.controlDetail;
        QTest::newRow("card reference") << QVariant(c.identificationByCardReference.value(0).cardIdIA5)
                                        << QVariant(QByteArray("CARD"));
        QTest::newRow("id card") << QVariant(c.identificationByIdCard) << QVariant(true);
        QTest::newRow("passport") << QVariant(c.identificationByPassportId) << QVariant(false);
        QTest::newRow("random check") << QVariant(c.randomDetailedValidationRequired) << QVariant(99);
        QTest::newRow("included ticket") << QVariant(c.includedTickets.value(0).productOwnerNum) << QVariant(1085);
        // This is the second ticket extension, so the first one must have been read with its exact
        // length for these bytes to come out right.
        QTest::newRow("ticket extensions")
            << QVariant(full.extension.value(1).extensionData) << QVariant(QByteArray("22"));
    }
    void fields()
    {
        FcbTest::compareActual();
    }

    void documents_data()
    {
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<QVariant>("expected");

        const v3::UicRailTicketData ticket(fixture(fcbAllDocuments));
        // Has to pass before the rows are built: the code below takes document k out of the list
        // and reads it as alternative k of the variant, which throws if the order differs.
        QVERIFY(FcbTest::hasEveryDocumentKindInOrder(ticket));
        // The return type is spelled out as a reference because a lambda would otherwise return a
        // copy of the whole document on each call.
        const auto doc = [&](int k) -> const v3::DocumentTicket & { return ticket.transportDocument.at(k).ticket; };
        // Travel and validity days are stored relative to the issuing date, so the date accessors
        // below need this value passed in; a document doesn't know its own ticket.
        const auto issued = ticket.issuingDetail.issueingDateTime();

        const auto car = std::get<1>(doc(1));
        QTest::newRow("car: loading day") << QVariant(car.beginLoadingDate) << QVariant(-1);
        QTest::newRow("car: brand at the bottom") << QVariant(car.serviceBrand) << QVariant(1);
        QTest::newRow("car: number plate") << QVariant(car.numberPlate) << QVariant(QByteArray("F-AB 123"));
        QTest::newRow("car: boat category at the top") << QVariant(car.boatCategory) << QVariant(6);
        QTest::newRow("car: roof rack") << QVariant::fromValue(car.roofRackType)
                                        << QVariant::fromValue(v3::RoofRackType::otherRack);
        QTest::newRow("car: deck") << QVariant::fromValue(car.loadingDeck)
                                   << QVariant::fromValue(v3::LoadingDeckType::lower);
        QTest::newRow("car: tariff") << QVariant(car.tariff.tariffDesc) << QVariant(QStringLiteral("Auto"));
        QTest::newRow("car: info after the tariff") << QVariant(car.infoText) << QVariant(QStringLiteral("car"));

        const auto open = std::get<2>(doc(2));
        QTest::newRow("open: return") << QVariant(open.returnIncluded) << QVariant(true);
        QTest::newRow("open: code table") << QVariant::fromValue(open.stationCodeTable)
                                          << QVariant::fromValue(v3::CodeTableType::stationUICReservation);
        QTest::newRow("open: authorization") << QVariant(open.issuerAutorizationId) << QVariant(qint64(3));
        QTest::newRow("open: regions") << QVariant(open.validRegion.size()) << QVariant(qsizetype(5));
        // The fixture holds one region of each kind in schema order, so element k must have
        // decoded to alternative k. Casting the index to int lets it compare with the loop
        // counter.
        for (int k = 0; k < 5; ++k) {
            QTest::addRow("open: region %d", k)
                << QVariant(int(open.validRegion.value(k).value.index())) << QVariant(k);
        }
        const auto link = std::get<v3::TrainLinkType>(open.validRegion.value(0).value);
        QTest::newRow("link: travel day at the bottom") << QVariant(link.travelDate) << QVariant(-1);
        // Travel day -1 is the day before issuing, so 10 May becomes 9 May. The expected time is
        // local to the departure, two hours or 7200 seconds ahead of UTC.
        QTest::newRow("link: departure") << QVariant(link.departureDateTime(issued))
                                         << QVariant(QDateTime(QDate(2024, 5, 9), QTime(10, 0), Qt::OffsetFromUTC, 7200));
        QTest::newRow("link: station name") << QVariant(link.toStationNameUTF8) << QVariant(QStringLiteral("München"));
        const auto via = std::get<v3::ViaStationType>(open.validRegion.value(1).value);
        QTest::newRow("via: route") << QVariant(via.route.size()) << QVariant(qsizetype(2));
        // A via station contains lists of further via stations, so the type is recursive. This row
        // and the next reach into the second level through both lists, the route and its
        // alternatives.
        QTest::newRow("via: nested route")
            << QVariant(via.route.value(1).route.value(0).stationNum) << QVariant(8000004);
        QTest::newRow("via: nested alternative")
            << QVariant(via.route.value(1).alternativeRoutes.value(0).stationNum) << QVariant(8000006);
        QTest::newRow("via: brands after the route id")
            << QVariant::fromValue(via.route.value(0).route.value(0).excludedServiceBrands)
            << QVariant::fromValue(QList<int> { 1 });
        const auto zone = std::get<v3::ZoneType>(open.validRegion.value(2).value);
        // City and zone numbers have no upper bound in the schema and are stored with their own
        // length. 9000000000 needs more than 32 bits, and the ids in the next row include a
        // negative one.
        QTest::newRow("zone: city beyond 32 bits") << QVariant(zone.city) << QVariant(qint64(9000000000));
        QTest::newRow("zone: ids") << QVariant::fromValue(zone.zoneId)
                                   << QVariant::fromValue(QList<qint64> { 100, -100 });
        QTest::newRow("zone: nuts") << QVariant(zone.nutsCode) << QVariant(QByteArray("DE300"));
        const auto line = std::get<v3::LineType>(open.validRegion.value(3).value);
        QTest::newRow("line: unconstrained city") << QVariant(line.city) << QVariant(qint64(12345678901));
        const auto polygon = std::get<v3::PolygoneType>(open.validRegion.value(4).value);
        QTest::newRow("polygon: edges") << QVariant(polygon.edges.value(2).longitude) << QVariant(qint64(2000));
        QTest::newRow("open: return region")
            << QVariant(std::get<0>(open.returnDescription.validReturnRegion.value(0).value).travelDate)
            << QVariant(500);
        QTest::newRow("open: valid from at the bottom") << QVariant(open.validFromDay) << QVariant(-367);
        QTest::newRow("open: valid until at the top") << QVariant(open.validUntilDay) << QVariant(500);
        QTest::newRow("open: activated days")
            << QVariant::fromValue(open.activatedDay) << QVariant::fromValue(QList<int> { 0, 500 });
        QTest::newRow("open: class") << QVariant::fromValue(open.classCode)
                                     << QVariant::fromValue(v3::TravelClassType::first);
        QTest::newRow("open: add-on class") << QVariant::fromValue(open.includedAddOns.value(0).classCode)
                                            << QVariant::fromValue(v3::TravelClassType::premiumFirst);
        QTest::newRow("open: add-on regions")
            << QVariant(open.includedAddOns.value(0).validRegion.size()) << QVariant(qsizetype(5));
        QTest::newRow("open: add-on days") << QVariant(open.includedAddOns.value(0).validFromDay) << QVariant(700);
        QTest::newRow("open: unset luggage keeps defaults")
            << QVariant(open.luggage.maxHandLuggagePieces) << QVariant(3);
        QTest::newRow("open: transport types")
            << QVariant::fromValue(open.excludedTransportType) << QVariant::fromValue(QList<int> { 31 });
        // Day -367 is counted from the issuing date. The year before 10 May 2024 contains 29
        // February, so 366 days back is 10 May 2023 and the ticket starts on 9 May 2023.
        QTest::newRow("open: valid from")
            << QVariant(open.validFrom(issued))
            << QVariant(QDateTime(QDate(2024, 5, 10).addDays(-367), QTime(0, 0), Qt::OffsetFromUTC, 3600));
        // The last day is counted from the first valid day and not from issuing. With a start at
        // -367 and a length of 500 the ticket ends 133 days after issuing, on 20 September 2024.
        // The expected end is in local time, while the start carries an offset of one hour.
        QTest::newRow("open: valid until") << QVariant(
            open.validUntil(issued)) << QVariant(QDateTime(QDate(2024, 5, 10).addDays(-367 + 500), QTime(23, 59)));

        const auto pass = std::get<3>(doc(3));
        QTest::newRow("pass: type") << QVariant(pass.passType) << QVariant(250);
        QTest::newRow("pass: periods") << QVariant(pass.validityPeriodDetails.validityPeriod.size())
                                       << QVariant(qsizetype(2));
        QTest::newRow("pass: period start")
            << QVariant(pass.validityPeriodDetails.validityPeriod.value(1).validFromDay) << QVariant(-367);
        QTest::newRow("pass: period end")
            << QVariant(pass.validityPeriodDetails.validityPeriod.value(1).validUntilDay) << QVariant(500);
        QTest::newRow("pass: excluded time")
            << QVariant(pass.validityPeriodDetails.excludedTimeRange.value(0).untilTime) << QVariant(1439);
        QTest::newRow("pass: validity days") << QVariant(pass.numberOfValidityDays) << QVariant(500);
        QTest::newRow("pass: train validity") << QVariant(pass.trainValidity.validFromDay) << QVariant(-367);
        QTest::newRow("pass: train validity carriers") << QVariant::fromValue(pass.trainValidity.includedCarrierIA5)
                                                       << QVariant::fromValue(QByteArrayList { "ABC" });
        QTest::newRow("pass: boarding or arrival") << QVariant::fromValue(
            pass.trainValidity.boardingOrArrival) << QVariant::fromValue(v3::BoardingOrArrivalRestrictionType::arrival);
        // The number of trips is encoded after the nested train validity. Reading it correctly
        // shows that the nested structure used up exactly its own bits.
        QTest::newRow("pass: trips after the train validity") << QVariant(pass.numberOfPossibleTrips) << QVariant(1);
        QTest::newRow("pass: countries") << QVariant::fromValue(pass.countries)
                                         << QVariant::fromValue(QList<int> { 80, 250 });
        QTest::newRow("pass: negative price") << QVariant(pass.price) << QVariant(qint64(-5));

        const auto voucher = std::get<4>(doc(4));
        QTest::newRow("voucher: until") << QVariant(voucher.validUntilYear) << QVariant(2269);
        QTest::newRow("voucher: value") << QVariant(voucher.value) << QVariant(qint64(2500));
        const auto card = std::get<5>(doc(5));
        QTest::newRow("card: customer") << QVariant(card.customer.lastName) << QVariant(QStringLiteral("Mustermann"));
        QTest::newRow("card: valid from") << QVariant(card.validFrom()) << QVariant(QDate(2024, 1, 1));
        QTest::newRow("card: valid until") << QVariant(card.validUntil()) << QVariant(QDate(2025, 1, 1));
        QTest::newRow("card: services") << QVariant::fromValue(card.includedServices)
                                        << QVariant::fromValue(QList<qint64> { 1, 70000000000 });
        const auto mark = std::get<6>(doc(6));
        QTest::newRow("countermark: total") << QVariant(mark.totalOfCountermarks) << QVariant(200);
        QTest::newRow("countermark: group") << QVariant(mark.groupName) << QVariant(QStringLiteral("Gruppe"));
        QTest::newRow("countermark: class")
            << QVariant::fromValue(mark.classCode) << QVariant::fromValue(v3::TravelClassType::notApplicable);
        const auto parking = std::get<7>(doc(7));
        QTest::newRow("parking: from") << QVariant(parking.fromParkingDate) << QVariant(-367);
        // The member is a QString despite its name, and the é in the expected text can't be
        // represented in 7-bit IA5, so it must be decoded as UTF-8.
        QTest::newRow("parking: station text in UTF-8")
            << QVariant(parking.stationIA5) << QVariant(QStringLiteral("Gare é"));
        QTest::newRow("parking: price") << QVariant(parking.price) << QVariant(qint64(700));
        const auto fip = std::get<8>(doc(8));
        QTest::newRow("fip: valid from at the bottom") << QVariant(fip.validFromDay) << QVariant(-367);
        QTest::newRow("fip: valid until at the bottom") << QVariant(fip.validUntilDay) << QVariant(-1);
        QTest::newRow("fip: supplements") << QVariant(fip.includesSupplements) << QVariant(true);
        const auto passage = std::get<9>(doc(9));
        QTest::newRow("passage: names") << QVariant(
            passage.stationNameUTF8) << QVariant(QStringList { QStringLiteral("Frankfurt"), QStringLiteral("Köln") });
        QTest::newRow("passage: days") << QVariant(passage.numberOfDaysValid) << QVariant(qint64(3));
        const auto extension = std::get<10>(doc(10));
        QTest::newRow("extension document") << QVariant(extension.extensionData) << QVariant(QByteArray("\xde\xad"));
        const auto delay = std::get<11>(doc(11));
        QTest::newRow("delay: minutes") << QVariant(delay.delay) << QVariant(999);
        QTest::newRow("delay: kind") << QVariant::fromValue(delay.confirmationType)
                                     << QVariant::fromValue(v3::ConfirmationType::trainLinkedTicketDelay);
        QTest::newRow("delay: link mode") << QVariant::fromValue(delay.affectedTickets.value(0).linkMode)
                                          << QVariant::fromValue(v3::LinkMode::onlyValidInCombination);
        // The second ticket link has nothing set, so its type must be the default and not a value
        // left over from the first.
        QTest::newRow("delay: empty link keeps defaults") << QVariant::fromValue(
            delay.affectedTickets.value(1).ticketType) << QVariant::fromValue(v3::TicketType::openTicket);
    }
    void documents()
    {
        FcbTest::compareActual();
    }

    void choiceProperty()
    {
        const v3::UicRailTicketData ticket(fixture(fcbAllDocuments));
        // Document 11 is the last alternative. The property has to deliver the DelayConfirmation
        // itself and not the std::variant around it, as code that reads properties through the
        // meta-object can't unpack a std::variant.
        const auto value = FcbTest::readProperty(QVariant::fromValue(ticket.transportDocument.at(11)), "ticket");
        QCOMPARE(value.metaType(), QMetaType::fromType<v3::DelayConfirmation>());
    }

    // Rows are streams with the expected outcome of isValid(). Those marked false must be rejected
    // without a crash or a huge allocation, while those marked true are unusual but well-formed,
    // such as data from a later schema, and must still be accepted.
    void malformed_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("valid");

        QTest::newRow("empty") << QByteArray() << false;
        // Eight zero bits cover the extension bit and the four presence bits of the ticket, and
        // then end inside the mandatory issuing data.
        QTest::newRow("one zero byte") << QByteArray(1, '\0') << false;
        {
            auto w = ticketWithDocument();
            // Twelve document kinds are encoded as index 0 to 11 in four bits, so 12 is the first
            // number that fits the field but selects nothing. The row below tries 15, the largest
            // such number.
            w.writeBit(false).write(12, 4);
            QTest::newRow("document index 12") << w.padToBytes(0).data() << false;
        }
        {
            auto w = ticketWithDocument();
            w.writeBit(false).write(15, 4);
            QTest::newRow("document index 15") << w.padToBytes(0).data() << false;
        }
        {
            // Three regions in one list check more than each kind alone: if one of them is read
            // with a wrong length, the next index is taken from the wrong bits.
            auto w = openTicketWithRegions(3);
            // train link, zone and polygon with nothing set
            writeRegion(w, 0);
            // Nine clear presence bits, then the two mandatory members: a travel day from -1 to
            // 500, which takes 9 bits, and a departure time in 11 bits. A train link has no
            // extension bit, unlike the zone below.
            w.write(0, 9).writeConstrained(-1, -1, 500).write(0, 11);
            writeRegion(w, 2);
            w.writeBit(false).write(0, 11);
            writeRegion(w, 4);
            // The five presence bits are those of the first edge, followed by its longitude and
            // latitude as unconstrained numbers. The zero length then says that there are no
            // further edges.
            w.write(0, 5).writeUnconstrained(0).writeUnconstrained(0).writeLength(0);
            QTest::newRow("regions of three kinds") << w.padToBytes(0).data() << true;
        }
        {
            auto w = openTicketWithRegions(1);
            writeRegion(w, 5);
            QTest::newRow("region index 5") << w.padToBytes(8).data() << false;
        }
        {
            BitWriter w;
            w.writeBit(false).write(0b0100, 4);
            writeIssuing(w);
            // Two leading one bits mark a length given in blocks of 16384, and the other six bits
            // count the blocks, here one. A decoder that reserved memory for the announced number
            // before looking at the remaining data would let a tiny input demand a large list.
            w.write(0xc1, 8); // 16384 documents in a few bytes
            QTest::newRow("oversized document count") << w.padToBytes(4).data() << false;
        }
        {
            // via stations nested in their routes far deeper than any ticket
            auto w = openTicketWithRegions(1);
            writeRegion(w, 1);
            for (int k = 0; k < 2000; ++k) {
                // Only the fifth of the eleven presence bits is set, the one for the route, and
                // the length says it has one station, which the next pass begins. Each level takes
                // 20 bits, so 2000 levels fit in about 5000 bytes. The innermost station is never
                // written, so decoding has to return an invalid ticket rather than exhaust the
                // stack.
                w.writeBit(false).write(0b00001000000, 11).writeLength(1);
            }
            QTest::newRow("deeply nested routes") << w.padToBytes(0).data() << false;
        }
        {
            BitWriter w;
            // The extension bit of the ticket is set, but the additions themselves come after all
            // regular members. That is why the issuing data is written first.
            w.writeBit(true).write(0, 4);
            writeIssuing(w);
            // one extension addition of a later schema: a normally small count and an open type
            w.writeBit(false).write(0, 6).writeBit(true).writeOctets(QByteArray("\x12\x34"));
            QTest::newRow("extension addition of the ticket is skipped") << w.padToBytes(0).data() << true;
        }
        {
            BitWriter w;
            w.writeBit(true).write(0, 4);
            writeIssuing(w);
            // an addition count of 2^64, far beyond the data
            w.writeBit(true).writeLength(8).write(~quint64(0), 64);
            QTest::newRow("huge extension addition count") << w.padToBytes(0).data() << false;
        }
        {
            auto w = ticketWithDocument();
            // With the extension bit of the choice set, the index is a small number of one zero
            // bit and six bits instead of the usual four. The value follows with its own length,
            // here 3 bytes, so an unknown kind can be skipped and the ticket stays valid.
            w.writeBit(true).writeBit(false).write(12, 6).writeOctets(QByteArray("abc"));
            QTest::newRow("document kind of a later schema") << w.padToBytes(0).data() << true;
        }
        {
            BitWriter w;
            w.writeBit(false).write(0b1000, 4);
            writeIssuing(w);
            // The first of three presence bits announces the list of travelers, and the length
            // gives it one element.
            w.writeBit(false).write(0b100, 3).writeLength(1);
            w.writeBit(false);
            // Writes the 18 presence bits of a traveler from the highest to the lowest, with only
            // bit 11, the gender, set.
            for (int bit = 17; bit >= 0; --bit) {
                w.writeBit(bit == 11);
            }
            // The extension bit and the small number 9 name a gender this version has no key for.
            // Unlike a document kind, such a value has no content or length after it, so the
            // ticketHolder flag follows at once and must still be read from the right place.
            w.writeBit(true).writeBit(false).write(9, 6).writeBit(false); // gender of a later schema, ticketHolder
            QTest::newRow("gender of a later schema") << w.padToBytes(0).data() << true;
        }
        {
            auto w = ticketWithDocument();
            // Index 0 of the twelve document kinds, the reservation. The range 0 to 11 gives the
            // same four bits that the rows above write directly.
            w.writeBit(false).writeConstrained(0, 0, 11);
            // All 43 presence bits are clear, which leaves the departure time as the one member to
            // write. 600 minutes is 10:00, and 11 bits hold the range up to 1439.
            w.writeBit(false).write(0, 43).write(600, 11);
            w.write(0, 2); // the data ends inside a byte, as an encoder pads it
            QTest::newRow("reservation with nothing set") << w.padToBytes(0).data() << true;
        }
    }
    void malformed()
    {
        FcbTest::compareValidity<v3::UicRailTicketData>();
    }

    void laterAlternatives()
    {
        auto w = ticketWithDocument();
        // The same stream as in the row for a later document kind, which only checks validity.
        // Here the document must also stay in the list, so that the count is right, while its
        // content reads as null instead of posing as one of the known kinds.
        w.writeBit(true).writeBit(false).write(12, 6).writeOctets(QByteArray("abc"));
        const v3::UicRailTicketData ticket(w.padToBytes(0).data());
        QVERIFY(ticket.isValid());
        QCOMPARE(ticket.transportDocument.size(), 1);
        QVERIFY(ticket.transportDocument.at(0).ticketVariant().isNull());
    }

    void truncated_data()
    {
        QTest::addColumn<QByteArray>("data");
        // The fixture with every document kind is used because cutting it short can end the data
        // inside each of them.
        QTest::newRow("all documents") << fixture(fcbAllDocuments);
    }
    void truncated()
    {
        FcbTest::checkTruncated<v3::UicRailTicketData>();
    }

    void enumBeyondItsKeys()
    {
        // point of sale with only geoUnit set, index 6 of five keys
        BitWriter w;
        w.writeBit(false).write(0, 4);
        // The last of the 13 presence bits is bit 0, which belongs to pointOfSale. It comes after
        // the mandatory members written in the next line.
        w.writeBit(false).write(1, 13); // issuing data with pointOfSale
        w.writeConstrained(2016, 2016, 2269).writeConstrained(1, 1, 366).writeConstrained(0, 0, 1439).write(0, 3);
        // Five keys need three bits, so the numbers 5 to 7 can be encoded without having a key.
        // After the unit come the longitude, 1, and the latitude, 2.
        w.write(0b10000, 5).write(6, 3).writeUnconstrained(1).writeUnconstrained(2);
        const v3::UicRailTicketData ticket(w.padToBytes(0).data());
        QVERIFY(ticket.isValid());
        // An unknown number becomes -1 rather than a cast of 6, and the ticket remains valid. Code
        // that switches over the unit must therefore expect a value outside the named keys.
        QCOMPARE(int(ticket.issuingDetail.pointOfSale.geoUnit), -1);
        // The latitude is the last value in the stream, so finding 2 here shows that the unknown
        // unit used up its three bits and did not shift what follows.
        QCOMPARE(ticket.issuingDetail.pointOfSale.latitude, 2);
    }
};

// The tests need no display, so this main sets up a QCoreApplication only. The moc output is
// included below because the class with Q_OBJECT is defined in a source file and has no header for
// which it would be built separately.
QTEST_GUILESS_MAIN(FcbV3Test)
#include "tst_fcbv3.moc"
