/*
 * Describes the layout of a whole FCB ticket as data, from which both the types and their decoding
 * are generated. UicRailTicketData is the root; its DocumentData elements each hold one ticket,
 * and the ticket types share smaller ones such as TariffType, RegionalValidityType and
 * ExtensionData. UPER writes no member names, only presence bits for the OPT and DEF entries of a
 * type and then the values, so the order of the entries, their presence and their ranges are the
 * wire format. A change to one of them can misread all that follows it in the ticket.
 */
#pragma once

// The members of every FCB type, one list per type, shared by the three schema
// versions. An entry is X(presence, member type, name, reader[, default]):
// presence is MAND, OPT, DEF (with the default) or CHOICE; the reader names the
// encoding. V(v13, v2, v3) picks what differs between the versions; an empty
// argument means that version lacks the member. Unconstrained INTEGERs are kept
// in 64 bits since tickets carry numbers beyond 32 bits there.
//
// Lists are expanded by fcbgadget.h (members, properties, presence bits) and
// by fcbdecode_p.h (decoding).

#define FCB_LIST_ExtensionData(X, V)                                                                                   \
    X(MAND, QByteArray, extensionId, IA5())                                                                            \
    X(MAND, QByteArray, extensionData, Octet())

// There are five presence bits, one for each defaulted entry and one for accuracy; the two
// coordinates need none. With all five clear the point is read as milliDegree, wgs84, north and
// east, so a longitude of 13369 means 13.369 degrees. The unit's default has to be spelled out
// because milliDegree is value 2 of GeoUnitType, and a zeroed member would say microDegree. Mind
// the pairing of the hemispheres: hemisphereLongitude takes north or south, hemisphereLatitude
// east or west. accuracy has no default, so a missing one stays distinct from each unit.
#define FCB_LIST_GeoCoordinateType(X, V)                                                                               \
    X(DEF, GeoUnitType, geoUnit, Enum(), GeoUnitType::milliDegree)                                                     \
    X(DEF, GeoCoordinateSystemType, coordinateSystem, Enum(), GeoCoordinateSystemType::wgs84)                          \
    X(DEF, HemisphereLongitudeType, hemisphereLongitude, Enum(), HemisphereLongitudeType::north)                       \
    X(DEF, HemisphereLatitudeType, hemisphereLatitude, Enum(), HemisphereLatitudeType::east)                           \
    X(MAND, qint64, longitude, Integer())                                                                              \
    X(MAND, qint64, latitude, Integer())                                                                               \
    X(OPT, GeoUnitType, accuracy, Enum())

// Holds a bare pair of numbers, with no presence bits, unit or coordinate system. It serves as the
// element of edges in PolygoneType, where firstEdge is the entry that has a unit, so an element
// taken out of its list cannot be interpreted alone. Both numbers are unbounded and signed. UPER
// writes such an integer as a length followed by that many bytes, so 5 takes two bytes and 300
// takes three.
#define FCB_LIST_DeltaCoordinate(X, V)                                                                                 \
    X(MAND, qint64, longitude, Integer())                                                                              \
    X(MAND, qint64, latitude, Integer())

// issuingTime is optional in v13 and v2 but mandatory in v3, so there are 14 presence bits in the
// first two and 13 in v3; with the wrong column each flag after it would be read one place off. A
// bounded integer is stored as its distance from the lower bound, in just enough bits for the
// range: 2016 to 2269 spans 254 values, hence 8 bits, and the year 2025 is stored as 9. currency
// has exactly three characters, so no length precedes its 21 bits, and a missing one means EUR.
#define FCB_LIST_IssuingData(X, V)                                                                                     \
    X(OPT, int, securityProviderNum, Int(1, 32000))                                                                    \
    X(OPT, QByteArray, securityProviderIA5, IA5())                                                                     \
    X(OPT, int, issuerNum, Int(1, 32000))                                                                              \
    X(OPT, QByteArray, issuerIA5, IA5())                                                                               \
    X(MAND, int, issuingYear, Int(2016, 2269))                                                                         \
    X(MAND, int, issuingDay, Int(1, 366))                                                                              \
    V(X(OPT, int, issuingTime, Int(0, 1440)), X(OPT, int, issuingTime, Int(0, 1439)),                                  \
        X(MAND, int, issuingTime, Int(0, 1439)))                                                                       \
    X(OPT, QString, issuerName, UTF8())                                                                                \
    X(MAND, bool, specimen, Bool())                                                                                    \
    X(MAND, bool, securePaperTicket, Bool())                                                                           \
    X(MAND, bool, activated, Bool())                                                                                   \
    X(DEF, QByteArray, currency, IA5Size(3, 3), QByteArray("EUR"))                                                     \
    X(DEF, int, currencyFract, Int(1, 3), 2)                                                                           \
    X(OPT, QByteArray, issuerPNR, IA5())                                                                               \
    X(OPT, ExtensionData, extension, Seq())                                                                            \
    X(OPT, qint64, issuedOnTrainNum, Integer())                                                                        \
    X(OPT, QByteArray, issuedOnTrainIA5, IA5())                                                                        \
    X(OPT, qint64, issuedOnLine, Integer())                                                                            \
    X(OPT, GeoCoordinateType, pointOfSale, Seq())

// There are four presence bits and no mandatory entry, so an element may turn out to hold nothing.
// The provider can be given by number, by text, by both or by neither, since each form has its own
// bit; a reader has to test them instead of expecting one. The number starts at 1, so a decoded
// provider is never 0, and a 0 in the member can only mean that none was read. customerStatus is
// unbounded and therefore kept in 64 bits. TravelerType holds these elements in its status list.
#define FCB_LIST_CustomerStatusType(X, V)                                                                              \
    X(OPT, int, statusProviderNum, Int(1, 32000))                                                                      \
    X(OPT, QByteArray, statusProviderIA5, IA5())                                                                       \
    X(OPT, qint64, customerStatus, Integer())                                                                          \
    X(OPT, QByteArray, customerStatusDescr, IA5())

// v13 gives the birthday as dayOfBirth, a number from 0 to 370, while v2 and v3 give monthOfBirth
// and dayOfBirthInMonth. The generated types thus have different members, and code that is generic
// over the versions needs a branch for v13. There are 17 presence bits in v13 and 18 in the
// others. yearOfBirth spans 255 values in 8 bits, so 1990 is stored as 89.
// passengerWithReducedMobility is an optional bool with three states: a missing one is not the
// same as false. ticketHolder is the one mandatory entry.
#define FCB_LIST_TravelerType(X, V)                                                                                    \
    X(OPT, QString, firstName, UTF8())                                                                                 \
    X(OPT, QString, secondName, UTF8())                                                                                \
    X(OPT, QString, lastName, UTF8())                                                                                  \
    X(OPT, QByteArray, idCard, IA5())                                                                                  \
    X(OPT, QByteArray, passportId, IA5())                                                                              \
    X(OPT, QByteArray, title, IA5Size(1, 3))                                                                           \
    X(OPT, GenderType, gender, EnumExt())                                                                              \
    X(OPT, QByteArray, customerIdIA5, IA5())                                                                           \
    X(OPT, qint64, customerIdNum, Integer())                                                                           \
    X(OPT, int, yearOfBirth, Int(1901, 2155))                                                                          \
    V(X(OPT, int, dayOfBirth, Int(0, 370)), X(OPT, int, monthOfBirth, Int(1, 12)),                                     \
        X(OPT, int, monthOfBirth, Int(1, 12)))                                                                         \
    V(, X(OPT, int, dayOfBirthInMonth, Int(1, 31)), X(OPT, int, dayOfBirthInMonth, Int(1, 31)))                        \
    X(MAND, bool, ticketHolder, Bool())                                                                                \
    X(OPT, PassengerType, passengerType, EnumExt())                                                                    \
    X(OPT, bool, passengerWithReducedMobility, Bool())                                                                 \
    X(OPT, int, countryOfResidence, Int(1, 999))                                                                       \
    X(OPT, int, countryOfPassport, Int(1, 999))                                                                        \
    X(OPT, int, countryOfIdCard, Int(1, 999))                                                                          \
    X(OPT, QList<CustomerStatusType>, status, SeqOf())

// Each of the three entries is optional. An absent traveler list and a present one without
// elements are different encodings, so only the presence bit tells them apart. preferredLanguage
// is fixed at two characters, which makes 14 bits at 7 bits each with no length in front; changing
// the size to a range such as 1 to 2 would make the decoder expect a length and shift what
// follows. groupName may be missing here, whereas CountermarkData requires one.
#define FCB_LIST_TravelerData(X, V)                                                                                    \
    X(OPT, QList<TravelerType>, traveler, SeqOf())                                                                     \
    X(OPT, QByteArray, preferredLanguage, IA5Size(2, 2))                                                               \
    X(OPT, QString, groupName, UTF8())

// There are ten presence bits and no mandatory entry. The number and text forms of an identifier
// are not interchangeable: a card number such as 00123 keeps its zeros in cardIdIA5, while
// cardIdNum would hold 123. Both, one or neither may be set, and nothing here ties them together.
// In each pair the number precedes the text, unlike in CustomerCardData, where cardIdIA5 comes
// first. ControlData uses the type for identification and TariffType for reductionCard, so a
// change here reaches both.
#define FCB_LIST_CardReferenceType(X, V)                                                                               \
    X(OPT, int, cardIssuerNum, Int(1, 32000))                                                                          \
    X(OPT, QByteArray, cardIssuerIA5, IA5())                                                                           \
    X(OPT, qint64, cardIdNum, Integer())                                                                               \
    X(OPT, QByteArray, cardIdIA5, IA5())                                                                               \
    X(OPT, QString, cardName, UTF8())                                                                                  \
    X(OPT, qint64, cardType, Integer())                                                                                \
    X(OPT, qint64, leadingCardIdNum, Integer())                                                                        \
    X(OPT, QByteArray, leadingCardIdIA5, IA5())                                                                        \
    X(OPT, qint64, trailingCardIdNum, Integer())                                                                       \
    X(OPT, QByteArray, trailingCardIdIA5, IA5())

// Refers to another ticket by reference, issuer and product owner, each of them optional.
// ticketType and linkMode have defaults instead, so a link with its eight presence bits clear
// still reads as an openTicket that was issuedTogether. Whoever must know if a value was really
// sent has to look at the presence bit, because the member looks the same either way. ControlData
// keeps these links as includedTickets and DelayConfirmation as affectedTickets.
#define FCB_LIST_TicketLinkType(X, V)                                                                                  \
    X(OPT, QByteArray, referenceIA5, IA5())                                                                            \
    X(OPT, qint64, referenceNum, Integer())                                                                            \
    X(OPT, QString, issuerName, UTF8())                                                                                \
    X(OPT, QByteArray, issuerPNR, IA5())                                                                               \
    X(OPT, int, productOwnerNum, Int(1, 32000))                                                                        \
    X(OPT, QByteArray, productOwnerIA5, IA5())                                                                         \
    X(DEF, TicketType, ticketType, EnumExt(), TicketType::openTicket)                                                  \
    X(DEF, LinkMode, linkMode, EnumExt(), LinkMode::issuedTogether)

// The six mandatory booleans take one bit each and have no presence bit, so within a ControlData
// they are definite answers. The whole structure is optional in UicRailTicketData, however: if
// controlDetail is missing, the ticket says nothing on these checks, which is not the same as six
// times false. Six more entries are optional. randomDetailedValidationRequired is one of them and
// is a number from 0 to 99 in 7 bits, not a flag, so a present 0 has to be told from a missing
// value by its presence bit.
#define FCB_LIST_ControlData(X, V)                                                                                     \
    X(OPT, QList<CardReferenceType>, identificationByCardReference, SeqOf())                                           \
    X(MAND, bool, identificationByIdCard, Bool())                                                                      \
    X(MAND, bool, identificationByPassportId, Bool())                                                                  \
    X(OPT, qint64, identificationItem, Integer())                                                                      \
    X(MAND, bool, passportValidationRequired, Bool())                                                                  \
    X(MAND, bool, onlineValidationRequired, Bool())                                                                    \
    X(OPT, int, randomDetailedValidationRequired, Int(0, 99))                                                          \
    X(MAND, bool, ageCheckRequired, Bool())                                                                            \
    X(MAND, bool, reductionCardCheckRequired, Bool())                                                                  \
    X(OPT, QString, infoText, UTF8())                                                                                  \
    X(OPT, QList<TicketLinkType>, includedTickets, SeqOf())                                                            \
    X(OPT, ExtensionData, extension, Seq())

// tokenProviderNum is an unbounded integer, unlike issuerNum or securityProviderNum with their
// range of 1 to 32000, so reading it with Int() would take 15 bits where a length and whole bytes
// were written. token holds raw bytes: it may contain zero bytes and has to be used with its size,
// not as a C string. It is mandatory, so a document without a token leaves out the whole
// TokenType, through the presence bit of token in DocumentData.
#define FCB_LIST_TokenType(X, V)                                                                                       \
    X(OPT, qint64, tokenProviderNum, Integer())                                                                        \
    X(OPT, QByteArray, tokenProviderIA5, IA5())                                                                        \
    X(OPT, QByteArray, tokenSpecification, IA5())                                                                      \
    X(MAND, QByteArray, token, Octet())

// Pairs an optional token with the ticket proper. The ticket is a CHOICE: it has no presence bit
// but starts with an index that says which alternative follows, so DocumentTicket can hold one
// kind of document at a time. transportDocuments() takes this member out of each element through
// ticketVariant() and leaves the token behind; callers that need the token have to go to the
// DocumentData itself. The token is written first, so it has to be consumed in full before the
// index of the ticket can be found.
#define FCB_LIST_DocumentData(X, V)                                                                                    \
    X(OPT, TokenType, token, Seq())                                                                                    \
    X(CHOICE, DocumentTicket, ticket, Choice())

// Root of the structure, where decoding starts. issuingDetail is mandatory and the other four
// entries have a presence bit each, so a ticket without transport documents is legal and callers
// must cope with an empty list. transportDocuments() relies on the name transportDocument being
// the same in each version, since its lambda is compiled once per version type; renaming the entry
// or moving it into a V() column would break that. extension is a list here, whereas the ticket
// types hold a single ExtensionData.
#define FCB_LIST_UicRailTicketData(X, V)                                                                               \
    X(MAND, IssuingData, issuingDetail, Seq())                                                                         \
    X(OPT, TravelerData, travelerDetail, Seq())                                                                        \
    X(OPT, QList<DocumentData>, transportDocument, SeqOf())                                                            \
    X(OPT, ControlData, controlDetail, Seq())                                                                          \
    X(OPT, QList<ExtensionData>, extension, SeqOf())

// reservation documents

#define FCB_LIST_PlacesType(X, V)                                                                                      \
    X(OPT, QByteArray, coach, IA5())                                                                                   \
    X(OPT, QByteArray, placeString, IA5())                                                                             \
    X(OPT, QString, placeDescription, UTF8())                                                                          \
    X(OPT, QByteArrayList, placeIA5, IA5List())                                                                        \
    X(OPT, QList<int>, placeNum, IntList(1, 254))

// Six optional entries and a defaulted position give seven presence bits. The three codes run from
// 1 to 99, 7 bits each, so 1 is stored as 0; reading them with a lower bound of 0 would keep the
// bits aligned but make each code one too small. Each code has a text beside it with its own
// presence bit, so either may come without the other. A missing position reads as unspecified.
// ReservationData and CarCarriageReservationData both use this type for compartmentDetails.
#define FCB_LIST_CompartmentDetailsType(X, V)                                                                          \
    X(OPT, int, coachType, Int(1, 99))                                                                                 \
    X(OPT, int, compartmentType, Int(1, 99))                                                                           \
    X(OPT, int, specialAllocation, Int(1, 99))                                                                         \
    X(OPT, QString, coachTypeDescr, UTF8())                                                                            \
    X(OPT, QString, compartmentTypeDescr, UTF8())                                                                      \
    X(OPT, QString, specialAllocationDescr, UTF8())                                                                    \
    X(DEF, CompartmentPositionType, position, Enum(), CompartmentPositionType::unspecified)

// A missing gender means family, which is value 1 of CompartmentGenderType, and not unspecified,
// which is value 0. The default therefore has to be given explicitly, and a sender who means
// unspecified has to write it. The other two entries are mandatory, which leaves a single presence
// bit. numberOfBerths spans 999 values in 10 bits, so 4 berths are stored as 3 and no berths
// cannot be expressed. ReservationData holds a list of these, so one reservation can combine
// several berth types.
#define FCB_LIST_BerthDetailData(X, V)                                                                                 \
    X(MAND, BerthTypeType, berthType, Enum())                                                                          \
    X(MAND, int, numberOfBerths, Int(1, 999))                                                                          \
    X(DEF, CompartmentGenderType, gender, EnumExt(), CompartmentGenderType::family)

// One stationCodeTable covers both ends of the section, so the two station numbers have to be
// looked up in the same table. A missing one means stationUIC, whereas the reservation types
// default to stationUICReservation; a number copied between them without its table can change its
// meaning. Station numbers span 9999999 values, which need 24 bits, and 8000000 is stored as
// 7999999. All seven entries have a presence bit, so a section may name only one end, or name it
// by text alone.
#define FCB_LIST_RouteSectionType(X, V)                                                                                \
    X(DEF, CodeTableType, stationCodeTable, Enum(), CodeTableType::stationUIC)                                         \
    X(OPT, int, fromStationNum, Int(1, 9999999))                                                                       \
    X(OPT, QByteArray, fromStationIA5, IA5())                                                                          \
    X(OPT, int, toStationNum, Int(1, 9999999))                                                                         \
    X(OPT, QByteArray, toStationIA5, IA5())                                                                            \
    X(OPT, QString, fromStationNameUTF8, UTF8())                                                                       \
    X(OPT, QString, toStationNameUTF8, UTF8())

// Has three presence bits and no mandatory entry. The first two numbers are bounded and stored
// from 1, in 15 and 7 bits, so the smallest supplyingCarrier and the smallest offerIdentification
// are both written as zeros. series has no bounds and is written as a length and bytes, which is
// why it uses Integer() and a 64-bit member. The three are independent: a series may arrive
// without the carrier, and code that uses them as one key has to check each. TariffType holds this
// type in seriesDataDetails.
#define FCB_LIST_SeriesDetailType(X, V)                                                                                \
    X(OPT, int, supplyingCarrier, Int(1, 32000))                                                                       \
    X(OPT, int, offerIdentification, Int(1, 99))                                                                       \
    X(OPT, qint64, series, Integer())

// The lower bound of travelerid differs by version: 0 in v13 and 1 in v2 and v3. Both ranges need
// 8 bits, so the wrong column would not upset the decoding but silently shift each result by one:
// a stored 0 is traveler 0 in v13 and traveler 1 in v2. V() stands inside the entry here because
// only the reader varies, not the member. A missing numberOfPassengers means 1. ageBelow and
// ageAbove have different widths, 6 bits for 1 to 64 and 7 bits for 1 to 128.
#define FCB_LIST_TariffType(X, V)                                                                                      \
    X(DEF, int, numberOfPassengers, Int(1, 200), 1)                                                                    \
    X(OPT, PassengerType, passengerType, EnumExt())                                                                    \
    X(OPT, int, ageBelow, Int(1, 64))                                                                                  \
    X(OPT, int, ageAbove, Int(1, 128))                                                                                 \
    X(OPT, QList<int>, travelerid, V(IntList(0, 254), IntList(1, 254), IntList(1, 254)))                               \
    X(MAND, bool, restrictedToCountryOfResidence, Bool())                                                              \
    X(OPT, RouteSectionType, restrictedToRouteSection, Seq())                                                          \
    X(OPT, SeriesDetailType, seriesDataDetails, Seq())                                                                 \
    X(OPT, qint64, tariffIdNum, Integer())                                                                             \
    X(OPT, QByteArray, tariffIdIA5, IA5())                                                                             \
    X(OPT, QString, tariffDesc, UTF8())                                                                                \
    X(OPT, QList<CardReferenceType>, reductionCard, SeqOf())

// country and percentage both take 10 bits but start at different values, so their readers must
// not be swapped: a stored 199 is country 200 but percentage 199. Both are mandatory, and a
// percentage of 0 is a legal value that needs no special mark. amount is optional and unbounded,
// hence 64 bits; without it the element gives the rate but no sum, and a present 0 is something
// else than a missing amount. The ticket types that carry a price hold these elements in
// vatDetail.
#define FCB_LIST_VatDetailType(X, V)                                                                                   \
    X(MAND, int, country, Int(1, 999))                                                                                 \
    X(MAND, int, percentage, Int(0, 999))                                                                              \
    X(OPT, qint64, amount, Integer())                                                                                  \
    X(OPT, QByteArray, vatId, IA5())

// Each of the three entries is optional, so an element may register a piece without a limit, or
// give a limit without an identifier. A limit that is present is at least 1, so a 0 in maxWeight
// or maxSize can only be a member that was not read and must not be applied as a limit of nothing.
// The widths are 7 bits for 99 weights and 9 bits for 300 sizes. LuggageRestrictionType keeps
// these elements in registeredLuggage.
#define FCB_LIST_RegisteredLuggageType(X, V)                                                                           \
    X(OPT, QByteArray, registrationId, IA5())                                                                          \
    X(OPT, int, maxWeight, Int(1, 99))                                                                                 \
    X(OPT, int, maxSize, Int(1, 300))

// The defaults apply once the structure is there: with all three presence bits clear it still
// allows 3 hand and 1 other piece. If the owning ticket has no luggage entry at all, nothing was
// stated, and the presence bit of luggage has to be checked before these numbers are used. 0 is a
// legal value for both counts and means that no piece is allowed, so it must be written out and
// must not be taken for a missing value. ReservationData and OpenTicketData both use this type.
#define FCB_LIST_LuggageRestrictionType(X, V)                                                                          \
    X(DEF, int, maxHandLuggagePieces, Int(0, 99), 3)                                                                   \
    X(DEF, int, maxNonHandLuggagePieces, Int(0, 99), 1)                                                                \
    X(OPT, QList<RegisteredLuggageType>, registeredLuggage, SeqOf())

// departureTime is the one mandatory entry; the other 43 have presence bits, more than a 32-bit
// mask can hold. Several ranges shift by version without changing width. arrivalDate starts at 0
// in v13 and at -1 in v2 and v3, with 5 bits in each, so a stored 1 is day 1 in v13 but day 0 in
// the others. productIdNum does change width, from 15 to 16 bits, and a wrong column there
// misaligns what follows. Stations default to stationUICReservation, priceType to travelPrice and
// classCode to second.
#define FCB_LIST_ReservationData(X, V)                                                                                 \
    X(OPT, qint64, trainNum, Integer())                                                                                \
    X(OPT, QByteArray, trainIA5, IA5())                                                                                \
    X(DEF, int, departureDate, V(Int(-1, 370), Int(-1, 370), Int(-1, 500)), 0)                                         \
    X(OPT, QByteArray, referenceIA5, IA5())                                                                            \
    X(OPT, qint64, referenceNum, Integer())                                                                            \
    X(OPT, int, productOwnerNum, Int(1, 32000))                                                                        \
    X(OPT, QByteArray, productOwnerIA5, IA5())                                                                         \
    X(OPT, int, productIdNum, V(Int(0, 32000), Int(0, 65535), Int(0, 65535)))                                          \
    X(OPT, QByteArray, productIdIA5, IA5())                                                                            \
    X(OPT, int, serviceBrand, Int(0, 32000))                                                                           \
    X(OPT, QString, serviceBrandAbrUTF8, UTF8())                                                                       \
    X(OPT, QString, serviceBrandNameUTF8, UTF8())                                                                      \
    X(DEF, ServiceType, service, Enum(), ServiceType::seat)                                                            \
    X(DEF, CodeTableType, stationCodeTable, Enum(), CodeTableType::stationUICReservation)                              \
    X(OPT, int, fromStationNum, Int(1, 9999999))                                                                       \
    X(OPT, QByteArray, fromStationIA5, IA5())                                                                          \
    X(OPT, int, toStationNum, Int(1, 9999999))                                                                         \
    X(OPT, QByteArray, toStationIA5, IA5())                                                                            \
    X(OPT, QString, fromStationNameUTF8, UTF8())                                                                       \
    X(OPT, QString, toStationNameUTF8, UTF8())                                                                         \
    X(MAND, int, departureTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                           \
    X(OPT, int, departureUTCOffset, Int(-60, 60))                                                                      \
    X(DEF, int, arrivalDate, V(Int(0, 20), Int(-1, 20), Int(-1, 20)), 0)                                               \
    X(OPT, int, arrivalTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                              \
    X(OPT, int, arrivalUTCOffset, Int(-60, 60))                                                                        \
    X(OPT, QList<int>, carrierNum, IntList(1, 32000))                                                                  \
    X(OPT, QByteArrayList, carrierIA5, IA5List())                                                                      \
    X(DEF, TravelClassType, classCode, EnumExt(), TravelClassType::second)                                             \
    X(OPT, QByteArray, serviceLevel, IA5Size(1, 2))                                                                    \
    X(OPT, PlacesType, places, Seq())                                                                                  \
    X(OPT, PlacesType, additionalPlaces, Seq())                                                                        \
    X(OPT, PlacesType, bicyclePlaces, Seq())                                                                           \
    X(OPT, CompartmentDetailsType, compartmentDetails, Seq())                                                          \
    X(DEF, int, numberOfOverbooked, Int(0, 200), 0)                                                                    \
    X(OPT, QList<BerthDetailData>, berth, SeqOf())                                                                     \
    X(OPT, QList<TariffType>, tariffs, SeqOf())                                                                        \
    X(DEF, PriceTypeType, priceType, Enum(), PriceTypeType::travelPrice)                                               \
    X(OPT, qint64, price, Integer())                                                                                   \
    X(OPT, QList<VatDetailType>, vatDetail, SeqOf())                                                                   \
    X(DEF, int, typeOfSupplement, Int(0, 9), 0)                                                                        \
    X(DEF, int, numberOfSupplements, Int(0, 200), 0)                                                                   \
    X(OPT, LuggageRestrictionType, luggage, Seq())                                                                     \
    X(OPT, QString, infoText, UTF8())                                                                                  \
    X(OPT, ExtensionData, extension, Seq())

// Beyond what a seat reservation has, the vehicle is described here: numberPlate, carCategory,
// textileRoof and one tariff are mandatory, and 41 entries have presence bits. tariff is a single
// TariffType, not a list as in ReservationData. serviceBrand starts at 1 here but at 0 there, with
// 15 bits in both, so a stored 41 is brand 42 here and 41 there; keep the two readers apart. A
// missing loadingDeck means upper, which is value 1 of its enumeration, so a zeroed member would
// wrongly say unspecified.
#define FCB_LIST_CarCarriageReservationData(X, V)                                                                      \
    X(OPT, qint64, trainNum, Integer())                                                                                \
    X(OPT, QByteArray, trainIA5, IA5())                                                                                \
    X(DEF, int, beginLoadingDate, V(Int(-1, 370), Int(-1, 370), Int(-1, 500)), 0)                                      \
    X(OPT, int, beginLoadingTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                         \
    X(OPT, int, endLoadingTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                           \
    X(OPT, int, loadingUTCOffset, Int(-60, 60))                                                                        \
    X(OPT, QByteArray, referenceIA5, IA5())                                                                            \
    X(OPT, qint64, referenceNum, Integer())                                                                            \
    X(OPT, int, productOwnerNum, Int(1, 32000))                                                                        \
    X(OPT, QByteArray, productOwnerIA5, IA5())                                                                         \
    X(OPT, int, productIdNum, V(Int(0, 32000), Int(0, 65535), Int(0, 65535)))                                          \
    X(OPT, QByteArray, productIdIA5, IA5())                                                                            \
    X(OPT, int, serviceBrand, Int(1, 32000))                                                                           \
    X(OPT, QString, serviceBrandAbrUTF8, UTF8())                                                                       \
    X(OPT, QString, serviceBrandNameUTF8, UTF8())                                                                      \
    X(DEF, CodeTableType, stationCodeTable, Enum(), CodeTableType::stationUICReservation)                              \
    X(OPT, int, fromStationNum, Int(1, 9999999))                                                                       \
    X(OPT, QByteArray, fromStationIA5, IA5())                                                                          \
    X(OPT, int, toStationNum, Int(1, 9999999))                                                                         \
    X(OPT, QByteArray, toStationIA5, IA5())                                                                            \
    X(OPT, QString, fromStationNameUTF8, UTF8())                                                                       \
    X(OPT, QString, toStationNameUTF8, UTF8())                                                                         \
    X(OPT, QByteArray, coach, IA5())                                                                                   \
    X(OPT, QByteArray, place, IA5())                                                                                   \
    X(OPT, CompartmentDetailsType, compartmentDetails, Seq())                                                          \
    X(MAND, QByteArray, numberPlate, IA5())                                                                            \
    X(OPT, QByteArray, trailerPlate, IA5())                                                                            \
    X(MAND, int, carCategory, Int(0, 9))                                                                               \
    X(OPT, int, boatCategory, Int(0, 6))                                                                               \
    X(MAND, bool, textileRoof, Bool())                                                                                 \
    X(DEF, RoofRackType, roofRackType, EnumExt(), RoofRackType::norack)                                                \
    X(OPT, int, roofRackHeight, Int(0, 99))                                                                            \
    X(OPT, int, attachedBoats, Int(0, 2))                                                                              \
    X(OPT, int, attachedBicycles, Int(0, 4))                                                                           \
    X(OPT, int, attachedSurfboards, Int(0, 5))                                                                         \
    X(OPT, int, loadingListEntry, Int(0, 999))                                                                         \
    X(DEF, LoadingDeckType, loadingDeck, Enum(), LoadingDeckType::upper)                                               \
    X(OPT, QList<int>, carrierNum, IntList(1, 32000))                                                                  \
    X(OPT, QByteArrayList, carrierIA5, IA5List())                                                                      \
    X(MAND, TariffType, tariff, Seq())                                                                                 \
    X(DEF, PriceTypeType, priceType, Enum(), PriceTypeType::travelPrice)                                               \
    X(OPT, qint64, price, Integer())                                                                                   \
    X(OPT, QList<VatDetailType>, vatDetail, SeqOf())                                                                   \
    X(OPT, QString, infoText, UTF8())                                                                                  \
    X(OPT, ExtensionData, extension, Seq())

// open tickets, passes and regional validity

#define FCB_LIST_TrainLinkType(X, V)                                                                                   \
    X(OPT, qint64, trainNum, Integer())                                                                                \
    X(OPT, QByteArray, trainIA5, IA5())                                                                                \
    X(MAND, int, travelDate, V(Int(-1, 370), Int(-1, 370), Int(-1, 500)))                                              \
    X(MAND, int, departureTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                           \
    X(OPT, int, departureUTCOffset, Int(-60, 60))                                                                      \
    X(OPT, int, fromStationNum, Int(1, 9999999))                                                                       \
    X(OPT, QByteArray, fromStationIA5, IA5())                                                                          \
    X(OPT, int, toStationNum, Int(1, 9999999))                                                                         \
    X(OPT, QByteArray, toStationIA5, IA5())                                                                            \
    X(OPT, QString, fromStationNameUTF8, UTF8())                                                                       \
    X(OPT, QString, toStationNameUTF8, UTF8())

// Recursive: alternativeRoutes and route hold further elements of this same type. That works only
// because a QList keeps its elements outside the object; a direct member would give the type an
// infinite size. The depth comes from the data, so code that prints or compares a route has to
// recurse into both lists. border is the one mandatory entry. The service brand lists exist in v3
// alone, which gives 11 presence bits there and 9 in v13 and v2, and code generic over the
// versions must not name them without a check.
#define FCB_LIST_ViaStationType(X, V)                                                                                  \
    X(DEF, CodeTableType, stationCodeTable, Enum(), CodeTableType::stationUIC)                                         \
    X(OPT, int, stationNum, Int(1, 9999999))                                                                           \
    X(OPT, QByteArray, stationIA5, IA5())                                                                              \
    X(OPT, QList<ViaStationType>, alternativeRoutes, SeqOf())                                                          \
    X(OPT, QList<ViaStationType>, route, SeqOf())                                                                      \
    X(MAND, bool, border, Bool())                                                                                      \
    X(OPT, QList<int>, carrierNum, IntList(1, 32000))                                                                  \
    X(OPT, QByteArrayList, carrierIA5, IA5List())                                                                      \
    X(OPT, qint64, seriesId, Integer())                                                                                \
    X(OPT, qint64, routeId, Integer())                                                                                 \
    V(, , X(OPT, QList<int>, includedServiceBrands, IntList(1, 32000)))                                                \
    V(, , X(OPT, QList<int>, excludedServiceBrands, IntList(1, 32000)))

// All eleven entries have a presence bit, and the list is the same in each version. The carrier is
// a single number or text here, not a list as in ViaStationType. Zones can arrive as numbers in
// zoneId, which are unbounded and so kept as 64-bit elements, or as raw bytes in binaryZoneId,
// which must not be handled as text; either, both or neither may be set. One stationCodeTable
// covers the entry and the terminating station, and a missing one means stationUIC.
#define FCB_LIST_ZoneType(X, V)                                                                                        \
    X(OPT, int, carrierNum, Int(1, 32000))                                                                             \
    X(OPT, QByteArray, carrierIA5, IA5())                                                                              \
    X(DEF, CodeTableType, stationCodeTable, Enum(), CodeTableType::stationUIC)                                         \
    X(OPT, int, entryStationNum, Int(1, 9999999))                                                                      \
    X(OPT, QByteArray, entryStationIA5, IA5())                                                                         \
    X(OPT, int, terminatingStationNum, Int(1, 9999999))                                                                \
    X(OPT, QByteArray, terminatingStationIA5, IA5())                                                                   \
    X(OPT, qint64, city, Integer())                                                                                    \
    X(OPT, QList<qint64>, zoneId, IntegerList())                                                                       \
    X(OPT, QByteArray, binaryZoneId, Octet())                                                                          \
    X(OPT, QByteArray, nutsCode, IA5())

// city has a different member type by version: an int in 24 bits from 1 to 9999999 in v13, and an
// unbounded qint64 in v2 and v3. Generic code should take it with auto or as qint64, since storing
// it in an int could cut off a large value. binaryZoneId exists in v13 alone, so that version has
// 10 presence bits and the others 9. The empty second and third arguments of its V() are needed,
// as the selector expects three columns. ZoneType has both entries without such differences.
#define FCB_LIST_LineType(X, V)                                                                                        \
    X(OPT, int, carrierNum, Int(1, 32000))                                                                             \
    X(OPT, QByteArray, carrierIA5, IA5())                                                                              \
    X(OPT, QList<qint64>, lineId, IntegerList())                                                                       \
    X(DEF, CodeTableType, stationCodeTable, Enum(), CodeTableType::stationUIC)                                         \
    X(OPT, int, entryStationNum, Int(1, 9999999))                                                                      \
    X(OPT, QByteArray, entryStationIA5, IA5())                                                                         \
    X(OPT, int, terminatingStationNum, Int(1, 9999999))                                                                \
    X(OPT, QByteArray, terminatingStationIA5, IA5())                                                                   \
    V(X(OPT, int, city, Int(1, 9999999)), X(OPT, qint64, city, Integer()), X(OPT, qint64, city, Integer()))            \
    V(X(OPT, QByteArray, binaryZoneId, Octet()), , )

// Both entries are mandatory, so there are no presence bits, and an outline always has its first
// point. The unit, the system and the hemispheres are written once, in firstEdge; the elements of
// edges are plain pairs of numbers without them. The list is mandatory but may still have no
// elements, because its count can be 0, so code that draws the outline cannot rely on a second
// point. firstEdge must be decoded first, as nothing marks where the list starts.
#define FCB_LIST_PolygoneType(X, V)                                                                                    \
    X(MAND, GeoCoordinateType, firstEdge, Seq())                                                                       \
    X(MAND, QList<DeltaCoordinate>, edges, SeqOf())

// Wraps a single CHOICE. The alternative is named by an index, not by a presence bit, so the
// wrapper itself has no flag of its own, and value is where the chosen alternative has to be
// looked up. A list of these may mix alternatives, one per element, so its users have to test each
// element and not only the first. The type is the element of validRegion in the ticket types and
// of validReturnRegion in ReturnRouteDescriptionType.
#define FCB_LIST_RegionalValidityType(X, V) X(CHOICE, RegionalValidity, value, Choice())

// There is no stationCodeTable here, unlike in RouteSectionType. The two types that hold a
// returnDescription, OpenTicketData and CountermarkData, have one themselves, so the station
// numbers cannot be resolved from this structure alone and the owner has to be passed along with
// it. All eight entries are optional: the way back may be given by stations, by a text, by a list
// of regions or by several of these at once. An empty structure is also possible, so test the
// presence bits before showing a return route.
#define FCB_LIST_ReturnRouteDescriptionType(X, V)                                                                      \
    X(OPT, int, fromStationNum, Int(1, 9999999))                                                                       \
    X(OPT, QByteArray, fromStationIA5, IA5())                                                                          \
    X(OPT, int, toStationNum, Int(1, 9999999))                                                                         \
    X(OPT, QByteArray, toStationIA5, IA5())                                                                            \
    X(OPT, QString, fromStationNameUTF8, UTF8())                                                                       \
    X(OPT, QString, toStationNameUTF8, UTF8())                                                                         \
    X(OPT, QString, validReturnRegionDesc, UTF8())                                                                     \
    X(OPT, QList<RegionalValidityType>, validReturnRegion, SeqOf())

// Each entry is optional or defaulted: 23 presence bits in v13 and 25 in v2 and v3, which add the
// two transport type lists before extension. validFromDay changes width as well as start: -1 to
// 700 takes 10 bits, -367 to 700 in v3 takes 11, and day 0 is stored as 1 in the former and as 367
// in the latter. classCode has no default here, although OpenTicketData falls back to second, so a
// missing class must stay unknown and must not be shown as second class.
#define FCB_LIST_IncludedOpenTicketType(X, V)                                                                          \
    X(OPT, int, productOwnerNum, Int(1, 32000))                                                                        \
    X(OPT, QByteArray, productOwnerIA5, IA5())                                                                         \
    X(OPT, int, productIdNum, V(Int(0, 32000), Int(0, 65535), Int(0, 65535)))                                          \
    X(OPT, QByteArray, productIdIA5, IA5())                                                                            \
    X(OPT, qint64, externalIssuerId, Integer())                                                                        \
    X(OPT, qint64, issuerAutorizationId, Integer())                                                                    \
    X(DEF, CodeTableType, stationCodeTable, Enum(), CodeTableType::stationUIC)                                         \
    X(OPT, QList<RegionalValidityType>, validRegion, SeqOf())                                                          \
    X(DEF, int, validFromDay, V(Int(-1, 700), Int(-1, 700), Int(-367, 700)), 0)                                        \
    X(OPT, int, validFromTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                            \
    X(OPT, int, validFromUTCOffset, Int(-60, 60))                                                                      \
    X(DEF, int, validUntilDay, V(Int(0, 370), Int(-1, 370), Int(-1, 500)), 0)                                          \
    X(OPT, int, validUntilTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                           \
    X(OPT, int, validUntilUTCOffset, Int(-60, 60))                                                                     \
    X(OPT, TravelClassType, classCode, EnumExt())                                                                      \
    X(OPT, QByteArray, serviceLevel, IA5Size(1, 2))                                                                    \
    X(OPT, QList<int>, carrierNum, IntList(1, 32000))                                                                  \
    X(OPT, QByteArrayList, carrierIA5, IA5List())                                                                      \
    X(OPT, QList<int>, includedServiceBrands, IntList(1, 32000))                                                       \
    X(OPT, QList<int>, excludedServiceBrands, IntList(1, 32000))                                                       \
    X(OPT, QList<TariffType>, tariffs, SeqOf())                                                                        \
    X(OPT, QString, infoText, UTF8())                                                                                  \
    V(, X(OPT, QList<int>, includedTransportType, IntList(0, 31)),                                                     \
        X(OPT, QList<int>, includedTransportType, IntList(0, 31)))                                                     \
    V(, X(OPT, QList<int>, excludedTransportType, IntList(0, 31)),                                                     \
        X(OPT, QList<int>, excludedTransportType, IntList(0, 31)))                                                     \
    X(OPT, ExtensionData, extension, Seq())

// referenceNum comes before referenceIA5 here and in PassData, while the other ticket types have
// the text first; copying the block between them would swap two presence bits. returnIncluded is
// the one mandatory entry, next to 38 presence bits in v13 and 40 in v2 and v3. validUntilDay has
// 9 bits in each version but starts at 0 in v13 and at -1 in the others, so a stored 30 is day 30
// in v13 and day 29 in v2. Add-ons in includedAddOns are complete structures with their own
// validity, not a reference back to this ticket.
#define FCB_LIST_OpenTicketData(X, V)                                                                                  \
    X(OPT, qint64, referenceNum, Integer())                                                                            \
    X(OPT, QByteArray, referenceIA5, IA5())                                                                            \
    X(OPT, int, productOwnerNum, Int(1, 32000))                                                                        \
    X(OPT, QByteArray, productOwnerIA5, IA5())                                                                         \
    X(OPT, int, productIdNum, V(Int(0, 32000), Int(0, 65535), Int(0, 65535)))                                          \
    X(OPT, QByteArray, productIdIA5, IA5())                                                                            \
    X(OPT, qint64, extIssuerId, Integer())                                                                             \
    X(OPT, qint64, issuerAutorizationId, Integer())                                                                    \
    X(MAND, bool, returnIncluded, Bool())                                                                              \
    X(DEF, CodeTableType, stationCodeTable, Enum(), CodeTableType::stationUIC)                                         \
    X(OPT, int, fromStationNum, Int(1, 9999999))                                                                       \
    X(OPT, QByteArray, fromStationIA5, IA5())                                                                          \
    X(OPT, int, toStationNum, Int(1, 9999999))                                                                         \
    X(OPT, QByteArray, toStationIA5, IA5())                                                                            \
    X(OPT, QString, fromStationNameUTF8, UTF8())                                                                       \
    X(OPT, QString, toStationNameUTF8, UTF8())                                                                         \
    X(OPT, QString, validRegionDesc, UTF8())                                                                           \
    X(OPT, QList<RegionalValidityType>, validRegion, SeqOf())                                                          \
    X(OPT, ReturnRouteDescriptionType, returnDescription, Seq())                                                       \
    X(DEF, int, validFromDay, V(Int(-1, 700), Int(-1, 700), Int(-367, 700)), 0)                                        \
    X(OPT, int, validFromTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                            \
    X(OPT, int, validFromUTCOffset, Int(-60, 60))                                                                      \
    X(DEF, int, validUntilDay, V(Int(0, 370), Int(-1, 370), Int(-1, 500)), 0)                                          \
    X(OPT, int, validUntilTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                           \
    X(OPT, int, validUntilUTCOffset, Int(-60, 60))                                                                     \
    X(OPT, QList<int>, activatedDay, V(IntList(0, 370), IntList(0, 370), IntList(0, 500)))                             \
    X(DEF, TravelClassType, classCode, EnumExt(), TravelClassType::second)                                             \
    X(OPT, QByteArray, serviceLevel, IA5Size(1, 2))                                                                    \
    X(OPT, QList<int>, carrierNum, IntList(1, 32000))                                                                  \
    X(OPT, QByteArrayList, carrierIA5, IA5List())                                                                      \
    X(OPT, QList<int>, includedServiceBrands, IntList(1, 32000))                                                       \
    X(OPT, QList<int>, excludedServiceBrands, IntList(1, 32000))                                                       \
    X(OPT, QList<TariffType>, tariffs, SeqOf())                                                                        \
    X(OPT, qint64, price, Integer())                                                                                   \
    X(OPT, QList<VatDetailType>, vatDetail, SeqOf())                                                                   \
    X(OPT, QString, infoText, UTF8())                                                                                  \
    X(OPT, QList<IncludedOpenTicketType>, includedAddOns, SeqOf())                                                     \
    X(OPT, LuggageRestrictionType, luggage, Seq())                                                                     \
    V(, X(OPT, QList<int>, includedTransportType, IntList(0, 31)),                                                     \
        X(OPT, QList<int>, includedTransportType, IntList(0, 31)))                                                     \
    V(, X(OPT, QList<int>, excludedTransportType, IntList(0, 31)),                                                     \
        X(OPT, QList<int>, excludedTransportType, IntList(0, 31)))                                                     \
    X(OPT, ExtensionData, extension, Seq())

// Both times are mandatory and take 11 bits each. The range of 0 to 1439 matches the minutes of a
// day, so 1320 is 22:00; v13 alone also admits 1440, the end of the day, which a conversion to
// QTime cannot represent and which needs handling of its own. Each number is bounded separately
// and nothing relates the two, so fromTime may be larger than untilTime, and code that uses a
// range has to decide what that means. ValidityPeriodDetailType lists these as excludedTimeRange.
#define FCB_LIST_TimeRangeType(X, V)                                                                                   \
    X(MAND, int, fromTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                                \
    X(MAND, int, untilTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))

// a validity period of a pass: the list elements of ValidityPeriodDetailType
#define FCB_LIST_ValidityPeriodType(X, V)                                                                              \
    X(DEF, int, validFromDay, V(Int(-1, 700), Int(-1, 700), Int(-367, 700)), 0)                                        \
    X(OPT, int, validFromTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                            \
    X(OPT, int, validFromUTCOffset, Int(-60, 60))                                                                      \
    X(DEF, int, validUntilDay, V(Int(0, 370), Int(-1, 370), Int(-1, 500)), 0)                                          \
    X(OPT, int, validUntilTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                           \
    X(OPT, int, validUntilUTCOffset, Int(-60, 60))

// Combines periods and time ranges in two separate optional lists. The elements are not paired:
// there may be two periods and one excluded range, and the position in one list says nothing about
// the other. Either list may be absent, or present without elements, so loops over them have to
// accept both. The periods have days and UTC offsets of their own, while the ranges have only
// times. PassData holds this type in validityPeriodDetails, beside its own validFromDay and
// validUntilDay, which are decoded regardless of it.
#define FCB_LIST_ValidityPeriodDetailType(X, V)                                                                        \
    X(OPT, QList<ValidityPeriodType>, validityPeriod, SeqOf())                                                         \
    X(OPT, QList<TimeRangeType>, excludedTimeRange, SeqOf())

// Takes no V() because PassData refers to it in v3 alone; its ranges are the v3 ones used
// elsewhere, such as -367 to 700 for validFromDay and 0 to 1439 for times.
// BoardingOrArrivalRestrictionType also exists only in v3, so expanding this list for v13 or v2
// would not compile. All 13 entries have a presence bit. A missing boardingOrArrival means
// boarding, and a missing validFromDay or validUntilDay means 0. Carriers and service brands have
// separate included and excluded lists, and nothing here stops a number from being in both.
#define FCB_LIST_TrainValidityType(X, V)                                                                               \
    X(DEF, int, validFromDay, Int(-367, 700), 0)                                                                       \
    X(OPT, int, validFromTime, Int(0, 1439))                                                                           \
    X(OPT, int, validFromUTCOffset, Int(-60, 60))                                                                      \
    X(DEF, int, validUntilDay, Int(-1, 500), 0)                                                                        \
    X(OPT, int, validUntilTime, Int(0, 1439))                                                                          \
    X(OPT, int, validUntilUTCOffset, Int(-60, 60))                                                                     \
    X(OPT, QList<int>, includedCarrierNum, IntList(1, 32000))                                                          \
    X(OPT, QByteArrayList, includedCarrierIA5, IA5List())                                                              \
    X(OPT, QList<int>, excludedCarrierNum, IntList(1, 32000))                                                          \
    X(OPT, QByteArrayList, excludedCarrierIA5, IA5List())                                                              \
    X(OPT, QList<int>, includedServiceBrands, IntList(1, 32000))                                                       \
    X(OPT, QList<int>, excludedServiceBrands, IntList(1, 32000))                                                       \
    X(DEF, BoardingOrArrivalRestrictionType, boardingOrArrival, EnumExt(), BoardingOrArrivalRestrictionType::boarding)

// No entry is mandatory, so a pass may consist of defaults alone: second class and 0 for both
// days. There are 33 presence bits in v13 and v2, and 34 in v3, where trainValidity sits in the
// middle of the list; the flags after it, from numberOfPossibleTrips on, therefore have other
// positions than in v2. numberOfValidityDays allows 370 in v13 and v2 and 500 in v3, with 9 bits
// in each. countries holds numbers from 1 to 250 in 8 bits, not the range of 1 to 999 that
// TravelerType uses.
#define FCB_LIST_PassData(X, V)                                                                                        \
    X(OPT, qint64, referenceNum, Integer())                                                                            \
    X(OPT, QByteArray, referenceIA5, IA5())                                                                            \
    X(OPT, int, productOwnerNum, Int(1, 32000))                                                                        \
    X(OPT, QByteArray, productOwnerIA5, IA5())                                                                         \
    X(OPT, int, productIdNum, V(Int(0, 32000), Int(0, 65535), Int(0, 65535)))                                          \
    X(OPT, QByteArray, productIdIA5, IA5())                                                                            \
    X(OPT, int, passType, Int(1, 250))                                                                                 \
    X(OPT, QString, passDescription, UTF8())                                                                           \
    X(DEF, TravelClassType, classCode, EnumExt(), TravelClassType::second)                                             \
    X(DEF, int, validFromDay, V(Int(-1, 700), Int(-1, 700), Int(-367, 700)), 0)                                        \
    X(OPT, int, validFromTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                            \
    X(OPT, int, validFromUTCOffset, Int(-60, 60))                                                                      \
    X(DEF, int, validUntilDay, V(Int(0, 370), Int(-1, 370), Int(-1, 500)), 0)                                          \
    X(OPT, int, validUntilTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                           \
    X(OPT, int, validUntilUTCOffset, Int(-60, 60))                                                                     \
    X(OPT, ValidityPeriodDetailType, validityPeriodDetails, Seq())                                                     \
    X(OPT, int, numberOfValidityDays, V(Int(0, 370), Int(0, 370), Int(0, 500)))                                        \
    V(, , X(OPT, TrainValidityType, trainValidity, Seq()))                                                             \
    X(OPT, int, numberOfPossibleTrips, Int(1, 250))                                                                    \
    X(OPT, int, numberOfDaysOfTravel, Int(1, 250))                                                                     \
    X(OPT, QList<int>, activatedDay, V(IntList(0, 370), IntList(0, 370), IntList(0, 500)))                             \
    X(OPT, QList<int>, countries, IntList(1, 250))                                                                     \
    X(OPT, QList<int>, includedCarrierNum, IntList(1, 32000))                                                          \
    X(OPT, QByteArrayList, includedCarrierIA5, IA5List())                                                              \
    X(OPT, QList<int>, excludedCarrierNum, IntList(1, 32000))                                                          \
    X(OPT, QByteArrayList, excludedCarrierIA5, IA5List())                                                              \
    X(OPT, QList<int>, includedServiceBrands, IntList(1, 32000))                                                       \
    X(OPT, QList<int>, excludedServiceBrands, IntList(1, 32000))                                                       \
    X(OPT, QList<RegionalValidityType>, validRegion, SeqOf())                                                          \
    X(OPT, QList<TariffType>, tariffs, SeqOf())                                                                        \
    X(OPT, qint64, price, Integer())                                                                                   \
    X(OPT, QList<VatDetailType>, vatDetail, SeqOf())                                                                   \
    X(OPT, QString, infoText, UTF8())                                                                                  \
    X(OPT, ExtensionData, extension, Seq())

// other documents

#define FCB_LIST_VoucherData(X, V)                                                                                     \
    X(OPT, QByteArray, referenceIA5, IA5())                                                                            \
    X(OPT, qint64, referenceNum, Integer())                                                                            \
    X(OPT, int, productOwnerNum, Int(1, 32000))                                                                        \
    X(OPT, QByteArray, productOwnerIA5, IA5())                                                                         \
    X(OPT, int, productIdNum, V(Int(0, 32000), Int(0, 65535), Int(0, 65535)))                                          \
    X(OPT, QByteArray, productIdIA5, IA5())                                                                            \
    X(MAND, int, validFromYear, Int(2016, 2269))                                                                       \
    X(MAND, int, validFromDay, V(Int(0, 370), Int(0, 370), Int(0, 500)))                                               \
    X(MAND, int, validUntilYear, Int(2016, 2269))                                                                      \
    X(MAND, int, validUntilDay, V(Int(0, 370), Int(0, 370), Int(0, 500)))                                              \
    X(DEF, qint64, value, Integer(), 0)                                                                                \
    X(OPT, int, type, Int(1, 32000))                                                                                   \
    X(OPT, QString, infoText, UTF8())                                                                                  \
    X(OPT, ExtensionData, extension, Seq())

// The two years are of different kinds. validFromYear is a calendar year from 2016 to 2269, but
// validUntilYear runs from 0 to 250 with a default of 0, so it can never be a calendar year and
// must not be compared with the first directly. VoucherData differs: there both are calendar
// years. The days are optional and have no default, so a missing one has to stay unknown. cardType
// is bounded to 1 to 1000 here, in 10 bits, while the entry of the same name in CardReferenceType
// is unbounded.
#define FCB_LIST_CustomerCardData(X, V)                                                                                \
    X(OPT, TravelerType, customer, Seq())                                                                              \
    X(OPT, QByteArray, cardIdIA5, IA5())                                                                               \
    X(OPT, qint64, cardIdNum, Integer())                                                                               \
    X(MAND, int, validFromYear, Int(2016, 2269))                                                                       \
    X(OPT, int, validFromDay, V(Int(0, 370), Int(0, 370), Int(0, 500)))                                                \
    X(DEF, int, validUntilYear, Int(0, 250), 0)                                                                        \
    X(OPT, int, validUntilDay, V(Int(0, 370), Int(0, 370), Int(0, 500)))                                               \
    X(OPT, TravelClassType, classCode, EnumExt())                                                                      \
    X(OPT, int, cardType, Int(1, 1000))                                                                                \
    X(OPT, QString, cardTypeDescr, UTF8())                                                                             \
    X(OPT, qint64, customerStatus, Integer())                                                                          \
    X(OPT, QByteArray, customerStatusDescr, IA5())                                                                     \
    X(OPT, QList<qint64>, includedServices, IntegerList())                                                             \
    X(OPT, ExtensionData, extension, Seq())

// numberOfCountermark and totalOfCountermarks are mandatory, both from 1 to 200 in 8 bits, so the
// third of ten is stored as 2 and 9. They are bounded separately, and a number above the total is
// not ruled out by the encoding. groupName is mandatory, as is returnIncluded, which stands apart
// from returnDescription: the flag may be set without a description. The other 31 entries have
// presence bits. The reference pairs have the text first, for the countermark and for the ticket
// it refers to alike.
#define FCB_LIST_CountermarkData(X, V)                                                                                 \
    X(OPT, QByteArray, referenceIA5, IA5())                                                                            \
    X(OPT, qint64, referenceNum, Integer())                                                                            \
    X(OPT, int, productOwnerNum, Int(1, 32000))                                                                        \
    X(OPT, QByteArray, productOwnerIA5, IA5())                                                                         \
    X(OPT, int, productIdNum, V(Int(0, 32000), Int(0, 65535), Int(0, 65535)))                                          \
    X(OPT, QByteArray, productIdIA5, IA5())                                                                            \
    X(OPT, QByteArray, ticketReferenceIA5, IA5())                                                                      \
    X(OPT, qint64, ticketReferenceNum, Integer())                                                                      \
    X(MAND, int, numberOfCountermark, Int(1, 200))                                                                     \
    X(MAND, int, totalOfCountermarks, Int(1, 200))                                                                     \
    X(MAND, QString, groupName, UTF8())                                                                                \
    X(DEF, CodeTableType, stationCodeTable, Enum(), CodeTableType::stationUIC)                                         \
    X(OPT, int, fromStationNum, Int(1, 9999999))                                                                       \
    X(OPT, QByteArray, fromStationIA5, IA5())                                                                          \
    X(OPT, int, toStationNum, Int(1, 9999999))                                                                         \
    X(OPT, QByteArray, toStationIA5, IA5())                                                                            \
    X(OPT, QString, fromStationNameUTF8, UTF8())                                                                       \
    X(OPT, QString, toStationNameUTF8, UTF8())                                                                         \
    X(OPT, QString, validRegionDesc, UTF8())                                                                           \
    X(OPT, QList<RegionalValidityType>, validRegion, SeqOf())                                                          \
    X(MAND, bool, returnIncluded, Bool())                                                                              \
    X(OPT, ReturnRouteDescriptionType, returnDescription, Seq())                                                       \
    X(DEF, int, validFromDay, V(Int(-1, 700), Int(-1, 700), Int(-367, 700)), 0)                                        \
    X(OPT, int, validFromTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                            \
    X(OPT, int, validFromUTCOffset, Int(-60, 60))                                                                      \
    X(DEF, int, validUntilDay, V(Int(0, 370), Int(-1, 370), Int(-1, 500)), 0)                                          \
    X(OPT, int, validUntilTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                           \
    X(OPT, int, validUntilUTCOffset, Int(-60, 60))                                                                     \
    X(DEF, TravelClassType, classCode, EnumExt(), TravelClassType::second)                                             \
    X(OPT, QList<int>, carrierNum, IntList(1, 32000))                                                                  \
    X(OPT, QByteArrayList, carrierIA5, IA5List())                                                                      \
    X(OPT, QList<int>, includedServiceBrands, IntList(1, 32000))                                                       \
    X(OPT, QList<int>, excludedServiceBrands, IntList(1, 32000))                                                       \
    X(OPT, QString, infoText, UTF8())                                                                                  \
    X(OPT, ExtensionData, extension, Seq())

// Two entries differ from their namesakes in other types. stationNum is an unbounded 64-bit
// integer, not 1 to 9999999, and stationIA5 is a QString read with UTF8(), in spite of its name;
// switching it to IA5() would read 7-bit characters where whole bytes were written.
// fromParkingDate is mandatory and takes 9 bits in v13 and v2 but 10 in v3, where the range starts
// at -367, so day 0 is stored as 1 or as 367. A missing untilParkingDate means 0. There are 17
// presence bits.
#define FCB_LIST_ParkingGroundData(X, V)                                                                               \
    X(OPT, QByteArray, referenceIA5, IA5())                                                                            \
    X(OPT, qint64, referenceNum, Integer())                                                                            \
    X(MAND, QByteArray, parkingGroundId, IA5())                                                                        \
    X(MAND, int, fromParkingDate, V(Int(-1, 370), Int(-1, 370), Int(-367, 370)))                                       \
    X(DEF, int, untilParkingDate, V(Int(0, 370), Int(0, 370), Int(0, 500)), 0)                                         \
    X(OPT, int, productOwnerNum, Int(1, 32000))                                                                        \
    X(OPT, QByteArray, productOwnerIA5, IA5())                                                                         \
    X(OPT, int, productIdNum, V(Int(0, 32000), Int(0, 65535), Int(0, 65535)))                                          \
    X(OPT, QByteArray, productIdIA5, IA5())                                                                            \
    X(OPT, QByteArray, accessCode, IA5())                                                                              \
    X(MAND, QString, location, UTF8())                                                                                 \
    X(DEF, CodeTableType, stationCodeTable, Enum(), CodeTableType::stationUIC)                                         \
    X(OPT, qint64, stationNum, Integer())                                                                              \
    X(OPT, QString, stationIA5, UTF8())                                                                                \
    X(OPT, QString, specialInformation, UTF8())                                                                        \
    X(OPT, QString, entryTrack, UTF8())                                                                                \
    X(OPT, QByteArray, numberPlate, IA5())                                                                             \
    X(OPT, qint64, price, Integer())                                                                                   \
    X(OPT, QList<VatDetailType>, vatDetail, SeqOf())                                                                   \
    X(OPT, ExtensionData, extension, Seq())

// Validity is given in whole days: there are no times and no UTC offsets as in OpenTicketData, so
// code shared between the two must not expect those members. numberOfTravelDays and
// includesSupplements are mandatory, and the other 13 entries have presence bits.
// numberOfTravelDays is at least 1, stored as 0, and is independent of activatedDay, whose list
// may be absent, shorter or longer. A missing classCode means second, which is value 2 of
// TravelClassType, so a zeroed member would say notApplicable.
#define FCB_LIST_FIPTicketData(X, V)                                                                                   \
    X(OPT, QByteArray, referenceIA5, IA5())                                                                            \
    X(OPT, qint64, referenceNum, Integer())                                                                            \
    X(OPT, int, productOwnerNum, Int(1, 32000))                                                                        \
    X(OPT, QByteArray, productOwnerIA5, IA5())                                                                         \
    X(OPT, int, productIdNum, V(Int(0, 32000), Int(0, 65535), Int(0, 65535)))                                          \
    X(OPT, QByteArray, productIdIA5, IA5())                                                                            \
    X(DEF, int, validFromDay, V(Int(-1, 700), Int(-1, 700), Int(-367, 700)), 0)                                        \
    X(DEF, int, validUntilDay, V(Int(0, 370), Int(-1, 370), Int(-1, 500)), 0)                                          \
    X(OPT, QList<int>, activatedDay, V(IntList(0, 370), IntList(0, 370), IntList(0, 500)))                             \
    X(OPT, QList<int>, carrierNum, IntList(1, 32000))                                                                  \
    X(OPT, QByteArrayList, carrierIA5, IA5List())                                                                      \
    X(MAND, int, numberOfTravelDays, Int(1, 200))                                                                      \
    X(MAND, bool, includesSupplements, Bool())                                                                         \
    X(DEF, TravelClassType, classCode, EnumExt(), TravelClassType::second)                                             \
    X(OPT, ExtensionData, extension, Seq())

// Stations and areas are lists here, each in three forms: number, IA5 text and UTF-8 name. Each
// form has its own presence bit and its own count, so the lists can differ in length and must not
// be indexed side by side without a check. The station numbers are unbounded 64-bit values, not
// the 24-bit ones of other types. validFromDay is the one mandatory entry and has no default,
// while validUntilDay falls back to 0. numberOfDaysValid is unbounded too, and 21 entries have
// presence bits.
#define FCB_LIST_StationPassageData(X, V)                                                                              \
    X(OPT, QByteArray, referenceIA5, IA5())                                                                            \
    X(OPT, qint64, referenceNum, Integer())                                                                            \
    X(OPT, int, productOwnerNum, Int(1, 32000))                                                                        \
    X(OPT, QByteArray, productOwnerIA5, IA5())                                                                         \
    X(OPT, int, productIdNum, V(Int(0, 32000), Int(0, 65535), Int(0, 65535)))                                          \
    X(OPT, QByteArray, productIdIA5, IA5())                                                                            \
    X(OPT, QString, productName, UTF8())                                                                               \
    X(DEF, CodeTableType, stationCodeTable, Enum(), CodeTableType::stationUIC)                                         \
    X(OPT, QList<qint64>, stationNum, IntegerList())                                                                   \
    X(OPT, QByteArrayList, stationIA5, IA5List())                                                                      \
    X(OPT, QStringList, stationNameUTF8, UTF8List())                                                                   \
    X(OPT, QList<qint64>, areaCodeNum, IntegerList())                                                                  \
    X(OPT, QByteArrayList, areaCodeIA5, IA5List())                                                                     \
    X(OPT, QStringList, areaNameUTF8, UTF8List())                                                                      \
    X(MAND, int, validFromDay, V(Int(-1, 700), Int(-1, 700), Int(-367, 700)))                                          \
    X(OPT, int, validFromTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                            \
    X(OPT, int, validFromUTCOffset, Int(-60, 60))                                                                      \
    X(DEF, int, validUntilDay, V(Int(0, 370), Int(-1, 370), Int(-1, 500)), 0)                                          \
    X(OPT, int, validUntilTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                           \
    X(OPT, int, validUntilUTCOffset, Int(-60, 60))                                                                     \
    X(OPT, qint64, numberOfDaysValid, Integer())                                                                       \
    X(OPT, ExtensionData, extension, Seq())

// The departure is given by calendar year and day of the year, 1 to 366 stored in 9 bits, with no
// entry that is relative to the issuing date. Year, day and time are optional one by one, so a
// full date needs all its presence bits checked. delay and trainCancelled are mandatory: a delay
// is at least 1, and a cancelled train still carries a number there, so test the flag first. A
// missing confirmationType means travelerDelayConfirmation, which is value 1 and not the first
// key, so the default must be given.
#define FCB_LIST_DelayConfirmation(X, V)                                                                               \
    X(OPT, QByteArray, referenceIA5, IA5())                                                                            \
    X(OPT, qint64, referenceNum, Integer())                                                                            \
    X(OPT, qint64, trainNum, Integer())                                                                                \
    X(OPT, QByteArray, trainIA5, IA5())                                                                                \
    X(OPT, int, departureYear, Int(2016, 2269))                                                                        \
    X(OPT, int, departureDay, Int(1, 366))                                                                             \
    X(OPT, int, departureTime, V(Int(0, 1440), Int(0, 1439), Int(0, 1439)))                                            \
    X(OPT, int, departureUTCOffset, Int(-60, 60))                                                                      \
    X(DEF, CodeTableType, stationCodeTable, Enum(), CodeTableType::stationUIC)                                         \
    X(OPT, int, stationNum, Int(1, 9999999))                                                                           \
    X(OPT, QByteArray, stationIA5, IA5())                                                                              \
    X(MAND, int, delay, Int(1, 999))                                                                                   \
    X(MAND, bool, trainCancelled, Bool())                                                                              \
    X(DEF, ConfirmationType, confirmationType, EnumExt(), ConfirmationType::travelerDelayConfirmation)                 \
    X(OPT, QList<TicketLinkType>, affectedTickets, SeqOf())                                                            \
    X(OPT, QString, infoText, UTF8())                                                                                  \
    X(OPT, ExtensionData, extension, Seq())
