/*
 * Checks how version 2 rail tickets are decoded, using ready-made fixtures as well as tickets
 * written bit by bit with BitWriter. Bytes go into the v2::UicRailTicketData constructor,
 * isValid() tells whether decoding worked, and the members, date methods and properties of the
 * result are compared with known values. Much of the comparing is left to FcbTest helpers, which
 * receive the version 2 types as template arguments or through meta objects. The variant test goes
 * through Fcb::decodeUicRailTicketData instead, to check which version's type a record number
 * selects. No test relies on state left by another, since each slot builds its own tickets.
 */
#include "fcbfixtures.h"
#include "fcbfixturesv13.h"
#include "fcbfixturesv2.h"
#include "fcbtestsupport.h"
#include "shared/bitwriter.h"

#include "uper/fcb/fcbutil.h"
#include "uper/fcb/uicrailticketdata.h"
#include "uper/fcb/v2/berthdetaildata.h"
#include "uper/fcb/v2/carcarriagereservationdata.h"
#include "uper/fcb/v2/cardreferencetype.h"
#include "uper/fcb/v2/compartmentdetailstype.h"
#include "uper/fcb/v2/controldata.h"
#include "uper/fcb/v2/countermarkdata.h"
#include "uper/fcb/v2/customercarddata.h"
#include "uper/fcb/v2/customerstatustype.h"
#include "uper/fcb/v2/delayconfirmation.h"
#include "uper/fcb/v2/deltacoordinate.h"
#include "uper/fcb/v2/documentdata.h"
#include "uper/fcb/v2/extensiondata.h"
#include "uper/fcb/v2/fcbv2.h"
#include "uper/fcb/v2/fipticketdata.h"
#include "uper/fcb/v2/geocoordinatetype.h"
#include "uper/fcb/v2/includedopentickettype.h"
#include "uper/fcb/v2/issuingdata.h"
#include "uper/fcb/v2/linetype.h"
#include "uper/fcb/v2/luggagerestrictiontype.h"
#include "uper/fcb/v2/openticketdata.h"
#include "uper/fcb/v2/parkinggrounddata.h"
#include "uper/fcb/v2/passdata.h"
#include "uper/fcb/v2/placestype.h"
#include "uper/fcb/v2/polygonetype.h"
#include "uper/fcb/v2/regionalvaliditytype.h"
#include "uper/fcb/v2/registeredluggagetype.h"
#include "uper/fcb/v2/reservationdata.h"
#include "uper/fcb/v2/returnroutedescriptiontype.h"
#include "uper/fcb/v2/routesectiontype.h"
#include "uper/fcb/v2/seriesdetailtype.h"
#include "uper/fcb/v2/stationpassagedata.h"
#include "uper/fcb/v2/tarifftype.h"
#include "uper/fcb/v2/ticketlinktype.h"
#include "uper/fcb/v2/timerangetype.h"
#include "uper/fcb/v2/tokentype.h"
#include "uper/fcb/v2/trainlinktype.h"
#include "uper/fcb/v2/travelerdata.h"
#include "uper/fcb/v2/travelertype.h"
#include "uper/fcb/v2/uicrailticketdata.h"
#include "uper/fcb/v2/validityperioddetailtype.h"
#include "uper/fcb/v2/validityperiodtype.h"
#include "uper/fcb/v2/vatdetailtype.h"
#include "uper/fcb/v2/viastationtype.h"
#include "uper/fcb/v2/voucherdata.h"
#include "uper/fcb/v2/zonetype.h"

#include <QTest>
#include <QTimeZone>

using namespace Tavimo;
using namespace Tavimo::Fcb;
using FcbTest::fixture;
using TestSupport::BitWriter;

// an open ticket with no members set but a region list of @p count elements, which the caller writes
static BitWriter openTicketWithRegions(int count)
{
    // The result ends where the first region should begin, so a caller has to append count regions
    // itself before padding the data to whole bytes.
    return FcbTest::openTicketWithRegions(FcbTest::olderTicketWithDocument(), 40, 23, count);
}

// Qt Test pairs each slot with the one of the same name ending in _data: the _data slot fills a
// table, then the test slot runs once per row. passBitmap has no such partner and runs once.
// Renaming one half of a pair breaks the link, so rename both together.
class FcbV2Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void properties_data()
    {
// Each use expands to one key and value pair with its trailing comma, so the class list becomes
// the initializer of the hash. The key is the bare class name without the v2 namespace.
#define V2_META_OBJECT(Class) { QByteArrayLiteral(#Class), &v2::Class::staticMetaObject },
        const QHash<QByteArray, const QMetaObject *> metaObjects = { FCB_TEST_COMMON_CLASSES(V2_META_OBJECT) };
#undef V2_META_OBJECT
        FcbTest::addPropertyRows(metaObjects, FcbTest::olderPropertyChanges(), { "TrainValidityType" });
    }
    void properties()
    {
        FcbTest::compareProperties();
    }

    // The namespace's own meta object is passed here rather than one per class, because the enums
    // are registered on the namespace v2.
    void enums_data()
    {
        FcbTest::addEnumRows(&v2::staticMetaObject, {}, { "BoardingOrArrivalRestrictionType" });
    }
    void enums()
    {
        FcbTest::compareEnumKeys();
    }

    // Bits are numbered from the end of the presence bitmap: the first optional member has the
    // highest number and the last has bit 0. A wrong number in the decoder would report a
    // neighbour's presence, so each row names one member and the bit it must react to.
    void isSetReadsItsOwnBit_data()
    {
        FcbTest::addOnlyIsSetColumns();
        // The value parameter is auto because the rows pass objects of different classes, which a
        // single ordinary lambda parameter could not accept.
        const auto row = [](const char *name, auto value, int bit, const char *property) {
            FcbTest::addOnlyIsSetRow(name, value, bit, property);
        };
        row("issuing time is bit 9", v2::IssuingData(), 9, "issuingTimeIsSet");
        row("security provider is bit 13", v2::IssuingData(), 13, "securityProviderNumIsSet");
        row("issuer name is bit 8", v2::IssuingData(), 8, "issuerNameIsSet");
        row("pass reference is bit 32", v2::PassData(), 32, "referenceNumIsSet");
        row("pass validity days is bit 16", v2::PassData(), 16, "numberOfValidityDaysIsSet");
        row("pass trips is bit 15", v2::PassData(), 15, "numberOfPossibleTripsIsSet");
        row("via route id is bit 0", v2::ViaStationType(), 0, "routeIdIsSet");
        // A mandatory member is always sent and so takes no place in the bitmap. Counting the
        // number plate as optional would move the members on one side of it by one bit, which the
        // trailer plate would show.
        row("car number plate has no bit: trailer is bit 15", v2::CarCarriageReservationData(), 15,
            "trailerPlateIsSet");
    }
    void isSetReadsItsOwnBit()
    {
        FcbTest::compareOnlyIsSet();
    }

    // The ticket is decoded here, once, and each row stores a value already read from it beside
    // the expected one. The test slot then only has to compare two QVariants, whatever their type.
    void fields_data()
    {
        // The columns have to be declared before any row is added, including the rows that the
        // shared helper adds below.
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<QVariant>("expected");

        FcbTest::addOlderMinimalRows<v2::UicRailTicketData>(fixture(fcbV2Minimal));

        const v2::UicRailTicketData full(fixture(fcbV2Reservation));
        // A failed QVERIFY returns from the slot, so no rows are built from a ticket that did not
        // decode.
        QVERIFY(full.isValid());
        const auto &i = full.issuingDetail;
        QTest::newRow("issuer") << QVariant(i.issuerNum) << QVariant(32000);
        QTest::newRow("issuing time set") << QVariant(i.issuingTimeIsSet()) << QVariant(true);
        QTest::newRow("issuing time in UTC") << QVariant(
            i.issueingDateTime()) << QVariant(QDateTime(QDate(2024, 5, 10), QTime(23, 59), QTimeZone::utc()));
        // The name is read from the bits behind the issuing time, so a time that is skipped or
        // read with the wrong width garbles it.
        QTest::newRow("issuer name after the time") << QVariant(i.issuerName) << QVariant(QStringLiteral("Bahn äöü"));
        QTest::newRow("currency") << QVariant(i.currency) << QVariant(QByteArray("CHF"));
        QTest::newRow("second longitude hemisphere") << QVariant(int(i.pointOfSale.hemisphereLongitude)) << QVariant(1);
        QTest::newRow("second latitude hemisphere") << QVariant(int(i.pointOfSale.hemisphereLatitude)) << QVariant(1);
        QTest::newRow("latitude") << QVariant(i.pointOfSale.latitude) << QVariant(qint64(654321));
        // value() gives a default-constructed element when the list is too short, so a missing
        // traveler shows up as a failed comparison in the rows below instead of stopping the
        // program.
        const auto traveler = full.travelerDetail.traveler.value(0);
        QTest::newRow("month of birth") << QVariant(traveler.monthOfBirth) << QVariant(12);
        QTest::newRow("day of birth") << QVariant(traveler.dayOfBirthInMonth) << QVariant(31);
        // Taking the second status also checks that the first was read to its exact end, since
        // list elements follow one another without separators.
        QTest::newRow("status") << QVariant(traveler.status.value(1).customerStatusDescr)
                                << QVariant(QByteArray("gold"));
        const auto r = std::get<v2::ReservationData>(full.transportDocument.value(0).ticket);
        // A constrained integer is sent as its distance from the lower bound, in just enough bits
        // for the range. Values at either end, such as 370 and -1 for days or 1439 for minutes
        // (23:59), therefore reveal a wrong bound or width that a middle value could hide.
        QTest::newRow("departure day at the top") << QVariant(r.departureDate) << QVariant(370);
        QTest::newRow("product id at the top") << QVariant(r.productIdNum) << QVariant(65535);
        QTest::newRow("departure time at the top") << QVariant(r.departureTime) << QVariant(1439);
        QTest::newRow("arrival day at the bottom") << QVariant(r.arrivalDate) << QVariant(-1);
        // Enums and lists go through fromValue, since QVariant has no plain constructor for them.
        QTest::newRow("class") << QVariant::fromValue(r.classCode)
                               << QVariant::fromValue(v2::TravelClassType::standardSecond);
        QTest::newRow("tariffs") << QVariant(r.tariffs.size()) << QVariant(qsizetype(2));
        QTest::newRow("traveler ids") << QVariant::fromValue(r.tariffs.value(0).travelerid)
                                      << QVariant::fromValue(QList<int> { 1, 254 });
        QTest::newRow("luggage") << QVariant(r.luggage.registeredLuggage.value(0).maxSize) << QVariant(300);
        QTest::newRow("control") << QVariant(full.controlDetail.includedTickets.value(0).productOwnerNum)
                                 << QVariant(1085);
        QTest::newRow("extensions") << QVariant(full.extension.value(1).extensionData) << QVariant(QByteArray("22"));
    }
    void fields()
    {
        FcbTest::compareActual();
    }

    // Covers the document kinds one after another from a single ticket that holds them all. Kind
    // 0, the reservation, is left out here because the rows of fields_data already read one in
    // detail.
    void documents_data()
    {
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<QVariant>("expected");

        const v2::UicRailTicketData ticket(fixture(fcbV2AllDocuments));
        // This check is what permits std::get<k>(doc(k)) below: document k must hold alternative k
        // of the variant. With another order, std::get would throw std::bad_variant_access.
        QVERIFY(FcbTest::hasEveryDocumentKindInOrder(ticket));
        // The ticket is returned by value, so the std::get calls work on a temporary. Their
        // results are stored with auto, as copies, and not as references that would dangle.
        const auto doc = [&](int k) { return ticket.transportDocument.at(k).ticket; };
        // Days in the documents are relative numbers, so the date methods below need the issuing
        // moment to turn them into real dates.
        const auto issued = ticket.issuingDetail.issueingDateTime();

        const auto car = std::get<1>(doc(1));
        QTest::newRow("car: loading time") << QVariant(car.beginLoadingTime) << QVariant(1439);
        QTest::newRow("car: brand at the bottom") << QVariant(car.serviceBrand) << QVariant(1);
        QTest::newRow("car: mandatory number plate") << QVariant(car.numberPlate) << QVariant(QByteArray("F-AB 123"));
        QTest::newRow("car: boat at the top") << QVariant(car.boatCategory) << QVariant(6);
        QTest::newRow("car: roof rack") << QVariant::fromValue(car.roofRackType)
                                        << QVariant::fromValue(v2::RoofRackType::otherRack);
        QTest::newRow("car: tariff") << QVariant(car.tariff.tariffDesc) << QVariant(QStringLiteral("Auto"));

        // The five regions use five different alternatives in the order train link, via station,
        // zone, line and polygon. Each std::get by type below depends on that order.
        const auto open = std::get<2>(doc(2));
        QTest::newRow("open: regions") << QVariant(open.validRegion.size()) << QVariant(qsizetype(5));
        const auto link = std::get<v2::TrainLinkType>(open.validRegion.value(0).value);
        // The last argument is the offset east of UTC in seconds, so 7200 means 10:00 at UTC+2.
        QTest::newRow("link: departure") << QVariant(link.departureDateTime(issued))
                                         << QVariant(QDateTime(QDate(2024, 5, 9), QTime(10, 0), Qt::OffsetFromUTC, 7200));
        const auto via = std::get<v2::ViaStationType>(open.validRegion.value(1).value);
        QTest::newRow("via: route") << QVariant(via.route.size()) << QVariant(qsizetype(2));
        QTest::newRow("via: route id of a leaf")
            << QVariant(via.route.value(0).route.value(0).routeId) << QVariant(qint64(6));
        // The route id is the last optional member of a via station. If it were not consumed, or
        // read with a wrong length, the next leaf would start at the wrong bit and its station
        // number would differ.
        QTest::newRow("via: the next leaf follows the route id")
            << QVariant(via.route.value(0).route.value(1).stationNum) << QVariant(8000004);
        QTest::newRow("via: nested alternative")
            << QVariant(via.route.value(1).alternativeRoutes.value(0).stationNum) << QVariant(8000006);
        const auto zone = std::get<v2::ZoneType>(open.validRegion.value(2).value);
        // The length is given explicitly because the data contains a zero byte. Without it the
        // expected value would end after the first byte.
        QTest::newRow("zone: binary id") << QVariant(zone.binaryZoneId) << QVariant(QByteArray("\xff\x00", 2));
        const auto line = std::get<v2::LineType>(open.validRegion.value(3).value);
        // 12345678901 is above 4294967295, so this row fails if the number passes through a 32-bit
        // integer on its way.
        QTest::newRow("line: unconstrained city") << QVariant(line.city) << QVariant(qint64(12345678901));
        const auto polygon = std::get<v2::PolygoneType>(open.validRegion.value(4).value);
        QTest::newRow("polygon: edges") << QVariant(polygon.edges.value(2).longitude) << QVariant(qint64(2000));
        QTest::newRow("open: return link day")
            << QVariant(std::get<0>(open.returnDescription.validReturnRegion.value(0).value).travelDate)
            << QVariant(370);
        QTest::newRow("open: valid from at the bottom") << QVariant(open.validFromDay) << QVariant(-1);
        QTest::newRow("open: valid until at the top") << QVariant(open.validUntilDay) << QVariant(370);
        QTest::newRow("open: activated days")
            << QVariant::fromValue(open.activatedDay) << QVariant::fromValue(QList<int> { 0, 370 });
        QTest::newRow("open: add-on until at the bottom")
            << QVariant(open.includedAddOns.value(0).validUntilDay) << QVariant(-1);
        QTest::newRow("open: add-on class") << QVariant::fromValue(open.includedAddOns.value(0).classCode)
                                            << QVariant::fromValue(v2::TravelClassType::premiumFirst);
        QTest::newRow("open: add-on transport")
            << QVariant::fromValue(open.includedAddOns.value(0).includedTransportType)
            << QVariant::fromValue(QList<int> { 31 });
        QTest::newRow("open: transport types")
            << QVariant::fromValue(open.excludedTransportType) << QVariant::fromValue(QList<int> { 31 });
        QTest::newRow("open: info after the transport types")
            << QVariant(open.infoText) << QVariant(QStringLiteral("open"));
        // Day -1 relative to 10 May 2024 is 9 May, and validity starts at midnight, here at UTC+1.
        QTest::newRow("open: valid from")
            << QVariant(open.validFrom(issued))
            << QVariant(QDateTime(QDate(2024, 5, 10).addDays(-1), QTime(0, 0), Qt::OffsetFromUTC, 3600));

        const auto pass = std::get<3>(doc(3));
        QTest::newRow("pass: until at the bottom") << QVariant(pass.validUntilDay) << QVariant(-1);
        QTest::newRow("pass: period start at the bottom")
            << QVariant(pass.validityPeriodDetails.validityPeriod.value(1).validFromDay) << QVariant(-1);
        QTest::newRow("pass: period end at the top")
            << QVariant(pass.validityPeriodDetails.validityPeriod.value(1).validUntilDay) << QVariant(370);
        QTest::newRow("pass: period offset")
            << QVariant(pass.validityPeriodDetails.validityPeriod.value(1).validUntilUTCOffset) << QVariant(-60);
        QTest::newRow("pass: validity days") << QVariant(pass.numberOfValidityDays) << QVariant(370);
        // The two members have neighbouring bits, 16 and 15, and their values are adjacent in the
        // data. Reading 370 with the wrong number of bits would spoil the 1 that follows.
        QTest::newRow("pass: trips right after the validity days")
            << QVariant(pass.numberOfPossibleTrips) << QVariant(1);
        QTest::newRow("pass: countries") << QVariant::fromValue(pass.countries)
                                         << QVariant::fromValue(QList<int> { 80, 250 });
        // A negative price checks that an unconstrained integer is read with its sign.
        QTest::newRow("pass: price") << QVariant(pass.price) << QVariant(qint64(-5));
        // validUntilDay is -1, yet the expected end is 700 - 1 = 699 days after issue, so the day
        // is not counted from the issuing date alone. That gives 9 April 2026, and the last second
        // of that day is expected because the final day counts in full.
        QTest::newRow("pass: valid until")
            << QVariant(pass.validUntil(issued))
            << QVariant(QDateTime(QDate(2024, 5, 10).addDays(700 - 1), QTime(23, 59, 59), Qt::OffsetFromUTC, -3600));

        const auto voucher = std::get<4>(doc(4));
        QTest::newRow("voucher: until") << QVariant(voucher.validUntilDay) << QVariant(370);
        const auto card = std::get<5>(doc(5));
        QTest::newRow("card: valid until") << QVariant(card.validUntil()) << QVariant(QDate(2025, 1, 1));
        QTest::newRow("card: birth month") << QVariant(card.customer.monthOfBirth) << QVariant(12);
        const auto mark = std::get<6>(doc(6));
        QTest::newRow("countermark: from at the bottom") << QVariant(mark.validFromDay) << QVariant(-1);
        QTest::newRow("countermark: until at the top") << QVariant(mark.validUntilDay) << QVariant(370);
        QTest::newRow("countermark: regions") << QVariant(mark.validRegion.size()) << QVariant(qsizetype(5));
        const auto parking = std::get<7>(doc(7));
        QTest::newRow("parking: from at the bottom") << QVariant(parking.fromParkingDate) << QVariant(-1);
        QTest::newRow("parking: until at the top") << QVariant(parking.untilParkingDate) << QVariant(370);
        QTest::newRow("parking: price") << QVariant(parking.price) << QVariant(qint64(700));
        const auto fip = std::get<8>(doc(8));
        QTest::newRow("fip: from at the bottom") << QVariant(fip.validFromDay) << QVariant(-1);
        QTest::newRow("fip: until at the bottom") << QVariant(fip.validUntilDay) << QVariant(-1);
        QTest::newRow("fip: activated") << QVariant::fromValue(fip.activatedDay)
                                        << QVariant::fromValue(QList<int> { 370 });
        const auto passage = std::get<9>(doc(9));
        QTest::newRow("passage: until at the bottom") << QVariant(passage.validUntilDay) << QVariant(-1);
        QTest::newRow("passage: days") << QVariant(passage.numberOfDaysValid) << QVariant(qint64(3));
        const auto extension = std::get<10>(doc(10));
        QTest::newRow("extension document") << QVariant(extension.extensionData) << QVariant(QByteArray("\xde\xad"));
        const auto delay = std::get<11>(doc(11));
        QTest::newRow("delay: time") << QVariant(delay.departureTime) << QVariant(1439);
        QTest::newRow("delay: kind") << QVariant::fromValue(delay.confirmationType)
                                     << QVariant::fromValue(v2::ConfirmationType::trainLinkedTicketDelay);
        QTest::newRow("delay: link") << QVariant::fromValue(delay.affectedTickets.value(0).ticketType)
                                     << QVariant::fromValue(v2::TicketType::carCarriageReservation);
        // Reading the property must yield the selected document type itself, not the std::variant
        // around it. The type ids are compared because that is the point here, not the content.
        QTest::newRow("choice property") << QVariant(
            FcbTest::readProperty(QVariant::fromValue(ticket.transportDocument.at(11)), "ticket").metaType().id())
                                         << QVariant(QMetaType::fromType<v2::DelayConfirmation>().id());
    }
    void documents()
    {
        FcbTest::compareActual();
    }

    // These tickets are written by hand so that the position of each issuing value is visible in
    // the test. Both leave out every optional part of the ticket itself, the four zero bits at the
    // start.
    void bitLayout_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("expected");
        {
            BitWriter w;
            w.writeBit(false).write(0, 4);
            // The 14 digits run from bit 13 on the left to bit 0 on the right, so the two ones are
            // bit 9 and bit 8, the same numbers that isSetReadsItsOwnBit_data uses.
            w.writeBit(false).write(0b00001'1000'00000, 14); // issuingTime and issuerName
            // Each value is stored as its distance from the minimum: year 2020 becomes 4 in 8
            // bits, day 32 becomes 31 in 9 bits and minute 90 stays 90 in 11 bits. Day 32 of the
            // year is 1 February and minute 90 is 01:30, which gives the date and time expected
            // below.
            w.writeConstrained(2020, 2016, 2269).writeConstrained(32, 1, 366).writeConstrained(90, 0, 1439);
            // A string is its length followed by its characters, here a length of one and then the
            // letter.
            w.write(1, 8).write('X', 8);
            w.write(0, 3);
            QTest::newRow("issuing time follows the day")
                << w.padToBytes(0).data() << QByteArray("issueingDateTime")
                << QVariant(QDateTime(QDate(2020, 2, 1), QTime(1, 30), QTimeZone::utc()));
            QTest::newRow("issuer name follows the time")
                << w.data() << QByteArray("issuerName") << QVariant(QStringLiteral("X"));
        }
        {
            BitWriter w;
            w.writeBit(false).write(0, 4);
            w.writeBit(false).write(0b00000'1000'00000, 14); // only issuerName
            // With bit 9 clear, the 11 bits of the time are absent and the name starts directly
            // after the day. A decoder that read a time anyway would take those bits from the
            // name.
            w.writeConstrained(2020, 2016, 2269).writeConstrained(32, 1, 366);
            w.write(1, 8).write('Y', 8);
            w.write(0, 3);
            QTest::newRow("no time: the name follows the day")
                << w.padToBytes(0).data() << QByteArray("issuerName") << QVariant(QStringLiteral("Y"));
            // Qt replaces an invalid time beside a valid date with midnight, and no time zone is
            // given, so the expected value is the start of 1 February in local time. The row with
            // an issuing time expects UTC instead.
            QTest::newRow("no time: date only")
                << w.data() << QByteArray("issueingDateTime") << QVariant(QDateTime(QDate(2020, 2, 1), QTime()));
        }
    }
    void bitLayout()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, expected);
        const v2::UicRailTicketData ticket(data);
        QVERIFY(ticket.isValid());
        // Reading by property name lets one test body serve both date and string rows. Validity is
        // checked first, so a failed decode is not mistaken for a wrong value.
        QCOMPARE(FcbTest::readProperty(QVariant::fromValue(ticket.issuingDetail), property.constData()), expected);
    }

    // Checks that two members far apart in a 33-bit bitmap are found, with everything between them
    // absent.
    void passBitmap()
    {
        // only referenceNum (bit 32) and numberOfPossibleTrips (bit 15)
        auto w = FcbTest::olderTicketWithDocument();
        // The choice of document has 12 alternatives, so the index takes 4 bits, and 3 selects the
        // pass. The false bit in front says that the index is one of these known alternatives.
        w.writeBit(false).writeConstrained(3, 0, 11);
        w.writeBit(false);
        // The highest bit is written first, so the loop has to count down. Counting up would mark
        // bits 0 and 17 instead of 32 and 15.
        for (int bit = 32; bit >= 0; --bit) {
            w.writeBit(bit == 32 || bit == 15);
        }
        // The values follow in the order of their bits, the reference before the trips. The trips
        // are at the top of their range: 250 is stored as 249 and fills all but a few of the
        // values that 8 bits can hold.
        w.writeUnconstrained(77).writeConstrained(250, 1, 250);
        const v2::UicRailTicketData ticket(w.padToBytes(0).data());
        QVERIFY(ticket.isValid());
        const auto pass = std::get<v2::PassData>(ticket.transportDocument.value(0).ticket);
        QCOMPARE(pass.referenceNum, 77);
        QCOMPARE(pass.numberOfPossibleTrips, 250);
        // Validity days is bit 16, right beside the trips at bit 15, so an error of one position
        // would show here.
        QVERIFY(!pass.numberOfValidityDaysIsSet());
    }

    // In the rows that decode, the expected index is the record version minus one: version 1 gives
    // 0, version 2 gives 1 and version 3 gives 2. The alternatives of the result therefore have to
    // stay in version order.
    void variant_data()
    {
        QTest::addColumn<int>("recordVersion");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("index");

        QTest::newRow("version 2 record") << 2 << fixture(fcbV2AllDocuments) << 1;
        QTest::newRow("version 3 record") << 3 << fixture(fcbAllDocuments) << 2;
        QTest::newRow("version 1 record") << 1 << fixture(fcbV13AllDocuments) << 0;
        QTest::newRow("nothing decodes") << 2 << QByteArray() << -1;
    }
    void variant()
    {
        QFETCH(int, recordVersion);
        QFETCH(QByteArray, data);
        QFETCH(int, index);
        const auto ticket = Fcb::decodeUicRailTicketData(recordVersion, data);
        // An empty result has no index, so it is mapped to -1 before comparing. The check also
        // keeps the dereference away from an empty result.
        QCOMPARE(ticket ? int(ticket->index()) : -1, index);
    }

    // An empty text has two meanings here. "Not applicable" is a proper answer and stays silent,
    // while a class that cannot be expressed as 1 or 2 must also give a warning.
    void classCode_data()
    {
        QTest::addColumn<v2::TravelClassType>("classCode");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("warns");

        QTest::newRow("first") << v2::TravelClassType::first << QStringLiteral("1") << false;
        QTest::newRow("standard first") << v2::TravelClassType::standardFirst << QStringLiteral("1") << false;
        QTest::newRow("second") << v2::TravelClassType::second << QStringLiteral("2") << false;
        QTest::newRow("standard second") << v2::TravelClassType::standardSecond << QStringLiteral("2") << false;
        QTest::newRow("not applicable") << v2::TravelClassType::notApplicable << QString() << false;
        QTest::newRow("premium first") << v2::TravelClassType::premiumFirst << QString() << true;
        // The cast makes a value that matches no enumerator, to check that such input ends in the
        // warning case and not in some class.
        QTest::newRow("outside the keys") << v2::TravelClassType(-1) << QString() << true;
    }
    void classCode()
    {
        FcbTest::compareClassCode<v2::TravelClassType>();
    }

    void malformed_data()
    {
        // The function itself is handed over, so the shared rows can start from version 2 tickets
        // with as many regions as they need.
        FcbTest::addOlderMalformedRows(openTicketWithRegions);
        {
            // The count is 1, so exactly one region has to follow.
            auto w = openTicketWithRegions(1);
            // a via station with nothing set but its border flag: nine bits of bitmap
            w.writeBit(false).write(1, 3).writeBit(false).write(0, 9).writeBit(true);
            // Region alternative 1 is the via station, written in 3 bits because there are five
            // kinds. The width of the bitmap matters: a decoder expecting ten bits would take the
            // border flag for a presence bit and then lack the flag itself.
            QTest::newRow("via station") << w.padToBytes(0).data() << true;
        }
    }
    void malformed()
    {
        FcbTest::compareValidity<v2::UicRailTicketData>();
    }

    // One ticket goes deep into a single reservation and the other spans the whole range of
    // document kinds, so together they offer many different places where the data can stop.
    void truncated_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("reservation") << fixture(fcbV2Reservation);
        QTest::newRow("all documents") << fixture(fcbV2AllDocuments);
    }
    void truncated()
    {
        FcbTest::checkTruncated<v2::UicRailTicketData>();
    }
};

// The tests need an event-capable application object but no windows, so the main function without
// a GUI is enough. The .moc include has to come after the class, because a Q_OBJECT class defined
// in a .cpp file gets its generated code through it.
QTEST_GUILESS_MAIN(FcbV2Test)
#include "tst_fcbv2.moc"
