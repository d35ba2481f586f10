/* Writes the FCB test tickets with a uPER encoder that asn1c generates from the
 * published ASN.1 module of version FCB_VERSION (13, 2 or 3); see README.md.
 * Prints a C++ header. */

#include "UicRailTicketData.h"

#ifndef FCB_VERSION
#define FCB_VERSION 3
#endif

/* the ends of the ranges that differ between the versions */
#if FCB_VERSION == 3
#define PREFIX "fcb"
#define DAY_MAX 500 /* day offsets and activated days */
#define FROM_DAY_MIN -367 /* valid from, relative to the issuing day */
#define UNTIL_DAY_MIN -1 /* valid until, relative to the valid from day */
#define TIME_MAX 1439
#define PRODUCT_MAX 65535
#define ARRIVAL_MIN -1
#define TRAVELER_MIN 1
#else
#define PREFIX (FCB_VERSION == 2 ? "fcbV2" : "fcbV13")
#define DAY_MAX 370
#define FROM_DAY_MIN -1
#define UNTIL_DAY_MIN (FCB_VERSION == 2 ? -1 : 0)
#define TIME_MAX (FCB_VERSION == 2 ? 1439 : 1440)
#define PRODUCT_MAX (FCB_VERSION == 2 ? 65535 : 32000)
#define ARRIVAL_MIN (FCB_VERSION == 2 ? -1 : 0)
#define TRAVELER_MIN (FCB_VERSION == 2 ? 1 : 0)
#endif

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define NEW(x) ((x) = calloc(1, sizeof(*(x))))
#define ADD(owner, elem) ASN_SEQUENCE_ADD(&(owner)->list, (elem))

static long *num(long v)
{
    long *p = calloc(1, sizeof(long));
    *p = v;
    return p;
}

static IA5String_t *ia5(const char *s)
{
    return OCTET_STRING_new_fromBuf(&asn_DEF_IA5String, s, -1);
}

static UTF8String_t *utf8(const char *s)
{
    return OCTET_STRING_new_fromBuf(&asn_DEF_UTF8String, s, -1);
}

static void setIa5(IA5String_t *str, const char *s)
{
    OCTET_STRING_fromString(str, s);
}

static ExtensionData_t *extensionData(const char *id, const char *data)
{
    ExtensionData_t *e;
    NEW(e);
    setIa5(&e->extensionId, id);
    OCTET_STRING_fromBuf(&e->extensionData, data, -1);
    return e;
}

static void fillIssuing(IssuingData_t *i, int full)
{
    i->issuingYear = full ? 2024 : 2016;
    i->issuingDay = full ? 131 : 1;
#if FCB_VERSION == 3
    i->issuingTime = full ? 1439 : 0;
#else
    /* optional here: the minimal ticket has none */
    if (full) {
        i->issuingTime = num(TIME_MAX);
    }
#endif
    if (!full) {
        return;
    }
    i->securityProviderNum = num(1080);
    i->securityProviderIA5 = ia5("DB");
    i->issuerNum = num(32000);
    i->issuerIA5 = ia5("ISSUER");
    i->issuerName = utf8("Bahn \xc3\xa4\xc3\xb6\xc3\xbc");
    i->specimen = 1;
    i->securePaperTicket = 0;
    i->activated = 1;
    i->currency = ia5("CHF");
    i->currencyFract = num(3);
    i->issuerPNR = ia5("PNR123");
    i->extension = extensionData("ext1", "\x01\x02\x03");
    i->issuedOnTrainNum = num(5000000000L);
    i->issuedOnTrainIA5 = ia5("ICE 1");
    i->issuedOnLine = num(-2);
    NEW(i->pointOfSale);
    i->pointOfSale->geoUnit = num(GeoUnitType_deciDegree);
    i->pointOfSale->coordinateSystem = GeoCoordinateSystemType_grs80;
#if FCB_VERSION == 2
    /* the second key of each: the published module of version 2 swaps the names */
    i->pointOfSale->hemisphereLongitude = HemisphereLongitudeType_south;
    i->pointOfSale->hemisphereLatitude = HemisphereLatitudeType_west;
#else
    i->pointOfSale->hemisphereLongitude = HemisphereLongitudeType_west;
    i->pointOfSale->hemisphereLatitude = HemisphereLatitudeType_south;
#endif
    i->pointOfSale->longitude = -123456;
    i->pointOfSale->latitude = 654321;
    i->pointOfSale->accuracy = num(GeoUnitType_microDegree);
}

static TravelerType_t *fullTraveler(void)
{
    TravelerType_t *t;
    NEW(t);
    t->firstName = utf8("Erika");
    t->secondName = utf8("M");
    t->lastName = utf8("Mustermann");
    t->idCard = ia5("ID1");
    t->passportId = ia5("P2");
    t->title = ia5("Dr");
    t->gender = num(GenderType_other);
    t->customerIdIA5 = ia5("C3");
    t->customerIdNum = num(-1);
    t->yearOfBirth = num(2155);
#if FCB_VERSION == 13
    t->dayOfBirth = num(370);
#else
    t->monthOfBirth = num(12);
    t->dayOfBirthInMonth = num(31);
#endif
    t->ticketHolder = 1;
    t->passengerType = num(PassengerType_freeAddonChild);
    t->passengerWithReducedMobility = calloc(1, sizeof(BOOLEAN_t));
    *t->passengerWithReducedMobility = 1;
    t->countryOfResidence = num(999);
    t->countryOfPassport = num(1);
    t->countryOfIdCard = num(80);
    NEW(t->status);
    for (int k = 0; k < 2; ++k) {
        CustomerStatusType_t *s;
        NEW(s);
        if (k == 0) {
            s->statusProviderNum = num(32000);
            s->customerStatus = num(7);
        } else {
            s->statusProviderIA5 = ia5("SP");
            s->customerStatusDescr = ia5("gold");
        }
        ADD(t->status, s);
    }
    return t;
}

static TariffType_t *tariff(int full)
{
    TariffType_t *t;
    NEW(t);
    if (!full) {
        return t;
    }
    t->numberOfPassengers = num(200);
    t->passengerType = num(PassengerType_child);
    t->ageBelow = num(64);
    t->ageAbove = num(1);
    NEW(t->travelerid);
    ADD(t->travelerid, num(TRAVELER_MIN));
    ADD(t->travelerid, num(254));
    t->restrictedToCountryOfResidence = 1;
    NEW(t->restrictedToRouteSection);
    t->restrictedToRouteSection->stationCodeTable = CodeTableType_stationERA;
    t->restrictedToRouteSection->fromStationNum = num(8000105);
    t->restrictedToRouteSection->toStationIA5 = ia5("XYZ");
    NEW(t->seriesDataDetails);
    t->seriesDataDetails->supplyingCarrier = num(1080);
    t->seriesDataDetails->series = num(123456789);
    t->tariffIdNum = num(42);
    t->tariffDesc = utf8("Flexpreis");
    NEW(t->reductionCard);
    CardReferenceType_t *c;
    NEW(c);
    c->cardIssuerNum = num(1080);
    c->cardIdNum = num(7081234567890L);
    c->cardName = utf8("BahnCard 50");
    c->cardType = num(50);
    c->trailingCardIdIA5 = ia5("T");
    ADD(t->reductionCard, c);
    return t;
}

static PlacesType_t *places(void)
{
    PlacesType_t *p;
    NEW(p);
    p->coach = ia5("11");
    p->placeString = ia5("61-65");
    p->placeDescription = utf8("Fenster");
    NEW(p->placeIA5);
    ADD(p->placeIA5, ia5("61"));
    NEW(p->placeNum);
    ADD(p->placeNum, num(1));
    ADD(p->placeNum, num(254));
    return p;
}

static void fillReservation(ReservationData_t *r)
{
    r->trainNum = num(123);
    r->trainIA5 = ia5("ICE123");
    r->departureDate = DAY_MAX;
    r->referenceIA5 = ia5("REF");
    r->referenceNum = num(99);
    r->productOwnerNum = num(1);
    r->productOwnerIA5 = ia5("PO");
    r->productIdNum = num(PRODUCT_MAX);
    r->productIdIA5 = ia5("PID");
    r->serviceBrand = num(32000);
    r->serviceBrandAbrUTF8 = utf8("ICE");
    r->serviceBrandNameUTF8 = utf8("InterCityExpress");
    r->service = ServiceType_carcarriage;
    r->stationCodeTable = num(CodeTableType_proprietaryIssuerStationCodeTable);
    r->fromStationNum = num(9999999);
    r->fromStationIA5 = ia5("FRA");
    r->toStationNum = num(1);
    r->toStationIA5 = ia5("BER");
    r->fromStationNameUTF8 = utf8("Frankfurt");
    r->toStationNameUTF8 = utf8("Berlin");
    r->departureTime = TIME_MAX;
    r->departureUTCOffset = num(-60);
    r->arrivalDate = ARRIVAL_MIN;
    r->arrivalTime = num(0);
    r->arrivalUTCOffset = num(60);
    NEW(r->carrierNum);
    ADD(r->carrierNum, num(1080));
    ADD(r->carrierNum, num(1181));
    NEW(r->carrierIA5);
    ADD(r->carrierIA5, ia5("DB"));
#if FCB_VERSION == 13
    r->classCode = num(TravelClassType_all);
#else
    r->classCode = num(TravelClassType_standardSecond);
#endif
    r->serviceLevel = ia5("A1");
    r->places = places();
    r->additionalPlaces = places();
    r->bicyclePlaces = places();
    NEW(r->compartmentDetails);
    r->compartmentDetails->coachType = num(99);
    r->compartmentDetails->compartmentTypeDescr = utf8("Abteil");
    r->compartmentDetails->position = CompartmentPositionType_lowerLevel;
    r->numberOfOverbooked = 200;
    NEW(r->berth);
    for (int k = 0; k < 2; ++k) {
        BerthDetailData_t *b;
        NEW(b);
        b->berthType = k ? BerthTypeType_t4 : BerthTypeType_single;
        b->numberOfBerths = k ? 999 : 1;
        if (k) {
            b->gender = num(CompartmentGenderType_male);
        }
        ADD(r->berth, b);
    }
#if FCB_VERSION == 3
    NEW(r->tariffs);
    ADD(r->tariffs, tariff(1));
    ADD(r->tariffs, tariff(0));
#else
    NEW(r->tariff);
    ADD(r->tariff, tariff(1));
    ADD(r->tariff, tariff(0));
#endif
    r->priceType = num(PriceTypeType_noPrice);
    r->price = num(12345);
    NEW(r->vatDetail);
    VatDetailType_t *v;
    NEW(v);
    v->country = 999;
    v->percentage = 190;
    v->amount = num(1971);
    v->vatId = ia5("DE123");
    ADD(r->vatDetail, v);
    r->typeOfSupplement = 9;
    r->numberOfSupplements = 200;
    NEW(r->luggage);
    r->luggage->maxHandLuggagePieces = num(99);
    r->luggage->maxNonHandLuggagePieces = num(0);
    NEW(r->luggage->registeredLuggage);
    RegisteredLuggageType_t *l;
    NEW(l);
    l->registrationId = ia5("L1");
    l->maxWeight = num(99);
    l->maxSize = num(300);
    ADD(r->luggage->registeredLuggage, l);
    r->infoText = utf8("Info");
    r->extension = extensionData("res", "x");
}

static ViaStationType_t *via(long station, int depth)
{
    ViaStationType_t *v;
    NEW(v);
    v->stationNum = num(station);
    v->border = depth == 0;
    if (depth > 0) {
        NEW(v->route);
        ADD(v->route, via(station + 1, depth - 1));
        ADD(v->route, via(station + 2, depth - 1));
        NEW(v->alternativeRoutes);
        ADD(v->alternativeRoutes, via(station + 3, depth - 1));
    } else {
        NEW(v->carrierNum);
        ADD(v->carrierNum, num(1080));
        v->seriesId = num(5);
        v->routeId = num(6);
#if FCB_VERSION == 3
        NEW(v->includedServiceBrands);
        ADD(v->includedServiceBrands, num(32000));
        NEW(v->excludedServiceBrands);
        ADD(v->excludedServiceBrands, num(1));
#endif
    }
    return v;
}

static struct OpenTicketData__validRegion *regions(void)
{
    struct OpenTicketData__validRegion *list;
    NEW(list);
    RegionalValidityType_t *r;

    NEW(r);
    r->present = RegionalValidityType_PR_trainLink;
    r->choice.trainLink.trainNum = num(4711);
    r->choice.trainLink.travelDate = -1;
    r->choice.trainLink.departureTime = 600;
    r->choice.trainLink.departureUTCOffset = num(-8);
    r->choice.trainLink.fromStationNum = num(8000105);
    r->choice.trainLink.toStationNameUTF8 = utf8("M\xc3\xbcnchen");
    ADD(list, r);

    NEW(r);
    r->present = RegionalValidityType_PR_viaStations;
    ViaStationType_t *v = via(8000001, 2);
    r->choice.viaStations = *v;
    ADD(list, r);

    NEW(r);
    r->present = RegionalValidityType_PR_zones;
    r->choice.zones.carrierNum = num(1080);
    r->choice.zones.stationCodeTable = CodeTableType_localCarrierStationCodeTable;
    r->choice.zones.entryStationNum = num(1);
    r->choice.zones.city = num(9000000000L);
    NEW(r->choice.zones.zoneId);
    ADD(r->choice.zones.zoneId, num(100));
    ADD(r->choice.zones.zoneId, num(-100));
    r->choice.zones.binaryZoneId = OCTET_STRING_new_fromBuf(&asn_DEF_OCTET_STRING, "\xff\x00", 2);
    r->choice.zones.nutsCode = ia5("DE300");
    ADD(list, r);

    NEW(r);
    r->present = RegionalValidityType_PR_lines;
    r->choice.lines.carrierIA5 = ia5("BVG");
    NEW(r->choice.lines.lineId);
    ADD(r->choice.lines.lineId, num(7));
    r->choice.lines.terminatingStationIA5 = ia5("Z");
#if FCB_VERSION == 13
    r->choice.lines.city = num(9999999);
    r->choice.lines.binaryZoneId = OCTET_STRING_new_fromBuf(&asn_DEF_OCTET_STRING, "\x01\x80", 2);
#else
    r->choice.lines.city = num(12345678901L);
#endif
    ADD(list, r);

    NEW(r);
    r->present = RegionalValidityType_PR_polygone;
    r->choice.polygone.firstEdge.longitude = 1;
    r->choice.polygone.firstEdge.latitude = -1;
    for (int k = 0; k < 3; ++k) {
        DeltaCoordinates_t *d;
        NEW(d);
        d->longitude = k * 1000;
        d->latitude = -k;
        ADD(&r->choice.polygone.edges, d);
    }
    ADD(list, r);
    return list;
}

static void fillOpenTicket(OpenTicketData_t *o)
{
    o->referenceNum = num(1);
    o->referenceIA5 = ia5("OT");
    o->productOwnerNum = num(1080);
    o->productIdNum = num(0);
    o->extIssuerId = num(2);
    o->issuerAuthorizationId = num(3);
    o->returnIncluded = 1;
    o->stationCodeTable = CodeTableType_stationUICReservation;
    o->fromStationNum = num(8000105);
    o->toStationNum = num(8000261);
    o->fromStationNameUTF8 = utf8("Frankfurt(Main)Hbf");
    o->toStationNameUTF8 = utf8("M\xc3\xbcnchen Hbf");
    o->validRegionDesc = utf8("region");
    o->validRegion = regions();
    NEW(o->returnDescription);
    o->returnDescription->fromStationNum = num(8000261);
    o->returnDescription->toStationIA5 = ia5("FRA");
    o->returnDescription->validReturnRegionDesc = utf8("back");
    NEW(o->returnDescription->validReturnRegion);
    RegionalValidityType_t *r;
    NEW(r);
    r->present = RegionalValidityType_PR_trainLink;
    r->choice.trainLink.travelDate = DAY_MAX;
    r->choice.trainLink.departureTime = TIME_MAX;
    ADD(o->returnDescription->validReturnRegion, r);
    o->validFromDay = FROM_DAY_MIN;
    o->validFromTime = num(0);
    o->validFromUTCOffset = num(-4);
    o->validUntilDay = DAY_MAX;
    o->validUntilTime = num(TIME_MAX);
    NEW(o->activatedDay);
    ADD(o->activatedDay, num(0));
    ADD(o->activatedDay, num(DAY_MAX));
    o->classCode = num(TravelClassType_first);
    o->serviceLevel = ia5("B");
    NEW(o->carrierNum);
    ADD(o->carrierNum, num(1080));
    NEW(o->carrierIA5);
    ADD(o->carrierIA5, ia5("DB"));
    ADD(o->carrierIA5, ia5("SBB"));
    NEW(o->includedServiceBrands);
    ADD(o->includedServiceBrands, num(1));
    NEW(o->excludedServiceBrands);
    ADD(o->excludedServiceBrands, num(32000));
    NEW(o->tariffs);
    ADD(o->tariffs, tariff(1));
    o->price = num(999999);
    NEW(o->includedAddOns);
    IncludedOpenTicketType_t *a;
    NEW(a);
    a->productOwnerNum = num(1181);
    a->externalIssuerId = num(77);
    a->stationCodeTable = CodeTableType_stationERA;
    a->validRegion = (void *)regions();
    a->validFromDay = 700;
    a->validUntilDay = UNTIL_DAY_MIN;
#if FCB_VERSION == 13
    a->classCode = num(TravelClassType_business);
#else
    a->classCode = num(TravelClassType_premiumFirst);
#endif
#if FCB_VERSION != 13
    NEW(a->includedTransportType);
    ADD(a->includedTransportType, num(31));
#endif
    a->extension = extensionData("addon", "");
    ADD(o->includedAddOns, a);
    NEW(o->luggage);
#if FCB_VERSION != 13
    NEW(o->includedTransportType);
    ADD(o->includedTransportType, num(0));
    NEW(o->excludedTransportType);
    ADD(o->excludedTransportType, num(31));
#endif
    o->infoText = utf8("open");
}

static void fillPass(PassData_t *p)
{
    p->referenceIA5 = ia5("PASS");
    p->passType = num(250);
    p->passDescription = utf8("Interrail");
    p->classCode = num(TravelClassType_first);
    p->validFromDay = 700;
    p->validFromTime = num(60);
    p->validUntilDay = UNTIL_DAY_MIN;
    p->validUntilUTCOffset = num(4);
    NEW(p->validityPeriodDetails);
    NEW(p->validityPeriodDetails->validityPeriod);
    for (int k = 0; k < 2; ++k) {
        ValidityPeriodType_t *v;
        NEW(v);
        v->validFromDay = k ? FROM_DAY_MIN : 0;
        v->validFromTime = num(k ? TIME_MAX : 0);
        v->validUntilDay = k ? DAY_MAX : 0;
        v->validUntilUTCOffset = num(-60);
        ADD(p->validityPeriodDetails->validityPeriod, v);
    }
    NEW(p->validityPeriodDetails->excludedTimeRange);
    TimeRangeType_t *t;
    NEW(t);
    t->fromTime = 0;
    t->untilTime = TIME_MAX;
    ADD(p->validityPeriodDetails->excludedTimeRange, t);
    p->numberOfValidityDays = num(DAY_MAX);
#if FCB_VERSION == 3
    NEW(p->trainValidity);
    p->trainValidity->validFromDay = -367;
    p->trainValidity->validFromTime = num(1);
    p->trainValidity->validUntilDay = 500;
    NEW(p->trainValidity->includedCarrierIA5);
    ADD(p->trainValidity->includedCarrierIA5, ia5("ABC"));
    NEW(p->trainValidity->excludedServiceBrands);
    ADD(p->trainValidity->excludedServiceBrands, num(32000));
    p->trainValidity->boardingOrArrival = BoardingOrArrivalRestrictionType_arrival;
#endif
    p->numberOfPossibleTrips = num(1);
    p->numberOfDaysOfTravel = num(250);
    NEW(p->countries);
    ADD(p->countries, num(80));
    ADD(p->countries, num(250));
    NEW(p->excludedCarrierNum);
    ADD(p->excludedCarrierNum, num(1));
    p->price = num(-5);
}

static void fillCarCarriage(CarCarriageReservationData_t *c)
{
    c->trainNum = num(1);
    c->beginLoadingDate = -1;
    c->beginLoadingTime = num(TIME_MAX);
    c->loadingUTCOffset = num(60);
    c->serviceBrand = num(1);
    c->stationCodeTable = num(CodeTableType_stationUIC);
    c->coach = ia5("3");
    c->place = ia5("7");
    setIa5(&c->numberPlate, "F-AB 123");
    c->trailerPlate = ia5("T-1");
    c->carCategory = 9;
    c->boatCategory = num(6);
    c->textileRoof = 1;
    c->roofRackType = RoofRackType_otherRack;
    c->roofRackHeight = num(99);
    c->attachedBoats = num(2);
    c->attachedBicycles = num(4);
    c->attachedSurfboards = num(5);
    c->loadingListEntry = num(999);
    c->loadingDeck = num(LoadingDeckType_lower);
    c->tariff.numberOfPassengers = num(3);
    c->tariff.tariffDesc = utf8("Auto");
    c->priceType = num(PriceTypeType_supplement);
    c->price = num(100);
    c->infoText = utf8("car");
}

static DocumentData_t *document(DocumentData__ticket_PR kind)
{
    DocumentData_t *d;
    NEW(d);
    d->ticket.present = kind;
    switch (kind) {
    case DocumentData__ticket_PR_reservation:
        NEW(d->token);
        d->token->tokenProviderNum = num(1080);
        d->token->tokenProviderIA5 = ia5("DB");
        d->token->tokenSpecification = ia5("spec");
        OCTET_STRING_fromBuf(&d->token->token, "\x00\x01\x02", 3);
        fillReservation(&d->ticket.choice.reservation);
        break;
    case DocumentData__ticket_PR_carCarriageReservation:
        fillCarCarriage(&d->ticket.choice.carCarriageReservation);
        break;
    case DocumentData__ticket_PR_openTicket:
        fillOpenTicket(&d->ticket.choice.openTicket);
        break;
    case DocumentData__ticket_PR_pass:
        fillPass(&d->ticket.choice.pass);
        break;
    case DocumentData__ticket_PR_voucher: {
        VoucherData_t *v = &d->ticket.choice.voucher;
        v->referenceNum = num(5);
        v->validFromYear = 2016;
        v->validFromDay = 0;
        v->validUntilYear = 2269;
        v->validUntilDay = DAY_MAX;
        v->value = 2500;
        v->type = num(32000);
        break;
    }
    case DocumentData__ticket_PR_customerCard: {
        CustomerCardData_t *c = &d->ticket.choice.customerCard;
        c->customer = fullTraveler();
        c->cardIdIA5 = ia5("7081");
        c->validFromYear = 2024;
        c->validFromDay = num(1);
        c->validUntilYear = 1;
        c->validUntilDay = num(0);
        c->classCode = num(TravelClassType_second);
        c->cardType = num(1000);
        c->cardTypeDescr = utf8("BahnCard 25");
        c->customerStatus = num(3);
        NEW(c->includedServices);
        ADD(c->includedServices, num(1));
        ADD(c->includedServices, num(70000000000L));
        break;
    }
    case DocumentData__ticket_PR_counterMark: {
        CountermarkData_t *c = &d->ticket.choice.counterMark;
        c->ticketReferenceNum = num(8);
        c->numberOfCountermark = 1;
        c->totalOfCountermarks = 200;
        OCTET_STRING_fromString(&c->groupName, "Gruppe");
        c->validRegion = (void *)regions();
        c->returnIncluded = 1;
        NEW(c->returnDescription);
        c->validFromDay = FROM_DAY_MIN;
        c->validUntilDay = DAY_MAX;
        c->classCode = num(TravelClassType_notApplicable);
        break;
    }
    case DocumentData__ticket_PR_parkingGround: {
        ParkingGroundData_t *p = &d->ticket.choice.parkingGround;
        setIa5(&p->parkingGroundId, "P1");
        p->fromParkingDate = FROM_DAY_MIN;
        p->untilParkingDate = DAY_MAX;
        p->accessCode = ia5("1234");
        OCTET_STRING_fromString(&p->location, "Parkhaus");
        p->stationNum = num(8000105);
        p->stationIA5 = utf8("Gare \xc3\xa9");
        p->numberPlate = ia5("B-X 1");
        p->price = num(700);
        break;
    }
    case DocumentData__ticket_PR_fipTicket: {
        FIPTicketData_t *f = &d->ticket.choice.fipTicket;
        f->validFromDay = FROM_DAY_MIN;
        f->validUntilDay = UNTIL_DAY_MIN;
        NEW(f->activatedDay);
        ADD(f->activatedDay, num(DAY_MAX));
        f->numberOfTravelDays = 200;
        f->includesSupplements = 1;
        f->classCode = num(TravelClassType_first);
        break;
    }
    case DocumentData__ticket_PR_stationPassage: {
        StationPassageData_t *s = &d->ticket.choice.stationPassage;
        s->productName = utf8("Bahnsteig");
        NEW(s->stationNum);
        ADD(s->stationNum, num(8000105));
        NEW(s->stationNameUTF8);
        ADD(s->stationNameUTF8, utf8("Frankfurt"));
        ADD(s->stationNameUTF8, utf8("K\xc3\xb6ln"));
        NEW(s->areaCodeIA5);
        ADD(s->areaCodeIA5, ia5("A"));
        s->validFromDay = 700;
        s->validUntilDay = UNTIL_DAY_MIN;
        s->numberOfDaysValid = num(3);
        break;
    }
    case DocumentData__ticket_PR_extension:
        setIa5(&d->ticket.choice.extension.extensionId, "+DEx");
        OCTET_STRING_fromBuf(&d->ticket.choice.extension.extensionData, "\xde\xad", 2);
        break;
    case DocumentData__ticket_PR_delayConfirmation: {
        DelayConfirmation_t *c = &d->ticket.choice.delayConfirmation;
        c->trainNum = num(4711);
        c->departureYear = num(2269);
        c->departureDay = num(366);
        c->departureTime = num(TIME_MAX);
        c->departureUTCOffset = num(-60);
        c->stationCodeTable = CodeTableType_stationUICReservation;
        c->stationNum = num(8000105);
        c->delay = 999;
        c->trainCancelled = 1;
        c->confirmationType = num(ConfirmationType_trainLinkedTicketDelay);
        NEW(c->affectedTickets);
        TicketLinkType_t *t;
        NEW(t);
        t->referenceIA5 = ia5("R");
        t->ticketType = TicketType_carCarriageReservation;
        t->linkMode = LinkMode_onlyValidInCombination;
        ADD(c->affectedTickets, t);
        ADD(c->affectedTickets, calloc(1, sizeof(TicketLinkType_t)));
        break;
    }
    default:
        break;
    }
    return d;
}

static void emit(const char *suffix, UicRailTicketData_t *ticket)
{
    char name[64];
    snprintf(name, sizeof(name), "%s%s", PREFIX, suffix);
    char errbuf[256];
    size_t errlen = sizeof(errbuf);
    if (asn_check_constraints(&asn_DEF_UicRailTicketData, ticket, errbuf, &errlen)) {
        fprintf(stderr, "%s: constraint violated: %s\n", name, errbuf);
        exit(1);
    }
    void *buffer = NULL;
    const ssize_t size = uper_encode_to_new_buffer(&asn_DEF_UicRailTicketData, NULL, ticket, &buffer);
    if (size < 0) {
        fprintf(stderr, "%s: encoding failed\n", name);
        exit(1);
    }
    printf("static const unsigned char %s[] = {", name);
    for (ssize_t k = 0; k < size; ++k) {
        printf("%s0x%02x,", k % 16 ? " " : "\n    ", ((unsigned char *)buffer)[k]);
    }
    printf("\n};\n\n");
    free(buffer);
}

int main(void)
{
    printf("// Written by tests/uper/fcbencoder from the published version %s module; do not edit.\n\n#pragma once\n\n",
        FCB_VERSION == 13      ? "1.3"
            : FCB_VERSION == 2 ? "2"
                               : "3");

    UicRailTicketData_t minimal = { 0 };
    fillIssuing(&minimal.issuingDetail, 0);
    emit("Minimal", &minimal);

    UicRailTicketData_t reservation = { 0 };
    fillIssuing(&reservation.issuingDetail, 1);
    NEW(reservation.travelerDetail);
    NEW(reservation.travelerDetail->traveler);
    ADD(reservation.travelerDetail->traveler, fullTraveler());
    ADD(reservation.travelerDetail->traveler, calloc(1, sizeof(TravelerType_t)));
    reservation.travelerDetail->preferredLanguage = ia5("DE");
    reservation.travelerDetail->groupName = utf8("Gruppe");
    NEW(reservation.transportDocument);
    ADD(reservation.transportDocument, document(DocumentData__ticket_PR_reservation));
    NEW(reservation.controlDetail);
    NEW(reservation.controlDetail->identificationByCardReference);
    CardReferenceType_t *card;
    NEW(card);
    card->cardIdIA5 = ia5("CARD");
    card->leadingCardIdNum = num(1);
    ADD(reservation.controlDetail->identificationByCardReference, card);
    reservation.controlDetail->identificationByIdCard = 1;
    reservation.controlDetail->identificationItem = num(12);
    reservation.controlDetail->onlineValidationRequired = 1;
    reservation.controlDetail->randomDetailedValidationRequired = num(99);
    reservation.controlDetail->reductionCardCheckRequired = 1;
    reservation.controlDetail->infoText = utf8("control");
    NEW(reservation.controlDetail->includedTickets);
    TicketLinkType_t *link;
    NEW(link);
    link->referenceNum = num(321);
    link->issuerName = utf8("SBB");
    link->productOwnerNum = num(1085);
    ADD(reservation.controlDetail->includedTickets, link);
    reservation.controlDetail->extension = extensionData("ctl", "c");
    NEW(reservation.extension);
    ADD(reservation.extension, extensionData("a", "1"));
    ADD(reservation.extension, extensionData("b", "22"));
    emit("Reservation", &reservation);

    UicRailTicketData_t all = { 0 };
    fillIssuing(&all.issuingDetail, 1);
    NEW(all.transportDocument);
    for (int kind = DocumentData__ticket_PR_reservation; kind <= DocumentData__ticket_PR_delayConfirmation; ++kind) {
        ADD(all.transportDocument, document(kind));
    }
    emit("AllDocuments", &all);
    return 0;
}
