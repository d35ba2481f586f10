/* Writes the FCB tickets of the conversion tests with a uPER encoder that asn1c
 * generates from a published uicRailTicketData module; see README.md. Built once
 * per schema version with FCB_VERSION set to 13, 2 or 3, which names the arrays;
 * each run prints one part of a C++ header. */

#include "UicRailTicketData.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef FCB_VERSION
#error "set FCB_VERSION to 13, 2 or 3"
#endif

/* Two steps are needed, because # does not expand its operand: STR(FCB_VERSION) gives "13", while
   STR2(FCB_VERSION) would give "FCB_VERSION". */
#define STR2(x) #x
#define STR(x) STR2(x)

#if FCB_VERSION == 3
/* The schema versions name this member differently. The macro lets one fixture function serve all
   of them. */
#define RESERVATION_TARIFFS tariffs
/* In version 3 the issuing time is a plain number, in the others a pointer to an optional one. */
#define SET_ISSUING_TIME(i, v) ((i)->issuingTime = (v))
#else
#define RESERVATION_TARIFFS tariff
#define SET_ISSUING_TIME(i, v) ((i)->issuingTime = num(v))
#endif

/* Clears the struct, so each optional member starts as NULL, which means absent. The fixtures rely
   on this for everything they leave out. */
#define NEW(x) ((x) = calloc(1, sizeof(*(x))))
/* Stores the pointer, not a copy, so an element may still be filled in after it was added. The
   order of the calls is the order in the encoded list. */
#define ADD(owner, elem) ASN_SEQUENCE_ADD(&(owner)->list, (elem))

/* Makes the pointer that an optional integer needs; num(0) is therefore a present zero, unlike
   NULL. */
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

/* The text has to be UTF-8 already; -1 takes its length from the terminating zero. */
static UTF8String_t *utf8(const char *s)
{
    return OCTET_STRING_new_fromBuf(&asn_DEF_UTF8String, s, -1);
}

/* 10 May 2024, 10:00 UTC */
static void issuing(UicRailTicketData_t *t)
{
    t->issuingDetail.issuingYear = 2024;
    /* Day of the year: 2024 is a leap year, so April ends with day 31 + 29 + 31 + 30 = 121, and 10
       May is day 131. */
    t->issuingDetail.issuingDay = 131;
    SET_ISSUING_TIME(&t->issuingDetail, 600);
}

/* A NULL name is left out of the encoding, which differs from an empty string. Each traveler is
   marked as ticket holder. */
static TravelerType_t *traveler(const char *first, const char *second, const char *last)
{
    TravelerType_t *p;
    NEW(p);
    if (first) {
        p->firstName = utf8(first);
    }
    if (second) {
        p->secondName = utf8(second);
    }
    if (last) {
        p->lastName = utf8(last);
    }
    p->ticketHolder = 1;
    return p;
}

/* Creates the traveler detail and its list on the first call, so that a ticket without travelers
   has neither. Later calls append. */
static void addTraveler(UicRailTicketData_t *t, TravelerType_t *p)
{
    if (!t->travelerDetail) {
        NEW(t->travelerDetail);
    }
    if (!t->travelerDetail->traveler) {
        NEW(t->travelerDetail->traveler);
    }
    ADD(t->travelerDetail->traveler, p);
}

/* Appends a document whose kind selects the member of the choice that is encoded. The caller has
   to fill that same member; addReservation(), addOpenTicket() and addCustomerCard() pair the two. */
static DocumentData_t *addDocument(UicRailTicketData_t *t, int kind)
{
    DocumentData_t *d;
    NEW(d);
    d->ticket.present = kind;
    if (!t->transportDocument) {
        NEW(t->transportDocument);
    }
    ADD(t->transportDocument, d);
    return d;
}

/* The pointer leads into the document, which the ticket's list already holds, so the members set
   through it are encoded without another call. */
static ReservationData_t *addReservation(UicRailTicketData_t *t)
{
    return &addDocument(t, DocumentData__ticket_PR_reservation)->ticket.choice.reservation;
}

static OpenTicketData_t *addOpenTicket(UicRailTicketData_t *t)
{
    return &addDocument(t, DocumentData__ticket_PR_openTicket)->ticket.choice.openTicket;
}

static CustomerCardData_t *addCustomerCard(UicRailTicketData_t *t)
{
    CustomerCardData_t *c = &addDocument(t, DocumentData__ticket_PR_customerCard)->ticket.choice.customerCard;
    /* The year is a plain number that cannot be left out, so each card gets one here. */
    c->validFromYear = 2024;
    return c;
}

/* NULL leaves the description out, while "" encodes one that is present but empty;
   emptyFirstTariff() depends on the difference. */
static TariffType_t *tariff(const char *desc)
{
    TariffType_t *t;
    NEW(t);
    if (desc) {
        t->tariffDesc = utf8(desc);
    }
    return t;
}

/* Zero stands for no number here, so a card number of 0 cannot be made with this helper. */
static CardReferenceType_t *card(const char *name, long idNum, const char *idIA5)
{
    CardReferenceType_t *c;
    NEW(c);
    if (name) {
        c->cardName = utf8(name);
    }
    if (idNum) {
        c->cardIdNum = num(idNum);
    }
    if (idIA5) {
        c->cardIdIA5 = ia5(idIA5);
    }
    return c;
}

/* A train number of 0 or a NULL text leaves that member out. Date and time are plain numbers and
   are thus set for every link. Stations and the UTC offset are up to the caller. */
static RegionalValidityType_t *trainLink(long trainNum, const char *trainIA5, long travelDate, long departureTime)
{
    RegionalValidityType_t *r;
    NEW(r);
    r->present = RegionalValidityType_PR_trainLink;
    TrainLinkType_t *l = &r->choice.trainLink;
    if (trainNum) {
        l->trainNum = num(trainNum);
    }
    if (trainIA5) {
        l->trainIA5 = ia5(trainIA5);
    }
    l->travelDate = travelDate;
    l->departureTime = departureTime;
    return r;
}

/* A region without a train, put in front of the links to see that it is passed over. */
static RegionalValidityType_t *zone(void)
{
    RegionalValidityType_t *r;
    NEW(r);
    r->present = RegionalValidityType_PR_zones;
    r->choice.zones.zoneId = calloc(1, sizeof(*r->choice.zones.zoneId));
    ADD(r->choice.zones.zoneId, num(100));
    return r;
}

static RegionalValidityType_t *viaStation(void)
{
    RegionalValidityType_t *r;
    NEW(r);
    r->present = RegionalValidityType_PR_viaStations;
    r->choice.viaStations.stationNum = num(8500218);
    return r;
}

/* A complete reservation: every member the conversion reads. */
static void reservation(UicRailTicketData_t *t)
{
    issuing(t);
    t->issuingDetail.issuerNum = num(1080);
    t->issuingDetail.issuerName = utf8("DB Fernverkehr AG");
    addTraveler(t, traveler("Anna", "Maria", "Muster"));
    ReservationData_t *r = addReservation(t);
    r->trainNum = num(599);
    r->serviceBrandAbrUTF8 = utf8("ICE");
    r->referenceIA5 = ia5("RES1");
    r->stationCodeTable = num(CodeTableType_stationUIC);
    r->fromStationNum = num(8000105);
    r->fromStationNameUTF8 = utf8("Frankfurt(Main)Hbf");
    r->toStationNum = num(8700011);
    r->toStationNameUTF8 = utf8("Paris Est");
    /* Counted in days from the issuing date: 12 May 2024. Times are minutes of the day, so 600 is
       10:00. */
    r->departureDate = 2;
    r->departureTime = 600;
    /* Quarters of an hour to add to local time to get UTC: -8 * 15 is minus two hours, so 10:00 is
       08:00 UTC. */
    r->departureUTCOffset = num(-8);
    r->arrivalTime = num(960);
    r->arrivalUTCOffset = num(-8);
    r->classCode = num(TravelClassType_first);
    NEW(r->places);
    r->places->coach = ia5("11");
    /* The coach has places both as text and as numbers, so a reader has to take in both lists. */
    NEW(r->places->placeIA5);
    ADD(r->places->placeIA5, ia5("12"));
    NEW(r->places->placeNum);
    ADD(r->places->placeNum, num(45));
    ADD(r->places->placeNum, num(46));
    NEW(r->RESERVATION_TARIFFS);
    ADD(r->RESERVATION_TARIFFS, tariff("Flexpreis"));
    /* The second tariff has no description, just cards, so the card has to be found behind a
       tariff that has none. */
    TariffType_t *reduced = tariff(NULL);
    NEW(reduced->reductionCard);
    /* This number needs a long of more than 32 bits. The text beside it shows up in the result if
       the number does not take precedence. */
    ADD(reduced->reductionCard, card("BahnCard 50", 7081411234567L, "IGNORED"));
    ADD(reduced->reductionCard, card("Second card", 1, NULL));
    ADD(r->RESERVATION_TARIFFS, reduced);
    /* In the smallest unit; with the default of two decimals this is 123.50. */
    r->price = num(12350);
}

/* Codes of other tables, no issuer, no brand, no places, no price. */
static void reservationLocalCodes(UicRailTicketData_t *t)
{
    issuing(t);
    ReservationData_t *r = addReservation(t);
    r->trainIA5 = ia5("RE 7");
    /* The station numbers belong to another table here, so 123 must not be taken for a UIC code. */
    r->stationCodeTable = num(CodeTableType_stationERA);
    r->fromStationNum = num(123);
    r->fromStationNameUTF8 = utf8("Alpha");
    r->toStationIA5 = ia5("XYZ");
    r->toStationNameUTF8 = utf8("Beta");
    /* The departure date stays 0, the issuing day itself, at 08:00. */
    r->departureTime = 480;
}

/* Complete except for the station names. */
static void reservationUnnamed(UicRailTicketData_t *t)
{
    issuing(t);
    t->issuingDetail.issuerNum = num(1080);
    ReservationData_t *r = addReservation(t);
    r->trainNum = num(599);
    r->referenceIA5 = ia5("RES1");
    /* Without a code table the schema's default applies, which is the UIC table. */
    r->fromStationNum = num(8000105);
    r->toStationNum = num(8700011);
    r->departureTime = 600;
    r->price = num(100);
}

/* transportDocument stays NULL, so the encoded ticket lacks the whole list instead of having an
   empty one. */
static void noDocuments(UicRailTicketData_t *t)
{
    issuing(t);
    t->issuingDetail.issuerNum = num(80);
}

static void issuerPnr(UicRailTicketData_t *t)
{
    issuing(t);
    t->issuingDetail.securityProviderIA5 = ia5("AB");
    t->issuingDetail.issuerPNR = ia5("ABC123");
    /* The PNR of the issuer and the document's own reference differ, so the result tells which of
       them was taken. The issuer is known by the text of the security provider alone. */
    addReservation(t)->referenceIA5 = ia5("XYZ");
}

static void referenceNumber(UicRailTicketData_t *t)
{
    issuing(t);
    t->issuingDetail.securityProviderNum = num(12345);
    t->issuingDetail.issuerName = utf8("Bahn");
    ReservationData_t *r = addReservation(t);
    /* Present but empty, next to a usable number: a reader that tests for presence alone would end
       up with an empty reference. */
    r->referenceIA5 = ia5("");
    r->referenceNum = num(4711);
}

static void passThenReservation(UicRailTicketData_t *t)
{
    issuing(t);
    t->issuingDetail.issuerIA5 = ia5("XY");
    PassData_t *p = &addDocument(t, DocumentData__ticket_PR_pass)->ticket.choice.pass;
    /* The first document offers an empty description and a class that does not apply; the tariff
       of the second one has the first usable text. */
    p->passDescription = utf8("");
    p->classCode = num(TravelClassType_notApplicable);
    ReservationData_t *r = addReservation(t);
    NEW(r->RESERVATION_TARIFFS);
    ADD(r->RESERVATION_TARIFFS, tariff("Flex"));
}

static void passDescription(UicRailTicketData_t *t)
{
    issuing(t);
    PassData_t *p = &addDocument(t, DocumentData__ticket_PR_pass)->ticket.choice.pass;
    /* Description and info text are both filled, to show which one wins. */
    p->passDescription = utf8("Interrail");
    p->infoText = utf8("Info");
    /* Three days after issuing, 13 May 2024. */
    p->validFromDay = 3;
    p->validUntilDay = 30;
    p->price = num(9999);
}

static void emptyFirstTariff(UicRailTicketData_t *t)
{
    issuing(t);
    ReservationData_t *r = addReservation(t);
    NEW(r->RESERVATION_TARIFFS);
    /* An empty description comes first, then a named tariff and an info text, so that the choice
       among the three can be checked. */
    ADD(r->RESERVATION_TARIFFS, tariff(""));
    ADD(r->RESERVATION_TARIFFS, tariff("Second"));
    r->infoText = utf8("Info");
}

static void classAfterNotApplicable(UicRailTicketData_t *t)
{
    issuing(t);
    /* The first document has a class that says nothing, so the search has to go on to the second. */
    addReservation(t)->classCode = num(TravelClassType_notApplicable);
    addOpenTicket(t)->classCode = num(TravelClassType_second);
}

static void classTourist(UicRailTicketData_t *t)
{
    issuing(t);
    addReservation(t)->classCode = num(TravelClassType_tourist);
}

/* Together with cardThenPrice() this puts the document that has a price before and after one that
   has none. */
static void priceThenCard(UicRailTicketData_t *t)
{
    issuing(t);
    addReservation(t)->price = num(1250);
    addCustomerCard(t);
}

static void cardThenPrice(UicRailTicketData_t *t)
{
    issuing(t);
    t->issuingDetail.currency = ia5("CHF");
    /* Three decimals instead of the default two: the price of 12500 below is 12.500 CHF, not
       125.00. */
    t->issuingDetail.currencyFract = num(3);
    addCustomerCard(t);
    addReservation(t)->price = num(12500);
}

/* Two holders with the same last name, so mixing up the entries shows in the first name. */
static void twoTravelers(UicRailTicketData_t *t)
{
    issuing(t);
    addTraveler(t, traveler("Anna", NULL, "Muster"));
    addTraveler(t, traveler("Max", NULL, "Muster"));
}

static void lastNameOnly(UicRailTicketData_t *t)
{
    issuing(t);
    addTraveler(t, traveler(NULL, NULL, "Muster"));
}

static void firstNameOnly(UicRailTicketData_t *t)
{
    issuing(t);
    addTraveler(t, traveler("Anna", NULL, NULL));
}

/* Validity from the second document, in a fixed zone; the end in local time. */
static void openTicketValidity(UicRailTicketData_t *t)
{
    issuing(t);
    /* The card comes first and has a year but no days, so the validity has to come from the open
       ticket behind it. */
    addCustomerCard(t);
    OpenTicketData_t *o = addOpenTicket(t);
    /* One day after issuing, 11 May, at 480 minutes = 08:00; the offset of -8 makes that 06:00
       UTC. */
    o->validFromDay = 1;
    o->validFromTime = num(480);
    o->validFromUTCOffset = num(-8);
    o->validUntilDay = 2;
}

static void openTicketStations(OpenTicketData_t *o)
{
    o->fromStationNum = num(8503000);
    /* The escape \xbc ends at the r, which is no hexadecimal digit, so the literal needs no split. */
    o->fromStationNameUTF8 = utf8("Z\xc3\xbcrich HB");
    o->toStationNum = num(8507000);
    o->toStationNameUTF8 = utf8("Bern");
}

/* Creates the return description, so it has to run before a caller adds regions to it. The
   stations are those of openTicketStations() swapped, with the destination code as text instead of
   a number. */
static void returnStations(OpenTicketData_t *o)
{
    NEW(o->returnDescription);
    o->returnDescription->fromStationNum = num(8507000);
    o->returnDescription->fromStationNameUTF8 = utf8("Bern");
    o->returnDescription->toStationIA5 = ia5("8503000");
    o->returnDescription->toStationNameUTF8 = utf8("Z\xc3\xbcrich HB");
}

/* Stations and a day, no regions; a return description that is not included. */
static void openTicket(UicRailTicketData_t *t)
{
    issuing(t);
    t->issuingDetail.issuerNum = num(1185);
    addTraveler(t, traveler("Anna", NULL, "Muster"));
    OpenTicketData_t *o = addOpenTicket(t);
    o->referenceNum = num(4711);
    openTicketStations(o);
    o->validFromDay = 1;
    o->validUntilDay = 1;
    o->classCode = num(TravelClassType_first);
    NEW(o->tariffs);
    TariffType_t *reduced = tariff(NULL);
    NEW(reduced->reductionCard);
    /* The 0 leaves out the card number, so the text H123 is the card's sole identification. */
    ADD(reduced->reductionCard, card("Halbtax", 0, "H123"));
    ADD(o->tariffs, reduced);
    o->price = num(5500);
    returnStations(o);
    NEW(o->returnDescription->validReturnRegion);
    /* returnIncluded stays 0, so train 812 must not turn up in the result although it is fully
       described. */
    RegionalValidityType_t *link = trainLink(812, NULL, 2, 600);
    ADD(o->returnDescription->validReturnRegion, link);
}

/* Train links outbound and back; a zone and a via station are skipped. */
static void openTicketRegions(UicRailTicketData_t *t)
{
    issuing(t);
    t->issuingDetail.issuerNum = num(1185);
    t->issuingDetail.issuerPNR = ia5("PNR9");
    OpenTicketData_t *o = addOpenTicket(t);
    o->referenceIA5 = ia5("OT1");
    openTicketStations(o);
    o->validFromDay = 1;
    NEW(o->validRegion);
    /* The zone stands in front of the two train links, so taking the first region for a train
       would fail. */
    ADD(o->validRegion, zone());
    ADD(o->validRegion, trainLink(123, NULL, 1, 480));
    /* No number, just the text "IC 5", with stations of its own; the link before it has none and
       depends on those of the ticket. */
    RegionalValidityType_t *named = trainLink(0, "IC 5", 0, 600);
    named->choice.trainLink.fromStationNum = num(8500218);
    named->choice.trainLink.fromStationNameUTF8 = utf8("Olten");
    named->choice.trainLink.toStationNameUTF8 = utf8("Basel SBB");
    named->choice.trainLink.departureUTCOffset = num(-8);
    ADD(o->validRegion, named);
    o->returnIncluded = 1;
    returnStations(o);
    NEW(o->returnDescription->validReturnRegion);
    ADD(o->returnDescription->validReturnRegion, viaStation());
    RegionalValidityType_t *back = trainLink(812, NULL, 2, 1020);
    /* Replaces the destination alone, so the departure still has to come from the return
       description. */
    back->choice.trainLink.toStationNameUTF8 = utf8("Winterthur");
    ADD(o->returnDescription->validReturnRegion, back);
}

/* No station names; the only train link names its departure alone. */
static void openTicketUnnamed(UicRailTicketData_t *t)
{
    issuing(t);
    OpenTicketData_t *o = addOpenTicket(t);
    /* A station number without a name; the destination is missing altogether. */
    o->fromStationNum = num(8503000);
    o->validFromDay = 1;
    NEW(o->validRegion);
    RegionalValidityType_t *link = trainLink(123, NULL, 1, 480);
    link->choice.trainLink.fromStationNameUTF8 = utf8("Olten");
    ADD(o->validRegion, link);
}

/* Return included but without regions: only the outbound journey. */
static void openTicketReturnWithoutRegions(UicRailTicketData_t *t)
{
    issuing(t);
    OpenTicketData_t *o = addOpenTicket(t);
    openTicketStations(o);
    /* The return is included and has stations, but no region names a train for it. */
    o->returnIncluded = 1;
    returnStations(o);
}

static void customerCard(UicRailTicketData_t *t)
{
    issuing(t);
    addTraveler(t, traveler("Anna", NULL, "Muster"));
    CustomerCardData_t *c = addCustomerCard(t);
    /* The customer on the card differs from the traveler of the ticket, so the name in the result
       tells which one was read. */
    c->customer = traveler("Other", NULL, "Person");
    c->cardIdNum = num(7081);
    c->cardIdIA5 = ia5("IGNORED");
    c->validFromDay = num(1);
    /* Counted from validFromYear: 2024 + 1 = 2025. */
    c->validUntilYear = 1;
    /* A present zero, which is not the same as a missing day. */
    c->validUntilDay = num(0);
    c->cardTypeDescr = utf8("BahnCard 25");
}

static void customerCardBare(UicRailTicketData_t *t)
{
    issuing(t);
    addTraveler(t, traveler("Anna", NULL, "Muster"));
    addTraveler(t, traveler("Max", NULL, "Muster"));
    CustomerCardData_t *c = addCustomerCard(t);
    /* With no number on the card, the text is the identification; no customer is given either,
       just two travelers. */
    c->cardIdIA5 = ia5("ABC");
    c->validFromDay = num(1);
    /* validUntilYear stays 0, so the end is in 2024. That is a leap year, and day 365 is 30
       December. */
    c->validUntilDay = num(365);
}

/* Checks the constraints first, so that a bad value is reported with the ticket's name, then
   prints the bytes as an array named like reservation_v13. Errors end the program with code 1 and
   go to stderr, which keeps them out of the generated header. */
static void print(const char *name, UicRailTicketData_t *ticket)
{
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
    printf("static const unsigned char %s_v%s[] = {", name, STR(FCB_VERSION));
    for (ssize_t k = 0; k < size; ++k) {
        printf("%s0x%02x,", k % 16 ? " " : "\n    ", ((unsigned char *)buffer)[k]);
    }
    printf("\n};\n\n");
    free(buffer);
}

/* Names of the fixture functions, expanded twice in main(): once to encode and once for the table.
   A new fixture needs its function and a line here; arrays and table then stay in step. */
#define TICKETS(X)                                                                                                     \
    X(reservation)                                                                                                     \
    X(reservationLocalCodes)                                                                                           \
    X(reservationUnnamed)                                                                                              \
    X(noDocuments)                                                                                                     \
    X(issuerPnr)                                                                                                       \
    X(referenceNumber)                                                                                                 \
    X(passThenReservation)                                                                                             \
    X(passDescription)                                                                                                 \
    X(emptyFirstTariff)                                                                                                \
    X(classAfterNotApplicable)                                                                                         \
    X(classTourist)                                                                                                    \
    X(priceThenCard)                                                                                                   \
    X(cardThenPrice)                                                                                                   \
    X(twoTravelers)                                                                                                    \
    X(lastNameOnly)                                                                                                    \
    X(firstNameOnly)                                                                                                   \
    X(openTicketValidity)                                                                                              \
    X(openTicket)                                                                                                      \
    X(openTicketRegions)                                                                                               \
    X(openTicketUnnamed)                                                                                               \
    X(openTicketReturnWithoutRegions)                                                                                  \
    X(customerCard)                                                                                                    \
    X(customerCardBare)

int main(void)
{
/* The braces give each ticket its own variable t, and the function name also becomes the name of
   the array. */
#define ENCODE(name)                                                                                                   \
    {                                                                                                                  \
        UicRailTicketData_t *t;                                                                                        \
        NEW(t);                                                                                                        \
        name(t);                                                                                                       \
        print(#name, t);                                                                                               \
    }
    TICKETS(ENCODE)
#undef ENCODE

    printf("static const FcbConverterFixture fcbConverterFixtures_v%s[] = {\n", STR(FCB_VERSION));
/* Prints text such as {"reservation", reservation_v13, sizeof(reservation_v13)}; the sizeof is
   evaluated when the header is compiled. The table refers to the arrays, so they have to be
   printed before it. */
#define ENTRY(name)                                                                                                    \
    printf("    {\"%s\", %s_v%s, sizeof(%s_v%s)},\n", #name, #name, STR(FCB_VERSION), #name, STR(FCB_VERSION));
    TICKETS(ENTRY)
#undef ENTRY
    printf("};\n\n");
    return 0;
}
