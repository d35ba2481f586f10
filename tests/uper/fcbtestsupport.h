/*
 * Builds unaligned PER tickets bit by bit, and fills and checks Qt Test tables, so that the suites
 * of three versions can share rows and test bodies. The version 3 property and enumeration lists
 * are the baseline: a suite states its differences as edits or changed texts, and the row helpers
 * turn both into expected texts, which are compared with text read back from the meta-objects. Row
 * helpers run in a data function, compare helpers in its test function, and the two meet through
 * column names and types. A failed QVERIFY or QCOMPARE returns from the helper, not from its
 * caller.
 */
#pragma once

// Test code shared by the tests of the three FCB versions.

#include "shared/bitwriter.h"

#include "uper/fcb/fcbutil.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include <utility>

/** Calls X(Class) for every class that all three versions have. */
#define FCB_TEST_COMMON_CLASSES(X)                                                                                     \
    X(UicRailTicketData)                                                                                               \
    X(IssuingData)                                                                                                     \
    X(GeoCoordinateType)                                                                                               \
    X(DeltaCoordinate)                                                                                                 \
    X(ExtensionData)                                                                                                   \
    X(TravelerData)                                                                                                    \
    X(TravelerType)                                                                                                    \
    X(CustomerStatusType)                                                                                              \
    X(ControlData)                                                                                                     \
    X(CardReferenceType)                                                                                               \
    X(TicketLinkType)                                                                                                  \
    X(DocumentData)                                                                                                    \
    X(TokenType)                                                                                                       \
    X(ReservationData)                                                                                                 \
    X(CarCarriageReservationData)                                                                                      \
    X(PlacesType)                                                                                                      \
    X(CompartmentDetailsType)                                                                                          \
    X(BerthDetailData)                                                                                                 \
    X(TariffType)                                                                                                      \
    X(RouteSectionType)                                                                                                \
    X(SeriesDetailType)                                                                                                \
    X(VatDetailType)                                                                                                   \
    X(LuggageRestrictionType)                                                                                          \
    X(RegisteredLuggageType)                                                                                           \
    X(OpenTicketData)                                                                                                  \
    X(IncludedOpenTicketType)                                                                                          \
    X(TrainLinkType)                                                                                                   \
    X(ViaStationType)                                                                                                  \
    X(ZoneType)                                                                                                        \
    X(LineType)                                                                                                        \
    X(PolygoneType)                                                                                                    \
    X(ReturnRouteDescriptionType)                                                                                      \
    X(PassData)                                                                                                        \
    X(ValidityPeriodDetailType)                                                                                        \
    X(ValidityPeriodType)                                                                                              \
    X(TimeRangeType)                                                                                                   \
    X(VoucherData)                                                                                                     \
    X(CustomerCardData)                                                                                                \
    X(CountermarkData)                                                                                                 \
    X(ParkingGroundData)                                                                                               \
    X(FIPTicketData)                                                                                                   \
    X(StationPassageData)                                                                                              \
    X(DelayConfirmation)                                                                                               \
    X(RegionalValidityType)

namespace FcbTest {

// The array is taken by reference so that its length N is deduced from the declaration; a pointer
// would lose it. A table of 5 bytes gives a QByteArray of 5 bytes.
template<std::size_t N>
QByteArray fixture(const unsigned char (&data)[N])
{
    // Passing N keeps zero bytes, which these encodings are full of: without a size the
    // constructor would stop at the first one. The bytes are copied, so the result doesn't depend
    // on the array's lifetime.
    return QByteArray(reinterpret_cast<const char *>(data), N);
}

/** The mandatory part of an issuing data block of versions 2 and 1.3: 2016, day 1, no time. */
inline void writeOlderIssuing(TestSupport::BitWriter &w)
{
    // The extension bit comes first, then 14 presence bits, all zero: the twelve members that have
    // an IsSet property in these versions, issuingTime among them, plus currency and
    // currencyFract. With no bit set, the year follows directly and none of those members takes up
    // space.
    w.writeBit(false).write(0, 14);
    // A constrained number is written as its offset from the lower bound, in the fewest bits that
    // hold the range. 2016 to 2269 are 254 values, so the year takes 8 bits and 2016 becomes 0; 1
    // to 366 takes 9 bits and day 1 becomes 0. The bounds are part of the encoding: changing one
    // shifts the value or the width that the decoder sees.
    w.writeConstrained(2016, 2016, 2269).writeConstrained(1, 1, 366);
    // The flags specimen, securePaperTicket and activated have no presence bit, so they are in the
    // stream in any case, one bit each, here false. With them the block is 1 + 14 + 8 + 9 + 3 = 35
    // bits long.
    w.write(0, 3);
}

/** A ticket of version 2 or 1.3 whose single document starts where the caller continues
 *  writing: with its extension bit and index. */
inline TestSupport::BitWriter olderTicketWithDocument()
{
    TestSupport::BitWriter w;
    // After the extension bit come four presence bits in member order: travelerDetail,
    // transportDocument, controlDetail, extension. 0b0100 sets the second, so a document list has
    // to follow the issuing data, which is mandatory and has no bit.
    w.writeBit(false).write(0b0100, 4);
    writeOlderIssuing(w);
    // Such a small count takes one byte, so the document starts at bit 48, counted from 0, after 1
    // + 4 + 35 + 8 bits. The count has to match what the caller goes on to write, which is the
    // rest of one document.
    w.writeLength(1);
    w.writeBit(false).writeBit(false); // no extension, no token
    // Returned by value: two calls give two independent writers, and a test can extend one without
    // touching the ticket of another.
    return w;
}

/** A property of a gadget held in @p gadget, read through its meta-object as scripts do. */
inline QVariant readProperty(const QVariant &gadget, const char *name)
{
    // The meta-object is taken from the type stored in the variant, so one function serves all
    // classes. The variant must hold a gadget, since other value types have no meta-object to look
    // a name up in.
    const auto mo = gadget.metaType().metaObject();
    // The name has to be spelled as the class declares it, because indexOfProperty() gives -1 for
    // a name it doesn't know. constData() is the address of the gadget inside the variant, which
    // readOnGadget() needs in place of a QObject.
    return mo->property(mo->indexOfProperty(name)).readOnGadget(gadget.constData());
}

/** The property names of every version 3 class, in declaration order. */
inline const QList<std::pair<QByteArray, QString>> &v3PropertyNames()
{
    // The list is built once, on the first call. Names are separated by exactly one space, as
    // propertyNames() joins them, so where a text is split over several literals that space has to
    // stand at the join. Spellings such as issueingDateTime and travelerid are part of the
    // comparison and must follow the classes. TrainValidityType has an entry although
    // FCB_TEST_COMMON_CLASSES leaves it out, so a version without that class has to name it in the
    // absent list of addPropertyRows().
    static const QList<std::pair<QByteArray, QString>> names = {
        { "UicRailTicketData",
            QStringLiteral("issuingDetail travelerDetail travelerDetailIsSet transportDocument transportDocumentIsSet "
                           "controlDetail controlDetailIsSet extension extensionIsSet") },
        { "IssuingData",
            QStringLiteral(
                "securityProviderNum securityProviderNumIsSet securityProviderIA5 securityProviderIA5IsSet "
                "issuerNum issuerNumIsSet issuerIA5 issuerIA5IsSet issuingYear issuingDay issuingTime issuerName "
                "issuerNameIsSet specimen securePaperTicket activated currency currencyFract issuerPNR "
                "issuerPNRIsSet extension extensionIsSet issuedOnTrainNum issuedOnTrainNumIsSet issuedOnTrainIA5 "
                "issuedOnTrainIA5IsSet issuedOnLine issuedOnLineIsSet pointOfSale pointOfSaleIsSet "
                "issueingDateTime") },
        { "GeoCoordinateType",
            QStringLiteral(
                "geoUnit coordinateSystem hemisphereLongitude hemisphereLatitude longitude latitude accuracy "
                "accuracyIsSet") },
        { "DeltaCoordinate", QStringLiteral("longitude latitude") },
        { "ExtensionData", QStringLiteral("extensionId extensionData") },
        { "TravelerData",
            QStringLiteral(
                "traveler travelerIsSet preferredLanguage preferredLanguageIsSet groupName groupNameIsSet") },
        { "TravelerType",
            QStringLiteral(
                "firstName firstNameIsSet secondName secondNameIsSet lastName lastNameIsSet idCard idCardIsSet "
                "passportId passportIdIsSet title titleIsSet gender genderIsSet customerIdIA5 customerIdIA5IsSet "
                "customerIdNum customerIdNumIsSet yearOfBirth yearOfBirthIsSet monthOfBirth monthOfBirthIsSet "
                "dayOfBirthInMonth dayOfBirthInMonthIsSet ticketHolder passengerType passengerTypeIsSet "
                "passengerWithReducedMobility passengerWithReducedMobilityIsSet countryOfResidence "
                "countryOfResidenceIsSet countryOfPassport countryOfPassportIsSet countryOfIdCard "
                "countryOfIdCardIsSet status statusIsSet") },
        { "CustomerStatusType",
            QStringLiteral("statusProviderNum statusProviderNumIsSet statusProviderIA5 statusProviderIA5IsSet "
                           "customerStatus customerStatusIsSet customerStatusDescr customerStatusDescrIsSet") },
        { "ControlData",
            QStringLiteral("identificationByCardReference identificationByCardReferenceIsSet identificationByIdCard "
                           "identificationByPassportId identificationItem identificationItemIsSet "
                           "passportValidationRequired onlineValidationRequired randomDetailedValidationRequired "
                           "randomDetailedValidationRequiredIsSet ageCheckRequired reductionCardCheckRequired infoText "
                           "infoTextIsSet includedTickets includedTicketsIsSet extension extensionIsSet") },
        { "CardReferenceType",
            QStringLiteral("cardIssuerNum cardIssuerNumIsSet cardIssuerIA5 cardIssuerIA5IsSet cardIdNum cardIdNumIsSet "
                           "cardIdIA5 cardIdIA5IsSet cardName cardNameIsSet cardType cardTypeIsSet leadingCardIdNum "
                           "leadingCardIdNumIsSet leadingCardIdIA5 leadingCardIdIA5IsSet trailingCardIdNum "
                           "trailingCardIdNumIsSet trailingCardIdIA5 trailingCardIdIA5IsSet") },
        { "TicketLinkType",
            QStringLiteral("referenceIA5 referenceIA5IsSet referenceNum referenceNumIsSet issuerName issuerNameIsSet "
                           "issuerPNR issuerPNRIsSet productOwnerNum productOwnerNumIsSet productOwnerIA5 "
                           "productOwnerIA5IsSet ticketType linkMode") },
        { "DocumentData", QStringLiteral("token tokenIsSet ticket") },
        { "TokenType",
            QStringLiteral("tokenProviderNum tokenProviderNumIsSet tokenProviderIA5 tokenProviderIA5IsSet "
                           "tokenSpecification tokenSpecificationIsSet token") },
        { "ReservationData",
            QStringLiteral(
                "trainNum trainNumIsSet trainIA5 trainIA5IsSet departureDate referenceIA5 referenceIA5IsSet "
                "referenceNum referenceNumIsSet productOwnerNum productOwnerNumIsSet productOwnerIA5 "
                "productOwnerIA5IsSet productIdNum productIdNumIsSet productIdIA5 productIdIA5IsSet serviceBrand "
                "serviceBrandIsSet serviceBrandAbrUTF8 serviceBrandAbrUTF8IsSet serviceBrandNameUTF8 "
                "serviceBrandNameUTF8IsSet service stationCodeTable fromStationNum fromStationNumIsSet "
                "fromStationIA5 fromStationIA5IsSet toStationNum toStationNumIsSet toStationIA5 "
                "toStationIA5IsSet fromStationNameUTF8 fromStationNameUTF8IsSet toStationNameUTF8 "
                "toStationNameUTF8IsSet departureTime departureUTCOffset departureUTCOffsetIsSet arrivalDate "
                "arrivalTime arrivalTimeIsSet arrivalUTCOffset arrivalUTCOffsetIsSet carrierNum carrierNumIsSet "
                "carrierIA5 carrierIA5IsSet classCode serviceLevel serviceLevelIsSet places placesIsSet "
                "additionalPlaces additionalPlacesIsSet bicyclePlaces bicyclePlacesIsSet compartmentDetails "
                "compartmentDetailsIsSet numberOfOverbooked berth berthIsSet tariffs tariffsIsSet priceType "
                "price priceIsSet vatDetail vatDetailIsSet typeOfSupplement numberOfSupplements luggage "
                "luggageIsSet infoText infoTextIsSet extension extensionIsSet") },
        { "CarCarriageReservationData",
            QStringLiteral(
                "trainNum trainNumIsSet trainIA5 trainIA5IsSet beginLoadingDate beginLoadingTime "
                "beginLoadingTimeIsSet endLoadingTime endLoadingTimeIsSet loadingUTCOffset loadingUTCOffsetIsSet "
                "referenceIA5 referenceIA5IsSet referenceNum referenceNumIsSet productOwnerNum "
                "productOwnerNumIsSet productOwnerIA5 productOwnerIA5IsSet productIdNum productIdNumIsSet "
                "productIdIA5 productIdIA5IsSet serviceBrand serviceBrandIsSet serviceBrandAbrUTF8 "
                "serviceBrandAbrUTF8IsSet serviceBrandNameUTF8 serviceBrandNameUTF8IsSet stationCodeTable "
                "fromStationNum fromStationNumIsSet fromStationIA5 fromStationIA5IsSet toStationNum "
                "toStationNumIsSet toStationIA5 toStationIA5IsSet fromStationNameUTF8 fromStationNameUTF8IsSet "
                "toStationNameUTF8 toStationNameUTF8IsSet coach coachIsSet place placeIsSet compartmentDetails "
                "compartmentDetailsIsSet numberPlate trailerPlate trailerPlateIsSet carCategory boatCategory "
                "boatCategoryIsSet textileRoof roofRackType roofRackHeight roofRackHeightIsSet attachedBoats "
                "attachedBoatsIsSet attachedBicycles attachedBicyclesIsSet attachedSurfboards "
                "attachedSurfboardsIsSet loadingListEntry loadingListEntryIsSet loadingDeck carrierNum "
                "carrierNumIsSet carrierIA5 carrierIA5IsSet tariff priceType price priceIsSet vatDetail "
                "vatDetailIsSet infoText infoTextIsSet extension extensionIsSet") },
        { "PlacesType",
            QStringLiteral(
                "coach coachIsSet placeString placeStringIsSet placeDescription placeDescriptionIsSet placeIA5 "
                "placeIA5IsSet placeNum placeNumIsSet") },
        { "CompartmentDetailsType",
            QStringLiteral("coachType coachTypeIsSet compartmentType compartmentTypeIsSet specialAllocation "
                           "specialAllocationIsSet coachTypeDescr coachTypeDescrIsSet compartmentTypeDescr "
                           "compartmentTypeDescrIsSet specialAllocationDescr specialAllocationDescrIsSet position") },
        { "BerthDetailData", QStringLiteral("berthType numberOfBerths gender") },
        { "TariffType",
            QStringLiteral(
                "numberOfPassengers passengerType passengerTypeIsSet ageBelow ageBelowIsSet ageAbove "
                "ageAboveIsSet travelerid traveleridIsSet restrictedToCountryOfResidence "
                "restrictedToRouteSection restrictedToRouteSectionIsSet seriesDataDetails seriesDataDetailsIsSet "
                "tariffIdNum tariffIdNumIsSet tariffIdIA5 tariffIdIA5IsSet tariffDesc tariffDescIsSet "
                "reductionCard reductionCardIsSet") },
        { "RouteSectionType",
            QStringLiteral("stationCodeTable fromStationNum fromStationNumIsSet fromStationIA5 fromStationIA5IsSet "
                           "toStationNum toStationNumIsSet toStationIA5 toStationIA5IsSet fromStationNameUTF8 "
                           "fromStationNameUTF8IsSet toStationNameUTF8 toStationNameUTF8IsSet") },
        { "SeriesDetailType",
            QStringLiteral("supplyingCarrier supplyingCarrierIsSet offerIdentification offerIdentificationIsSet series "
                           "seriesIsSet") },
        { "VatDetailType", QStringLiteral("country percentage amount amountIsSet vatId vatIdIsSet") },
        { "LuggageRestrictionType",
            QStringLiteral("maxHandLuggagePieces maxNonHandLuggagePieces registeredLuggage registeredLuggageIsSet") },
        { "RegisteredLuggageType",
            QStringLiteral("registrationId registrationIdIsSet maxWeight maxWeightIsSet maxSize maxSizeIsSet") },
        { "OpenTicketData",
            QStringLiteral(
                "referenceNum referenceNumIsSet referenceIA5 referenceIA5IsSet productOwnerNum "
                "productOwnerNumIsSet productOwnerIA5 productOwnerIA5IsSet productIdNum productIdNumIsSet "
                "productIdIA5 productIdIA5IsSet extIssuerId extIssuerIdIsSet issuerAutorizationId "
                "issuerAutorizationIdIsSet returnIncluded stationCodeTable fromStationNum fromStationNumIsSet "
                "fromStationIA5 fromStationIA5IsSet toStationNum toStationNumIsSet toStationIA5 "
                "toStationIA5IsSet fromStationNameUTF8 fromStationNameUTF8IsSet toStationNameUTF8 "
                "toStationNameUTF8IsSet validRegionDesc validRegionDescIsSet validRegion validRegionIsSet "
                "returnDescription returnDescriptionIsSet validFromDay validFromTime validFromTimeIsSet "
                "validFromUTCOffset validFromUTCOffsetIsSet validUntilDay validUntilTime validUntilTimeIsSet "
                "validUntilUTCOffset validUntilUTCOffsetIsSet activatedDay activatedDayIsSet classCode "
                "serviceLevel serviceLevelIsSet carrierNum carrierNumIsSet carrierIA5 carrierIA5IsSet "
                "includedServiceBrands includedServiceBrandsIsSet excludedServiceBrands "
                "excludedServiceBrandsIsSet tariffs tariffsIsSet price priceIsSet vatDetail vatDetailIsSet "
                "infoText infoTextIsSet includedAddOns includedAddOnsIsSet luggage luggageIsSet "
                "includedTransportType includedTransportTypeIsSet excludedTransportType "
                "excludedTransportTypeIsSet extension extensionIsSet") },
        { "IncludedOpenTicketType",
            QStringLiteral(
                "productOwnerNum productOwnerNumIsSet productOwnerIA5 productOwnerIA5IsSet productIdNum "
                "productIdNumIsSet productIdIA5 productIdIA5IsSet externalIssuerId externalIssuerIdIsSet "
                "issuerAutorizationId issuerAutorizationIdIsSet stationCodeTable validRegion validRegionIsSet "
                "validFromDay validFromTime validFromTimeIsSet validFromUTCOffset validFromUTCOffsetIsSet "
                "validUntilDay validUntilTime validUntilTimeIsSet validUntilUTCOffset validUntilUTCOffsetIsSet "
                "classCode classCodeIsSet serviceLevel serviceLevelIsSet carrierNum carrierNumIsSet carrierIA5 "
                "carrierIA5IsSet includedServiceBrands includedServiceBrandsIsSet excludedServiceBrands "
                "excludedServiceBrandsIsSet tariffs tariffsIsSet infoText infoTextIsSet includedTransportType "
                "includedTransportTypeIsSet excludedTransportType excludedTransportTypeIsSet extension "
                "extensionIsSet") },
        { "TrainLinkType",
            QStringLiteral(
                "trainNum trainNumIsSet trainIA5 trainIA5IsSet travelDate departureTime departureUTCOffset "
                "departureUTCOffsetIsSet fromStationNum fromStationNumIsSet fromStationIA5 fromStationIA5IsSet "
                "toStationNum toStationNumIsSet toStationIA5 toStationIA5IsSet fromStationNameUTF8 "
                "fromStationNameUTF8IsSet toStationNameUTF8 toStationNameUTF8IsSet") },
        { "ViaStationType",
            QStringLiteral("stationCodeTable stationNum stationNumIsSet stationIA5 stationIA5IsSet alternativeRoutes "
                           "alternativeRoutesIsSet route routeIsSet border carrierNum carrierNumIsSet carrierIA5 "
                           "carrierIA5IsSet seriesId seriesIdIsSet routeId routeIdIsSet includedServiceBrands "
                           "includedServiceBrandsIsSet excludedServiceBrands excludedServiceBrandsIsSet") },
        { "ZoneType",
            QStringLiteral("carrierNum carrierNumIsSet carrierIA5 carrierIA5IsSet stationCodeTable entryStationNum "
                           "entryStationNumIsSet entryStationIA5 entryStationIA5IsSet terminatingStationNum "
                           "terminatingStationNumIsSet terminatingStationIA5 terminatingStationIA5IsSet city cityIsSet "
                           "zoneId zoneIdIsSet binaryZoneId binaryZoneIdIsSet nutsCode nutsCodeIsSet") },
        { "LineType",
            QStringLiteral(
                "carrierNum carrierNumIsSet carrierIA5 carrierIA5IsSet lineId lineIdIsSet stationCodeTable "
                "entryStationNum entryStationNumIsSet entryStationIA5 entryStationIA5IsSet terminatingStationNum "
                "terminatingStationNumIsSet terminatingStationIA5 terminatingStationIA5IsSet city cityIsSet") },
        { "PolygoneType", QStringLiteral("firstEdge edges") },
        { "ReturnRouteDescriptionType",
            QStringLiteral(
                "fromStationNum fromStationNumIsSet fromStationIA5 fromStationIA5IsSet toStationNum "
                "toStationNumIsSet toStationIA5 toStationIA5IsSet fromStationNameUTF8 fromStationNameUTF8IsSet "
                "toStationNameUTF8 toStationNameUTF8IsSet validReturnRegionDesc validReturnRegionDescIsSet "
                "validReturnRegion validReturnRegionIsSet") },
        { "PassData",
            QStringLiteral(
                "referenceNum referenceNumIsSet referenceIA5 referenceIA5IsSet productOwnerNum "
                "productOwnerNumIsSet productOwnerIA5 productOwnerIA5IsSet productIdNum productIdNumIsSet "
                "productIdIA5 productIdIA5IsSet passType passTypeIsSet passDescription passDescriptionIsSet "
                "classCode validFromDay validFromTime validFromTimeIsSet validFromUTCOffset "
                "validFromUTCOffsetIsSet validUntilDay validUntilTime validUntilTimeIsSet validUntilUTCOffset "
                "validUntilUTCOffsetIsSet validityPeriodDetails validityPeriodDetailsIsSet numberOfValidityDays "
                "numberOfValidityDaysIsSet trainValidity trainValidityIsSet numberOfPossibleTrips "
                "numberOfPossibleTripsIsSet numberOfDaysOfTravel numberOfDaysOfTravelIsSet activatedDay "
                "activatedDayIsSet countries countriesIsSet includedCarrierNum includedCarrierNumIsSet "
                "includedCarrierIA5 includedCarrierIA5IsSet excludedCarrierNum excludedCarrierNumIsSet "
                "excludedCarrierIA5 excludedCarrierIA5IsSet includedServiceBrands includedServiceBrandsIsSet "
                "excludedServiceBrands excludedServiceBrandsIsSet validRegion validRegionIsSet tariffs "
                "tariffsIsSet price priceIsSet vatDetail vatDetailIsSet infoText infoTextIsSet extension "
                "extensionIsSet") },
        { "ValidityPeriodDetailType",
            QStringLiteral("validityPeriod validityPeriodIsSet excludedTimeRange excludedTimeRangeIsSet") },
        { "ValidityPeriodType",
            QStringLiteral(
                "validFromDay validFromTime validFromTimeIsSet validFromUTCOffset validFromUTCOffsetIsSet "
                "validUntilDay validUntilTime validUntilTimeIsSet validUntilUTCOffset validUntilUTCOffsetIsSet") },
        { "TimeRangeType", QStringLiteral("fromTime untilTime") },
        { "TrainValidityType",
            QStringLiteral(
                "validFromDay validFromTime validFromTimeIsSet validFromUTCOffset validFromUTCOffsetIsSet "
                "validUntilDay validUntilTime validUntilTimeIsSet validUntilUTCOffset validUntilUTCOffsetIsSet "
                "includedCarrierNum includedCarrierNumIsSet includedCarrierIA5 includedCarrierIA5IsSet "
                "excludedCarrierNum excludedCarrierNumIsSet excludedCarrierIA5 excludedCarrierIA5IsSet "
                "includedServiceBrands includedServiceBrandsIsSet excludedServiceBrands "
                "excludedServiceBrandsIsSet boardingOrArrival") },
        { "VoucherData",
            QStringLiteral(
                "referenceIA5 referenceIA5IsSet referenceNum referenceNumIsSet productOwnerNum "
                "productOwnerNumIsSet productOwnerIA5 productOwnerIA5IsSet productIdNum productIdNumIsSet "
                "productIdIA5 productIdIA5IsSet validFromYear validFromDay validUntilYear validUntilDay value "
                "type typeIsSet infoText infoTextIsSet extension extensionIsSet") },
        { "CustomerCardData",
            QStringLiteral("customer customerIsSet cardIdIA5 cardIdIA5IsSet cardIdNum cardIdNumIsSet validFromYear "
                           "validFromDay validFromDayIsSet validUntilYear validUntilDay validUntilDayIsSet classCode "
                           "classCodeIsSet cardType cardTypeIsSet cardTypeDescr cardTypeDescrIsSet customerStatus "
                           "customerStatusIsSet customerStatusDescr customerStatusDescrIsSet includedServices "
                           "includedServicesIsSet extension extensionIsSet validFrom validUntil") },
        { "CountermarkData",
            QStringLiteral(
                "referenceIA5 referenceIA5IsSet referenceNum referenceNumIsSet productOwnerNum "
                "productOwnerNumIsSet productOwnerIA5 productOwnerIA5IsSet productIdNum productIdNumIsSet "
                "productIdIA5 productIdIA5IsSet ticketReferenceIA5 ticketReferenceIA5IsSet ticketReferenceNum "
                "ticketReferenceNumIsSet numberOfCountermark totalOfCountermarks groupName stationCodeTable "
                "fromStationNum fromStationNumIsSet fromStationIA5 fromStationIA5IsSet toStationNum "
                "toStationNumIsSet toStationIA5 toStationIA5IsSet fromStationNameUTF8 fromStationNameUTF8IsSet "
                "toStationNameUTF8 toStationNameUTF8IsSet validRegionDesc validRegionDescIsSet validRegion "
                "validRegionIsSet returnIncluded returnDescription returnDescriptionIsSet validFromDay "
                "validFromTime validFromTimeIsSet validFromUTCOffset validFromUTCOffsetIsSet validUntilDay "
                "validUntilTime validUntilTimeIsSet validUntilUTCOffset validUntilUTCOffsetIsSet classCode "
                "carrierNum carrierNumIsSet carrierIA5 carrierIA5IsSet includedServiceBrands "
                "includedServiceBrandsIsSet excludedServiceBrands excludedServiceBrandsIsSet infoText "
                "infoTextIsSet extension extensionIsSet") },
        { "ParkingGroundData",
            QStringLiteral(
                "referenceIA5 referenceIA5IsSet referenceNum referenceNumIsSet parkingGroundId fromParkingDate "
                "untilParkingDate productOwnerNum productOwnerNumIsSet productOwnerIA5 productOwnerIA5IsSet "
                "productIdNum productIdNumIsSet productIdIA5 productIdIA5IsSet accessCode accessCodeIsSet "
                "location stationCodeTable stationNum stationNumIsSet stationIA5 stationIA5IsSet "
                "specialInformation specialInformationIsSet entryTrack entryTrackIsSet numberPlate "
                "numberPlateIsSet price priceIsSet vatDetail vatDetailIsSet extension extensionIsSet") },
        { "FIPTicketData",
            QStringLiteral(
                "referenceIA5 referenceIA5IsSet referenceNum referenceNumIsSet productOwnerNum "
                "productOwnerNumIsSet productOwnerIA5 productOwnerIA5IsSet productIdNum productIdNumIsSet "
                "productIdIA5 productIdIA5IsSet validFromDay validUntilDay activatedDay activatedDayIsSet "
                "carrierNum carrierNumIsSet carrierIA5 carrierIA5IsSet numberOfTravelDays includesSupplements "
                "classCode extension extensionIsSet") },
        { "StationPassageData",
            QStringLiteral(
                "referenceIA5 referenceIA5IsSet referenceNum referenceNumIsSet productOwnerNum "
                "productOwnerNumIsSet productOwnerIA5 productOwnerIA5IsSet productIdNum productIdNumIsSet "
                "productIdIA5 productIdIA5IsSet productName productNameIsSet stationCodeTable stationNum "
                "stationNumIsSet stationIA5 stationIA5IsSet stationNameUTF8 stationNameUTF8IsSet areaCodeNum "
                "areaCodeNumIsSet areaCodeIA5 areaCodeIA5IsSet areaNameUTF8 areaNameUTF8IsSet validFromDay "
                "validFromTime validFromTimeIsSet validFromUTCOffset validFromUTCOffsetIsSet validUntilDay "
                "validUntilTime validUntilTimeIsSet validUntilUTCOffset validUntilUTCOffsetIsSet "
                "numberOfDaysValid numberOfDaysValidIsSet extension extensionIsSet") },
        { "DelayConfirmation",
            QStringLiteral(
                "referenceIA5 referenceIA5IsSet referenceNum referenceNumIsSet trainNum trainNumIsSet trainIA5 "
                "trainIA5IsSet departureYear departureYearIsSet departureDay departureDayIsSet departureTime "
                "departureTimeIsSet departureUTCOffset departureUTCOffsetIsSet stationCodeTable stationNum "
                "stationNumIsSet stationIA5 stationIA5IsSet delay trainCancelled confirmationType "
                "affectedTickets affectedTicketsIsSet infoText infoTextIsSet extension extensionIsSet") },
        { "RegionalValidityType", QStringLiteral("value") },
    };
    return names;
}

/** The version 3 property names of @p className with each (from, to) of @p edits replaced; a
 *  from that is not there gives a text that names it, so that the comparison fails. */
inline QString editedV3Properties(
    const QByteArray &className, const QList<std::pair<const char *, const char *>> &edits)
{
    // Stays empty when the class isn't in the list. The first edit then finds no match and returns
    // the "no ..." text; without edits the result is the empty text.
    QString names;
    for (const auto &[name, v3Names] : v3PropertyNames()) {
        if (name == className) {
            // A QString copy that detaches at the first edit, so the shared version 3 list keeps
            // its text for later callers.
            names = v3Names;
        }
    }
    // Edits apply in the given order, a later one to the text that the earlier ones left. The
    // match is plain text at its first occurrence, not a whole name: in ReservationData, "price"
    // would hit the start of priceType. Adding a neighbouring name, as in "issuingTime
    // issuerName", pins the place.
    for (const auto &[from, to] : edits) {
        const auto at = names.indexOf(QLatin1StringView(from));
        if (at < 0) {
            // Returning a text instead of failing keeps the function usable inside an initializer
            // list. An edit that no longer fits the version 3 list then shows up as the expected
            // value in the row of its own class.
            return QStringLiteral("no \"%1\" in %2").arg(QLatin1StringView(from), QLatin1StringView(className));
        }
        // qstrlen() counts bytes, which here equals the number of QString characters because the
        // text is Latin-1. An empty replacement removes the match, so an edit that drops names has
        // to take one adjoining space along.
        names.replace(at, qsizetype(qstrlen(from)), QLatin1StringView(to));
    }
    return names;
}

/** The property lists of versions 2 and 1.3 that differ alike from version 3. */
inline QHash<QByteArray, QString> olderPropertyChanges()
{
    // The edits keep the single-space format. Cutting " trainValidity trainValidityIsSet" with its
    // leading space leaves "numberOfValidityDaysIsSet numberOfPossibleTrips" in PassData. In
    // ViaStationType the dropped names are the last ones, and without the leading space in the
    // edit a blank would stay at the end of the text. The hash is returned by value, so a suite
    // can add the differences of its own version before it calls addPropertyRows().
    return {
        // the issuing time is optional
        { "IssuingData",
            editedV3Properties(
                "IssuingData", { { "issuingTime issuerName", "issuingTime issuingTimeIsSet issuerName" } }) },
        // the published modules have no service brands here
        { "ViaStationType",
            editedV3Properties("ViaStationType",
                { { " includedServiceBrands includedServiceBrandsIsSet excludedServiceBrands "
                    "excludedServiceBrandsIsSet",
                    "" } }) },
        { "PassData", editedV3Properties("PassData", { { " trainValidity trainValidityIsSet", "" } }) },
    };
}

/** One row (metaObject, expected) per version 3 class: the version 3 names unless @p changed has
 *  the class; a class that @p metaObjects lacks must be in @p absent. */
inline void addPropertyRows(const QHash<QByteArray, const QMetaObject *> &metaObjects,
    const QHash<QByteArray, QString> &changed, const QByteArrayList &absent = {})
{
    // Columns have to exist before the first row, and the values streamed below follow their
    // order. compareProperties() fetches them by these names and types.
    QTest::addColumn<const QMetaObject *>("metaObject");
    QTest::addColumn<QString>("expected");
    for (const auto &[name, names] : v3PropertyNames()) {
        // A class named in absent is required to be missing and not merely skipped, so an entry
        // that is out of date fails here instead of hiding a class from the comparison.
        if (absent.contains(name)) {
            QVERIFY2(!metaObjects.contains(name), name.constData());
            continue;
        }
        // Checked before value() is used, which would give a null pointer for a missing class.
        // QVERIFY2 returns on failure, so the classes after this one get no rows either.
        QVERIFY2(metaObjects.contains(name), name.constData());
        // An entry in changed replaces the whole text, it isn't merged. With
        // olderPropertyChanges() alone, ViaStationType takes the edited names, while ZoneType has
        // no entry and falls back to the version 3 ones. Rows come from the version 3 list, so an
        // entry for a class outside it isn't read.
        QTest::newRow(name.constData()) << metaObjects.value(name) << changed.value(name, names);
    }
}

/** The names of the properties a class declares; fails on a writable one. */
inline QString propertyNames(const QMetaObject *metaObject)
{
    QStringList names;
    // Indices below propertyOffset() belong to base classes, so starting there leaves inherited
    // properties out. The indices follow the order of declaration, which is what makes the result
    // comparable with a fixed text.
    for (int i = metaObject->propertyOffset(); i < metaObject->propertyCount(); ++i) {
        const auto property = metaObject->property(i);
        // The marker is a word of its own in front of the name, so a single writable property
        // breaks the comparison and shows where: a writable longitude in DeltaCoordinate gives
        // "writable: longitude latitude" against the expected "longitude latitude".
        if (property.isWritable()) {
            names.push_back(QStringLiteral("writable:"));
        }
        names.push_back(QString::fromLatin1(property.name()));
    }
    return names.join(QLatin1Char(' '));
}

/** The keys of every version 3 enumeration, in declaration order. */
inline const QList<std::pair<QByteArray, QString>> &v3EnumKeys()
{
    // The place of a key in its text stands for its value, because enumKeys() appends a number
    // when the two differ. Moving a key therefore changes the expected value and isn't a matter of
    // style. The keys north and south belong to HemisphereLongitudeType, east and west to
    // HemisphereLatitudeType, and the rows expect the meta-object to report them so.
    static const QList<std::pair<QByteArray, QString>> keys = {
        { "GeoUnitType", QStringLiteral("microDegree tenthmilliDegree milliDegree centiDegree deciDegree") },
        { "GeoCoordinateSystemType", QStringLiteral("wgs84 grs80") },
        { "HemisphereLongitudeType", QStringLiteral("north south") },
        { "HemisphereLatitudeType", QStringLiteral("east west") },
        { "GenderType", QStringLiteral("unspecified female male other") },
        { "PassengerType", QStringLiteral("adult senior child youth dog bicycle freeAddonPassenger freeAddonChild") },
        { "TicketType", QStringLiteral("openTicket pass reservation carCarriageReservation") },
        { "LinkMode", QStringLiteral("issuedTogether onlyValidInCombination") },
        { "CodeTableType",
            QStringLiteral("stationUIC stationUICReservation stationERA localCarrierStationCodeTable "
                           "proprietaryIssuerStationCodeTable") },
        { "ServiceType", QStringLiteral("seat couchette berth carcarriage") },
        { "TravelClassType",
            QStringLiteral("notApplicable first second tourist comfort premium business all premiumFirst "
                           "standardFirst premiumSecond standardSecond") },
        { "CompartmentPositionType", QStringLiteral("unspecified upperLevel lowerLevel") },
        { "BerthTypeType", QStringLiteral("single special doubleBerth t2 t3 t4") },
        { "CompartmentGenderType", QStringLiteral("unspecified family female male mixed") },
        { "PriceTypeType", QStringLiteral("noPrice reservationFee supplement travelPrice") },
        { "RoofRackType",
            QStringLiteral("norack roofRailing luggageRack skiRack boxRack rackWithOneBox rackWithTwoBoxes "
                           "bicycleRack otherRack") },
        { "LoadingDeckType", QStringLiteral("unspecified upper lower") },
        { "BoardingOrArrivalRestrictionType", QStringLiteral("boarding arrival") },
        { "ConfirmationType",
            QStringLiteral("trainDelayConfirmation travelerDelayConfirmation trainLinkedTicketDelay") },
    };
    return keys;
}

/** One row (metaObject, name, expected) per version 3 enumeration: its version 3 keys unless
 *  @p changed has it, none when it is in @p absent; a namespace with more enumerations fails. */
inline void addEnumRows(
    const QMetaObject *metaObject, const QHash<QByteArray, QString> &changed, const QByteArrayList &absent = {})
{
    // The rows share one meta-object, that of the namespace holding the enumerations, so the
    // enumeration's name has to be a column of its own for compareEnumKeys().
    QTest::addColumn<const QMetaObject *>("metaObject");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("expected");
    for (const auto &[name, keys] : v3EnumKeys()) {
        // Here absent wins over changed. Unlike in addPropertyRows(), an absent name keeps its
        // row: its expected text is empty, which is what enumKeys() returns for an enumeration it
        // can't find. If the enumeration exists after all, its keys come back and the row fails.
        QTest::newRow(name.constData()) << metaObject << name
                                        << (absent.contains(name) ? QString() : changed.value(name, keys));
    }
    // Catches enumerations that no row asks for. The list has 19 entries, so with one absent name
    // the namespace must hold exactly 18. For the sum to work, the names in absent have to be
    // distinct and part of the version 3 list. The check stands last, so a failure doesn't keep
    // rows from being added.
    QCOMPARE(metaObject->enumeratorCount(), v3EnumKeys().size() - absent.size());
}

/** The keys of an enumeration of @p metaObject, empty when it has none of that name; a key
 *  whose value is not its position, or an unscoped enumeration, shows in the text. */
inline QString enumKeys(const QMetaObject *metaObject, const char *name)
{
    const auto index = metaObject->indexOfEnumerator(name);
    // A missing enumeration is an ordinary result here and not a failure, since the rows of absent
    // enumerations expect this empty text. For the other rows it differs from the expected keys
    // and fails them.
    if (index < 0) {
        return {};
    }
    const auto enumerator = metaObject->enumerator(index);
    QStringList keys;
    // Scoped means declared as an enum class. Like the writable marker in propertyNames(), the
    // extra word makes the comparison fail with a readable cause.
    if (!enumerator.isScoped()) {
        keys.push_back(QStringLiteral("unscoped:"));
    }
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        const auto key = QString::fromLatin1(enumerator.key(i));
        // Keys "first" and "second" with the values 0 and 5 give "first second=5". Since the
        // version 3 texts hold bare names, a gap, a start other than 0 or two keys with the same
        // value all break the comparison. A version whose values do have gaps needs the same
        // suffix in its changed text.
        keys.push_back(enumerator.value(i) == i ? key : key + QLatin1Char('=') + QString::number(enumerator.value(i)));
    }
    return keys.join(QLatin1Char(' '));
}

/** The body of a test over addEnumRows(). */
inline void compareEnumKeys()
{
    // QFETCH finds a value by column name and checks its type, so renaming or retyping a column
    // has to be done here and in addEnumRows() together.
    QFETCH(const QMetaObject *, metaObject);
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);
    // One comparison covers the keys, their order, their values and the scoping, as enumKeys()
    // puts all of them into the text. The row name tells which enumeration failed.
    QCOMPARE(enumKeys(metaObject, name.constData()), expected);
}

/** The body of a test over addPropertyRows(). */
inline void compareProperties()
{
    QFETCH(const QMetaObject *, metaObject);
    QFETCH(QString, expected);
    // This single string comparison covers which properties exist, in which order, and that none
    // is writable.
    QCOMPARE(propertyNames(metaObject), expected);
}

/** The body of a test over rows of (actual, expected) values. */
inline void compareActual()
{
    // QVariant columns let values of different types share one table: addOlderMinimalRows() adds
    // booleans and a date with time. Both sides of a row should be made from the same type,
    // because QVariant equality takes the type into account.
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

/** The (value, property) columns of compareOnlyIsSet(). */
inline void addOnlyIsSetColumns()
{
    // Has to run once before the first addOnlyIsSetRow(), which streams into these columns without
    // declaring them. The gadget travels as a QVariant so that objects of different classes fit
    // into one table.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("property");
}

/** A row of compareOnlyIsSet(): @p value with only presence bit @p bit set, which @p property must read. */
template<typename Gadget>
void addOnlyIsSetRow(const char *name, Gadget value, int bit, const char *property)
{
    // The parameter is a copy, so the caller's object keeps its bits and can serve for the next
    // row. It has to arrive with no presence bit set, as further bits would make more properties
    // read true in compareOnlyIsSet().
    value.presence.set(bit);
    // fromValue() records the type Gadget in the variant, and the test body gets the meta-object
    // back from there. The property name must be a full one ending in IsSet, or the test body
    // won't count it.
    QTest::newRow(name) << QVariant::fromValue(value) << QByteArray(property);
}

/** The body of a test over rows of (value, property): of the IsSet properties of the gadget
 *  in value, only that property reads true. */
inline void compareOnlyIsSet()
{
    QFETCH(QVariant, value);
    QFETCH(QByteArray, property);
    const auto mo = value.metaType().metaObject();
    int set = 0;
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
        const auto p = mo->property(i);
        // Properties without the suffix are passed over, because an ordinary value may convert to
        // true with no presence bit set. A true property of another name fails at once in the
        // comparison below, which names it; this catches a getter that reads its neighbour's bit
        // or a bit that two getters share.
        if (QByteArray(p.name()).endsWith("IsSet") && p.readOnGadget(value.constData()).toBool()) {
            QCOMPARE(QByteArray(p.name()), property);
            ++set;
        }
    }
    // Names within a class are unique and a wrong one has already returned, so the count is 0 or 1
    // here. It is 0 when no getter reads the bit that was set; without this check such a row would
    // pass.
    QCOMPARE(set, 1);
}

/** The body of a test over rows of (classCode, expected, warns) of @p ClassCode. */
template<typename ClassCode>
void compareClassCode()
{
    // The template argument must be the type that the column was added with, as QFETCH checks it.
    // It also decides which classCodeToString() is under test.
    QFETCH(ClassCode, classCode);
    QFETCH(QString, expected);
    QFETCH(bool, warns);
    if (warns) {
        // Has to be registered before the call that warns. Qt Test fails a test whose ignored
        // message never arrives, so a row with warns set demands the warning as well as hiding it.
        // The pattern is anchored at the start and leaves open what follows the prefix.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unhandled FCB class code")));
    }
    QCOMPARE(Tavimo::Fcb::classCodeToString(classCode), expected);
}

/** The body of a test over rows of (data, valid): whether @p Ticket decodes data. */
template<typename Ticket>
void compareValidity()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, valid);
    // The constructor takes the raw bytes and isValid() tells the outcome, so building the ticket
    // is the whole test. addOlderMalformedRows() supplies rows in this shape.
    const Ticket ticket(data);
    QCOMPARE(ticket.isValid(), valid);
}

/** The body of a test over rows of (data): a ticket cut anywhere is rejected, however many of
 *  its fields were read. */
template<typename Ticket>
void checkTruncated()
{
    QFETCH(QByteArray, data);
    // Tries the prefixes from 0 bytes to one byte short of the whole; a ticket of 40 bits is 5
    // bytes long and gives the sizes 0 to 4. The data must need its last byte: with a spare byte
    // at the end, the prefix without it would still decode and fail the row.
    for (qsizetype size = 0; size < data.size(); ++size) {
        const Ticket ticket(data.left(size));
        // The size goes into the message because the row name can't tell which cut was accepted.
        // The first accepted cut ends the row.
        QVERIFY2(!ticket.isValid(), qPrintable(QString::number(size)));
    }
    // Proves that the cuts caused the rejections. Data that doesn't decode at all would pass the
    // loop without testing anything.
    QVERIFY(Ticket(data).isValid());
}

/** Whether @p ticket holds the twelve document kinds, one each, in the order of their index. */
template<typename Ticket>
bool hasEveryDocumentKindInOrder(const Ticket &ticket)
{
    // The size has to be checked before the loop, because at(k) needs an element for each k from 0
    // to 11. An undecodable ticket and a wrong number of documents both give false.
    if (!ticket.isValid() || ticket.transportDocument.size() != 12) {
        return false;
    }
    for (int k = 0; k < 12; ++k) {
        // index() is the position of the alternative that the document holds, so this ties the
        // order of the C++ types to the index in the data. An open ticket, for which
        // openTicketWithRegions() writes index 2, has to be the third alternative.
        if (int(ticket.transportDocument.at(k).ticket.index()) != k) {
            return false;
        }
    }
    return true;
}

/** An open ticket with no members set but a region list of @p count elements, which the caller
 *  writes; @p w holds the ticket up to the document, the open ticket has @p bitmapBits presence
 *  bits of which validRegion is @p regionBit. */
inline TestSupport::BitWriter openTicketWithRegions(TestSupport::BitWriter w, int bitmapBits, int regionBit, int count)
{
    // The document choice: an extension bit, then index 2 of 0 to 11 in 4 bits, the open ticket.
    // The writer passed in must therefore end right after the token's presence bit, as
    // olderTicketWithDocument() leaves it.
    w.writeBit(false).writeConstrained(2, 0, 11);
    // The extension bit of the open ticket itself, separate from the one of the choice above; its
    // presence bits come next.
    w.writeBit(false);
    // Bits go out from the highest number down, so regionBit counts back from the last optional
    // member: with 4 bits and regionBit 1 the output is 0 0 1 0. It has to lie between 0 and
    // bitmapBits - 1. Otherwise no bit announces the list, while its length is still written and
    // would be read as something else.
    for (int bit = bitmapBits - 1; bit >= 0; --bit) {
        w.writeBit(bit == regionBit);
    }
    // A mandatory flag has its place in the stream without a presence bit, so it is written even
    // for a ticket with no members set. It comes before the region list in member order.
    w.writeBit(false); // returnIncluded
    // Writes the count alone. The elements start at the very next bit, with an extension bit and a
    // 3-bit index each, and it is up to the caller to write as many as announced.
    w.writeLength(count);
    return w;
}

/** The (data, valid) columns and the rows that versions 2 and 1.3 reject alike; @p openTicket
 *  gives an open ticket of that version with a region list of the count it is called with. */
template<typename OpenTicket>
void addOlderMalformedRows(OpenTicket openTicket)
{
    // The valid column is false in all rows below. compareValidity() fetches it, and a caller can
    // add accepted tickets of its own to the same table.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("valid");

    // With no byte at all, even the first extension bit of the ticket can't be read.
    QTest::newRow("empty") << QByteArray() << false;
    // Twelve document kinds use the indices 0 to 11, but the 4-bit field can hold 16 values. 12 is
    // the first one past the end and 15 the largest, so both edges of the unused range are tried.
    for (int index : { 12, 15 }) {
        auto w = olderTicketWithDocument();
        w.writeBit(false).write(index, 4);
        QTest::addRow("document index %d", index) << w.padToBytes(0).data() << false;
    }
    // The same gap one level down: regions have the indices 0 to 4 in a 3-bit field, which leaves
    // 5, 6 and 7. The ticket is well formed up to this index, and openTicket(1) has announced the
    // one region that follows.
    for (int index = 5; index < 8; ++index) {
        auto w = openTicket(1);
        w.writeBit(false).write(index, 3);
        QTest::addRow("region index %d", index) << w.padToBytes(8).data() << false;
    }
    {
        TestSupport::BitWriter w;
        // Written out by hand up to the issuing data, because olderTicketWithDocument() would
        // already have added a list length of 1. This head is 1 + 4 + 35 = 40 bits long.
        w.writeBit(false).write(0b0100, 4);
        writeOlderIssuing(w);
        // In a PER length the leading bits 11 mark a fragment and the low six bits count units of
        // 16384; 0xc1 is 11 000001, so one unit. A decoder that made room for the count before
        // reading would allocate far more than the input could ever fill.
        w.write(0xc1, 8); // 16384 documents in a few bytes
        QTest::newRow("oversized document count") << w.padToBytes(4).data() << false;
    }
    {
        auto w = openTicket(1);
        // Index 1 selects a via station, whose route is in turn a list of via stations. That
        // recursion is what the loop below exploits.
        w.writeBit(false).write(1, 3);
        for (int k = 0; k < 2000; ++k) {
            // One level: the extension bit, nine presence bits of which the fifth, route, is set,
            // and a list of one, whose element is the next pass of the loop. At 1 + 9 + 8 = 18
            // bits a level, 2000 levels fit into about 4500 bytes, and a decoder that calls itself
            // per level would go as deep. No level is complete, since the border flag that follows
            // route isn't written.
            w.writeBit(false).write(0b000010000, 9).writeLength(1);
        }
        QTest::newRow("deeply nested routes") << w.padToBytes(0).data() << false;
    }
}

/** Rows (actual, expected) on the minimal ticket @p data of version 2 or 1.3, without an issuing time. */
template<typename Ticket>
void addOlderMinimalRows(const QByteArray &data)
{
    // The ticket is decoded while the table is filled, and the rows keep the values read from it.
    // The caller has to declare the QVariant columns actual and expected beforehand, as this
    // helper adds rows only; compareActual() is the matching test body.
    const Ticket minimal(data);
    // Has to precede the rows: a ticket that failed to decode could still report both flags as
    // false and so meet two of the expectations by accident.
    QVERIFY(minimal.isValid());
    // The older versions have this getter because their issuing time is optional, as
    // olderPropertyChanges() records. Version 3 has no such property, so the row can't be shared
    // with it.
    QTest::newRow("minimal: no issuing time") << QVariant(minimal.issuingDetail.issuingTimeIsSet()) << QVariant(false);
    // Issuing days count from 1, so day 1 of 2016 is 1 January. Given a valid date and a null
    // QTime, QDateTime uses midnight, so the expected value is 00:00 local time on that day and
    // not an invalid date. The data passed in must carry the year and day that writeOlderIssuing()
    // writes.
    QTest::newRow("minimal: issuing date without a time")
        << QVariant(minimal.issuingDetail.issueingDateTime()) << QVariant(QDateTime(QDate(2016, 1, 1), QTime()));
    // A minimal ticket has no document list at all, which is what the flag reports. In the
    // ticket's four presence bits, 0b0100 would announce one.
    QTest::newRow("minimal: no documents") << QVariant(minimal.transportDocumentIsSet()) << QVariant(false);
}

} // namespace FcbTest
