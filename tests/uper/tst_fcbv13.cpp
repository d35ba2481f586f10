/*
 * Tests the decoding of version 1.3 rail tickets, from the shape of the classes down to single
 * bits. The property and enum slots compare the meta objects with the version 3 lists plus the
 * known differences. Other slots decode whole fixtures, or bit streams assembled with BitWriter,
 * and compare chosen members. Values at the top or bottom of their range, and members placed right
 * behind optional ones, are preferred, because a wrong width or a missed presence bit shifts
 * everything read after it. The steps not tied to this version come from FcbTest, whose row and
 * compare functions work as pairs on the same columns.
 */
#include "fcbfixturesv13.h"
#include "fcbtestsupport.h"
#include "shared/bitwriter.h"

#include "uper/fcb/fcbutil.h"
#include "uper/fcb/v13/berthdetaildata.h"
#include "uper/fcb/v13/carcarriagereservationdata.h"
#include "uper/fcb/v13/cardreferencetype.h"
#include "uper/fcb/v13/compartmentdetailstype.h"
#include "uper/fcb/v13/controldata.h"
#include "uper/fcb/v13/countermarkdata.h"
#include "uper/fcb/v13/customercarddata.h"
#include "uper/fcb/v13/customerstatustype.h"
#include "uper/fcb/v13/delayconfirmation.h"
#include "uper/fcb/v13/deltacoordinate.h"
#include "uper/fcb/v13/documentdata.h"
#include "uper/fcb/v13/extensiondata.h"
#include "uper/fcb/v13/fcbv13.h"
#include "uper/fcb/v13/fipticketdata.h"
#include "uper/fcb/v13/geocoordinatetype.h"
#include "uper/fcb/v13/includedopentickettype.h"
#include "uper/fcb/v13/issuingdata.h"
#include "uper/fcb/v13/linetype.h"
#include "uper/fcb/v13/luggagerestrictiontype.h"
#include "uper/fcb/v13/openticketdata.h"
#include "uper/fcb/v13/parkinggrounddata.h"
#include "uper/fcb/v13/passdata.h"
#include "uper/fcb/v13/placestype.h"
#include "uper/fcb/v13/polygonetype.h"
#include "uper/fcb/v13/regionalvaliditytype.h"
#include "uper/fcb/v13/registeredluggagetype.h"
#include "uper/fcb/v13/reservationdata.h"
#include "uper/fcb/v13/returnroutedescriptiontype.h"
#include "uper/fcb/v13/routesectiontype.h"
#include "uper/fcb/v13/seriesdetailtype.h"
#include "uper/fcb/v13/stationpassagedata.h"
#include "uper/fcb/v13/tarifftype.h"
#include "uper/fcb/v13/ticketlinktype.h"
#include "uper/fcb/v13/timerangetype.h"
#include "uper/fcb/v13/tokentype.h"
#include "uper/fcb/v13/trainlinktype.h"
#include "uper/fcb/v13/travelerdata.h"
#include "uper/fcb/v13/travelertype.h"
#include "uper/fcb/v13/uicrailticketdata.h"
#include "uper/fcb/v13/validityperioddetailtype.h"
#include "uper/fcb/v13/validityperiodtype.h"
#include "uper/fcb/v13/vatdetailtype.h"
#include "uper/fcb/v13/viastationtype.h"
#include "uper/fcb/v13/voucherdata.h"
#include "uper/fcb/v13/zonetype.h"

#include <QTest>
#include <QTimeZone>

using namespace Tavimo;
using namespace Tavimo::Fcb;
using FcbTest::fixture;
using TestSupport::BitWriter;

// an open ticket with no members set but a region list of @p count elements, which the caller writes
static BitWriter openTicketWithRegions(int count)
{
    // Passed as a function to the malformed rows, so its signature has to stay a plain count in
    // and a writer out.
    return FcbTest::openTicketWithRegions(FcbTest::olderTicketWithDocument(), 38, 21, count);
}

// a reservation with the presence bits @p bits of its 43 and its departure time, followed by what the caller writes
static BitWriter reservation(std::initializer_list<int> bits)
{
    auto w = FcbTest::olderTicketWithDocument();
    // Alternative 0 of the twelve document kinds is the reservation; the range 0 to 11 takes four
    // bits.
    w.writeBit(false).writeConstrained(0, 0, 11);
    w.writeBit(false);
    // The bitmap goes out from bit 42 down to bit 0, so bit numbers count from its end. For { 35
    // }, seven zero bits precede the one that is set. The caller must then write the values in
    // stream order: the product id of bit 35 comes before the departure time, the class of bit 16
    // after it.
    for (int bit = 42; bit >= 0; --bit) {
        w.writeBit(std::find(bits.begin(), bits.end(), bit) != bits.end());
    }
    return w;
}

class FcbV13Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void properties_data()
    {
// Stringizes the class name for the key, so the lookup name and the meta object cannot drift
// apart. The trailing comma lets the class list expand straight into the initializer.
#define V13_META_OBJECT(Class) { QByteArrayLiteral(#Class), &v13::Class::staticMetaObject },
        const QHash<QByteArray, const QMetaObject *> metaObjects = { FCB_TEST_COMMON_CLASSES(V13_META_OBJECT) };
#undef V13_META_OBJECT
        // The search text starts with a space, so the separator goes together with the four names
        // and no double space is left in the list.
        const QList<std::pair<const char *, const char *>> noTransportTypes = {
            { " includedTransportType includedTransportTypeIsSet excludedTransportType excludedTransportTypeIsSet", "" }
        };
        auto changed = FcbTest::olderPropertyChanges();
        // Inserting a hash replaces entries with the same key, so these version 1.3 lists win over
        // those shared by the older versions. Each edit pairs a piece of the version 3 list with
        // its replacement: the birth month and day in month give way to a single day of the year.
        changed.insert({
            { "TravelerType",
                FcbTest::editedV3Properties("TravelerType",
                    { { "monthOfBirth monthOfBirthIsSet dayOfBirthInMonth dayOfBirthInMonthIsSet",
                        "dayOfBirth dayOfBirthIsSet" } }) },
            { "LineType",
                FcbTest::editedV3Properties(
                    "LineType", { { "city cityIsSet", "city cityIsSet binaryZoneId binaryZoneIdIsSet" } }) },
            { "OpenTicketData", FcbTest::editedV3Properties("OpenTicketData", noTransportTypes) },
            { "IncludedOpenTicketType", FcbTest::editedV3Properties("IncludedOpenTicketType", noTransportTypes) },
        });
        FcbTest::addPropertyRows(metaObjects, changed, { "TrainValidityType" });
    }
    void properties()
    {
        FcbTest::compareProperties();
    }

    void enums_data()
    {
        // The order matters as much as the names, because the position is the encoded value:
        // notApplicable is 0, second is 2 and all is 7, which just fills three bits.
        const QHash<QByteArray, QString> changed = {
            { "TravelClassType", QStringLiteral("notApplicable first second tourist comfort premium business all") },
        };
        FcbTest::addEnumRows(&v13::staticMetaObject, changed, { "BoardingOrArrivalRestrictionType" });
    }
    void enums()
    {
        FcbTest::compareEnumKeys();
    }

    void isSetReadsItsOwnBit_data()
    {
        FcbTest::addOnlyIsSetColumns();
        // The generic lambda lets one call shape take a default-constructed value of a different
        // class in each row.
        const auto row = [](const char *name, auto value, int bit, const char *property) {
            FcbTest::addOnlyIsSetRow(name, value, bit, property);
        };
        // Bits are numbered from the end of the bitmap, so the last optional member is bit 0.
        // Testing members at both ends and in the middle shows a member missing from or added to
        // the numbering, since that moves all the bits above it.
        row("issuing time is bit 9", v13::IssuingData(), 9, "issuingTimeIsSet");
        row("security provider is bit 13", v13::IssuingData(), 13, "securityProviderNumIsSet");
        row("issuer name is bit 8", v13::IssuingData(), 8, "issuerNameIsSet");
        row("point of sale is bit 0", v13::IssuingData(), 0, "pointOfSaleIsSet");
        row("first name is bit 16", v13::TravelerType(), 16, "firstNameIsSet");
        row("year of birth is bit 7", v13::TravelerType(), 7, "yearOfBirthIsSet");
        row("day of birth is bit 6", v13::TravelerType(), 6, "dayOfBirthIsSet");
        row("status is bit 0", v13::TravelerType(), 0, "statusIsSet");
        // The code table takes up bit 8 without having a property to read it by, so the row checks
        // the neighbour below it: the station number has to be found at bit 7.
        row("via station code table is bit 8 (no property)", v13::ViaStationType(), 7, "stationNumIsSet");
        row("via route id is bit 0", v13::ViaStationType(), 0, "routeIdIsSet");
        row("line carrier is bit 9", v13::LineType(), 9, "carrierNumIsSet");
        row("line city is bit 1", v13::LineType(), 1, "cityIsSet");
        row("line binary zone is bit 0", v13::LineType(), 0, "binaryZoneIdIsSet");
        row("add-on owner is bit 22", v13::IncludedOpenTicketType(), 22, "productOwnerNumIsSet");
        row("add-on info is bit 1", v13::IncludedOpenTicketType(), 1, "infoTextIsSet");
        row("open reference is bit 37", v13::OpenTicketData(), 37, "referenceNumIsSet");
        row("open luggage is bit 1", v13::OpenTicketData(), 1, "luggageIsSet");
        row("open extension is bit 0", v13::OpenTicketData(), 0, "extensionIsSet");
        row("pass reference is bit 32", v13::PassData(), 32, "referenceNumIsSet");
        row("pass trips is bit 15", v13::PassData(), 15, "numberOfPossibleTripsIsSet");
    }
    void isSetReadsItsOwnBit()
    {
        FcbTest::compareOnlyIsSet();
    }

    void fields_data()
    {
        // Both columns are QVariant so that one comparing slot can handle numbers, strings, dates,
        // enums and lists. They have to exist before the shared minimal rows are added.
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<QVariant>("expected");

        FcbTest::addOlderMinimalRows<v13::UicRailTicketData>(fixture(fcbV13Minimal));

        const v13::UicRailTicketData full(fixture(fcbV13Reservation));
        // A failed check leaves the function here, before std::get can throw on a document that
        // was not decoded.
        QVERIFY(full.isValid());
        const auto &i = full.issuingDetail;
        QTest::newRow("issuing time at the top")
            << QVariant(i.issueingDateTime()) << QVariant(QDateTime(QDate(2024, 5, 11), QTime(0, 0), QTimeZone::utc()));
        QTest::newRow("issuer name after the time") << QVariant(i.issuerName) << QVariant(QStringLiteral("Bahn äöü"));
        QTest::newRow("second longitude hemisphere") << QVariant(int(i.pointOfSale.hemisphereLongitude)) << QVariant(1);
        QTest::newRow("longitude") << QVariant(i.pointOfSale.longitude) << QVariant(qint64(-123456));
        // value(0) yields a default-constructed element for an empty list, so a missing traveler
        // shows up as failing rows and not as an out-of-range access.
        const auto traveler = full.travelerDetail.traveler.value(0);
        QTest::newRow("year of birth") << QVariant(traveler.yearOfBirth) << QVariant(2155);
        QTest::newRow("day of birth at the top") << QVariant(traveler.dayOfBirth) << QVariant(370);
        QTest::newRow("ticket holder after the day") << QVariant(traveler.ticketHolder) << QVariant(true);
        QTest::newRow("passenger type") << QVariant::fromValue(traveler.passengerType)
                                        << QVariant::fromValue(v13::PassengerType::freeAddonChild);
        QTest::newRow("status") << QVariant(traveler.status.value(0).statusProviderNum) << QVariant(32000);
        const auto r = std::get<v13::ReservationData>(full.transportDocument.value(0).ticket);
        QTest::newRow("departure day at the top") << QVariant(r.departureDate) << QVariant(370);
        QTest::newRow("product id at the top") << QVariant(r.productIdNum) << QVariant(32000);
        // The text directly follows the numeric id, so it comes out right only if the id was read
        // with its full width.
        QTest::newRow("product text after the id") << QVariant(r.productIdIA5) << QVariant(QByteArray("PID"));
        QTest::newRow("departure time at the top") << QVariant(r.departureTime) << QVariant(1440);
        QTest::newRow("arrival day at the bottom") << QVariant(r.arrivalDate) << QVariant(0);
        QTest::newRow("class at the top")
            << QVariant::fromValue(r.classCode) << QVariant::fromValue(v13::TravelClassType::all);
        QTest::newRow("service level after the class") << QVariant(r.serviceLevel) << QVariant(QByteArray("A1"));
        QTest::newRow("traveler ids from 0")
            << QVariant::fromValue(r.tariffs.value(0).travelerid) << QVariant::fromValue(QList<int> { 0, 254 });
        // The second tariff shows that an omitted passenger count reads as 1 and that nothing
        // carries over from the first.
        QTest::newRow("second tariff keeps its default")
            << QVariant(r.tariffs.value(1).numberOfPassengers) << QVariant(1);
        v13::TrainLinkType link;
        link.travelDate = 2;
        link.departureTime = 1440;
        link.departureUTCOffset = -8;
        // The offset is optional, so giving it a value is not enough; its presence bit has to be
        // set too. The Bit_ constants count from the first member and the bitset from the last,
        // hence the subtraction from BitCount - 1.
        link.presence.set(link.BitCount - 1 - link.Bit_departureUTCOffset);
        // Two days after May 10 is May 12, and minute 1440 is 24 * 60, which rolls over to 00:00
        // on May 13. The offset of -8 quarter hours puts it 7200 seconds ahead of UTC.
        QTest::newRow("minute 1440 is midnight of the next day")
            << QVariant(link.departureDateTime(QDateTime(QDate(2024, 5, 10), QTime(12, 0), QTimeZone::utc())))
            << QVariant(QDateTime(QDate(2024, 5, 13), QTime(0, 0), Qt::OffsetFromUTC, 7200));
        QTest::newRow("control") << QVariant(full.controlDetail.randomDetailedValidationRequired) << QVariant(99);
    }
    void fields()
    {
        FcbTest::compareActual();
    }

    void documents_data()
    {
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<QVariant>("expected");

        const v13::UicRailTicketData ticket(fixture(fcbV13AllDocuments));
        // From here on the position in the document list equals the index of the variant
        // alternative, which std::get<k>(doc(k)) depends on.
        QVERIFY(FcbTest::hasEveryDocumentKindInOrder(ticket));
        const auto doc = [&](int k) { return ticket.transportDocument.at(k).ticket; };

        // doc returns its variant by value, so the alternative is copied out of a temporary; a
        // reference to it would dangle after this statement.
        const auto car = std::get<1>(doc(1));
        QTest::newRow("car: loading time at the top") << QVariant(car.beginLoadingTime) << QVariant(1440);
        QTest::newRow("car: number plate") << QVariant(car.numberPlate) << QVariant(QByteArray("F-AB 123"));
        QTest::newRow("car: loading deck")
            << QVariant::fromValue(car.loadingDeck) << QVariant::fromValue(v13::LoadingDeckType::lower);

        // The open ticket holds the deepest nesting: regions with routes inside routes, then
        // add-ons, then its own remaining members. The info text read near the end confirms that
        // everything before it used the right number of bits.
        const auto open = std::get<2>(doc(2));
        QTest::newRow("open: regions") << QVariant(open.validRegion.size()) << QVariant(qsizetype(5));
        const auto via = std::get<v13::ViaStationType>(open.validRegion.value(1).value);
        // Routes are themselves via stations. The second leaf can be right only if the optional
        // route id before it was consumed completely.
        QTest::newRow("via: the next leaf follows the route id")
            << QVariant(via.route.value(0).route.value(1).stationNum) << QVariant(8000004);
        QTest::newRow("via: nested alternative")
            << QVariant(via.route.value(1).alternativeRoutes.value(0).stationNum) << QVariant(8000006);
        const auto line = std::get<v13::LineType>(open.validRegion.value(3).value);
        QTest::newRow("line: city at the top") << QVariant(line.city) << QVariant(9999999);
        QTest::newRow("line: binary zone") << QVariant(line.binaryZoneId) << QVariant(QByteArray("\x01\x80"));
        const auto polygon = std::get<v13::PolygoneType>(open.validRegion.value(4).value);
        // The polygon comes right after the line in the list, so its three edges also confirm
        // where the line ended, including its binary zone.
        QTest::newRow("polygon after the line") << QVariant(polygon.edges.size()) << QVariant(qsizetype(3));
        QTest::newRow("open: valid from at the bottom") << QVariant(open.validFromDay) << QVariant(-1);
        QTest::newRow("open: valid until at the top") << QVariant(open.validUntilDay) << QVariant(370);
        QTest::newRow("open: valid until time at the top") << QVariant(open.validUntilTime) << QVariant(1440);
        QTest::newRow("open: activated days")
            << QVariant::fromValue(open.activatedDay) << QVariant::fromValue(QList<int> { 0, 370 });
        QTest::newRow("open: add-on until at the bottom")
            << QVariant(open.includedAddOns.value(0).validUntilDay) << QVariant(0);
        QTest::newRow("open: add-on class") << QVariant::fromValue(open.includedAddOns.value(0).classCode)
                                            << QVariant::fromValue(v13::TravelClassType::business);
        QTest::newRow("open: add-on extension after the info")
            << QVariant(open.includedAddOns.value(0).extension.extensionId) << QVariant(QByteArray("addon"));
        QTest::newRow("open: info") << QVariant(open.infoText) << QVariant(QStringLiteral("open"));

        const auto pass = std::get<3>(doc(3));
        QTest::newRow("pass: until at the bottom") << QVariant(pass.validUntilDay) << QVariant(0);
        // The second period is used because reaching it requires the first to have been read with
        // the right length. Its start of -1 and end of 370 lie at the two ends of their ranges.
        QTest::newRow("pass: period start at the bottom")
            << QVariant(pass.validityPeriodDetails.validityPeriod.value(1).validFromDay) << QVariant(-1);
        QTest::newRow("pass: period time at the top")
            << QVariant(pass.validityPeriodDetails.validityPeriod.value(1).validFromTime) << QVariant(1440);
        QTest::newRow("pass: period end at the top")
            << QVariant(pass.validityPeriodDetails.validityPeriod.value(1).validUntilDay) << QVariant(370);
        QTest::newRow("pass: excluded time at the top")
            << QVariant(pass.validityPeriodDetails.excludedTimeRange.value(0).untilTime) << QVariant(1440);
        // The trip count is a small number behind the validity days, so a reader expecting another
        // member between them would take its value from the wrong bits.
        QTest::newRow("pass: trips right after the validity days")
            << QVariant(pass.numberOfPossibleTrips) << QVariant(1);
        QTest::newRow("pass: excluded carriers")
            << QVariant::fromValue(pass.excludedCarrierNum) << QVariant::fromValue(QList<int> { 1 });

        const auto voucher = std::get<4>(doc(4));
        QTest::newRow("voucher: until") << QVariant(voucher.validUntilDay) << QVariant(370);
        const auto card = std::get<5>(doc(5));
        QTest::newRow("card: valid until") << QVariant(card.validUntil()) << QVariant(QDate(2025, 1, 1));
        QTest::newRow("card: day of birth") << QVariant(card.customer.dayOfBirth) << QVariant(370);
        const auto mark = std::get<6>(doc(6));
        // A start day may be -1, the day before the reference date, so these ranges have a
        // negative lower bound that the reader must add back.
        QTest::newRow("countermark: from at the bottom") << QVariant(mark.validFromDay) << QVariant(-1);
        QTest::newRow("countermark: regions") << QVariant(mark.validRegion.size()) << QVariant(qsizetype(5));
        const auto parking = std::get<7>(doc(7));
        QTest::newRow("parking: from at the bottom") << QVariant(parking.fromParkingDate) << QVariant(-1);
        QTest::newRow("parking: until at the top") << QVariant(parking.untilParkingDate) << QVariant(370);
        const auto fip = std::get<8>(doc(8));
        QTest::newRow("fip: until at the bottom") << QVariant(fip.validUntilDay) << QVariant(0);
        QTest::newRow("fip: days") << QVariant(fip.numberOfTravelDays) << QVariant(200);
        const auto passage = std::get<9>(doc(9));
        QTest::newRow("passage: until at the bottom") << QVariant(passage.validUntilDay) << QVariant(0);
        QTest::newRow("passage: from at the top") << QVariant(passage.validFromDay) << QVariant(700);
        // Alternative 11 is the last document in the fixture, so its values depend on all the
        // earlier documents having been read with the right length.
        const auto delay = std::get<11>(doc(11));
        QTest::newRow("delay: time at the top") << QVariant(delay.departureTime) << QVariant(1440);
        QTest::newRow("delay: minutes") << QVariant(delay.delay) << QVariant(999);
    }
    void documents()
    {
        FcbTest::compareActual();
    }

    void bitLayout_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("productIdNum");
        QTest::addColumn<int>("classCode");

        {
            auto w = reservation({ 35 });
            // The range 0 to 32000 needs 15 bits, which can hold up to 32767. The row shows that
            // the raw value is passed on without clamping, and the 600 after it that exactly 15
            // bits were used. The expected class is 2, as second is the default when bit 16 is
            // clear.
            w.write(0x7fff, 15).writeConstrained(600, 0, 1440);
            QTest::newRow("product id: fifteen one bits") << w.padToBytes(0).data() << 32767 << 2;
        }
        {
            auto w = reservation({ 35 });
            w.writeConstrained(32000, 0, 32000).writeConstrained(600, 0, 1440);
            QTest::newRow("product id at the top") << w.padToBytes(0).data() << 32000 << 2;
        }
        {
            auto w = reservation({ 16 });
            // With bit 16 set, the class follows the departure time as one zero bit and three
            // value bits. 111 and 000 are the two ends of the eight classes, so neither may be
            // rejected or replaced by the default.
            w.writeConstrained(600, 0, 1440).writeBit(false).write(0b111, 3);
            QTest::newRow("class: 111") << w.padToBytes(0).data() << 0 << int(v13::TravelClassType::all);
        }
        {
            auto w = reservation({ 16 });
            w.writeConstrained(600, 0, 1440).writeBit(false).write(0b000, 3);
            QTest::newRow("class: 000") << w.padToBytes(0).data() << 0 << int(v13::TravelClassType::notApplicable);
        }
    }
    void bitLayout()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, productIdNum);
        QFETCH(int, classCode);
        const v13::UicRailTicketData ticket(data);
        QVERIFY(ticket.isValid());
        const auto r = std::get<v13::ReservationData>(ticket.transportDocument.value(0).ticket);
        QCOMPARE(r.productIdNum, productIdNum);
        // The same time is written in all rows and sits between the product id and the class, so
        // it catches a wrong width in whatever precedes it.
        QCOMPARE(r.departureTime, 600);
        QCOMPARE(int(r.classCode), classCode);
    }

    void cardValidity_data()
    {
        QTest::addColumn<int>("validUntilDay");
        QTest::addColumn<bool>("hasUntilDay");
        QTest::addColumn<QDate>("validUntil");

        // The end day counts from 0 and the start day from 1, so 59 here and 60 in the test body
        // both mean March 1 in years with a 28-day February.
        QTest::newRow("with the day") << 59 << true << QDate(2022, 3, 1);
        QTest::newRow("without the day") << 0 << false << QDate(2022, 1, 1);
    }
    void cardValidity()
    {
        QFETCH(int, validUntilDay);
        QFETCH(bool, hasUntilDay);
        QFETCH(QDate, validUntil);
        // Built by hand without decoding, so each optional day needs its presence bit beside its
        // value. The end year is relative to the start: 2021 + 1 = 2022.
        v13::CustomerCardData card;
        card.validFromYear = 2021;
        card.validFromDay = 60;
        card.presence.set(card.BitCount - 1 - card.Bit_validFromDay);
        card.validUntilYear = 1;
        card.validUntilDay = validUntilDay;
        // Passing the flag as the second argument clears the bit in the row without a day, and the
        // end date then falls back to January 1.
        card.presence.set(card.BitCount - 1 - card.Bit_validUntilDay, hasUntilDay);
        QCOMPARE(card.validFrom(), QDate(2021, 3, 1));
        QCOMPARE(card.validUntil(), validUntil);
    }

    void classCode_data()
    {
        QTest::addColumn<v13::TravelClassType>("classCode");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warns");

        QTest::newRow("first") << v13::TravelClassType::first << QStringLiteral("1") << false;
        QTest::newRow("second") << v13::TravelClassType::second << QStringLiteral("2") << false;
        QTest::newRow("not applicable") << v13::TravelClassType::notApplicable << QString() << false;
        // This version has no standard or premium variants of a class, so only first and second
        // map to a digit. The remaining classes warn, apart from notApplicable.
        QTest::newRow("tourist") << v13::TravelClassType::tourist << QString() << true;
        QTest::newRow("all") << v13::TravelClassType::all << QString() << true;
    }
    void classCode()
    {
        FcbTest::compareClassCode<v13::TravelClassType>();
    }

    void malformed_data()
    {
        // Also sets up the columns used by the rows below, the data and whether it should decode
        // as valid, so it has to come first.
        FcbTest::addOlderMalformedRows(openTicketWithRegions);
        {
            auto w = openTicketWithRegions(1);
            // a line with only its binary zone: ten bits of bitmap
            w.writeBit(false).write(3, 3).writeBit(false).write(1, 10).writeOctets(QByteArray("\x05"));
            QTest::newRow("line with a binary zone") << w.padToBytes(0).data() << true;
        }
        {
            auto w = FcbTest::olderTicketWithDocument();
            // Spells out by hand what reservation() writes: four bits for the kind, 43 clear
            // presence bits and eleven bits for a time of 0 to 1440. A reservation without
            // optional members is still expected to be valid.
            w.writeBit(false).write(0, 4).writeBit(false).write(0, 43).write(1440, 11);
            w.write(0, 2);
            QTest::newRow("reservation with nothing set") << w.padToBytes(0).data() << true;
        }
    }
    void malformed()
    {
        FcbTest::compareValidity<v13::UicRailTicketData>();
    }

    void truncated_data()
    {
        // There is no expected column, because the check needs only intact data to shorten. The
        // two fixtures bring in a detailed reservation and all the document kinds.
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("reservation") << fixture(fcbV13Reservation);
        QTest::newRow("all documents") << fixture(fcbV13AllDocuments);
    }
    void truncated()
    {
        FcbTest::checkTruncated<v13::UicRailTicketData>();
    }
};

QTEST_GUILESS_MAIN(FcbV13Test)
#include "tst_fcbv13.moc"
