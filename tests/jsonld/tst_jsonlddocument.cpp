#include "jsonld/jsonlddocument.h"
#include "jsonld/jsonldutil.h"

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
#include "model/reservation.h"

#include <QJsonDocument>
#include <QMetaProperty>
#include <QTest>
#include <QTimeZone>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int MaxFillDepth = 3;

QDateTime sampleDateTime(int variant)
{
    const QDate day(2024, 5, 1);
    const QTime time(10, 30 + variant, 0);
    switch (variant % 4) {
    case 0:
        return QDateTime(day, time, QTimeZone("Europe/Berlin"));
    case 1:
        return QDateTime(day, time, Qt::UTC);
    case 2:
        return QDateTime(day, time, Qt::OffsetFromUTC, 7200);
    default:
        return QDateTime(day, time);
    }
}

QVariant filledValue(QMetaType type, int depth);

// What a variant-typed property plausibly holds, so nested values of every
// family are covered.
QMetaType variantPropertyType(const char *name)
{
    if (qstrcmp(name, "reservationFor") == 0) {
        return QMetaType::fromType<Flight>();
    }
    if (qstrcmp(name, "reservedTicket") == 0) {
        return QMetaType::fromType<Ticket>();
    }
    if (qstrcmp(name, "underName") == 0) {
        return QMetaType::fromType<Person>();
    }
    return QMetaType::fromType<Place>();
}

QVariantList filledList(const char *name, int depth)
{
    if (qstrcmp(name, "potentialAction") == 0) {
        // A ViewAction also keeps the reader from making one out of "url".
        return {filledValue(QMetaType::fromType<ViewAction>(), depth + 1)};
    }
    return {filledValue(QMetaType::fromType<DigitalDocument>(), depth + 1), u"document id"_s};
}

// Every stored property set to a non-default value.
QVariant filledValue(QMetaType type, int depth)
{
    QVariant value(type);
    const auto mo = type.metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const auto prop = mo->property(i);
        if (!prop.isStored() || !prop.isWritable()) {
            continue;
        }
        QVariant v;
        if (prop.isEnumType()) {
            v = prop.enumerator().value(1);
        } else {
            switch (prop.metaType().id()) {
            case QMetaType::QString:
                v = QString(QLatin1String(prop.name()) + u' ' + QString::number(depth));
                break;
            case QMetaType::Double:
                v = 12.5 + i;
                break;
            case QMetaType::Int:
                v = 3;
                break;
            case QMetaType::QDate:
                v = QDate(2024, 5, 2);
                break;
            case QMetaType::QDateTime:
                v = sampleDateTime(i);
                break;
            case QMetaType::QUrl:
                v = QUrl(u"https://example.org/"_s + QLatin1String(prop.name()));
                break;
            case QMetaType::QVariant:
                if (depth < MaxFillDepth) {
                    v = filledValue(variantPropertyType(prop.name()), depth + 1);
                }
                break;
            case QMetaType::QVariantList:
                if (depth < MaxFillDepth) {
                    v = filledList(prop.name(), depth);
                }
                break;
            default:
                if (depth < MaxFillDepth && (prop.metaType().flags() & QMetaType::IsGadget)) {
                    v = filledValue(prop.metaType(), depth + 1);
                }
                break;
            }
        }
        if (v.isValid()) {
            JsonLdDocument::writeProperty(value, prop.name(), v);
        }
    }
    return value;
}

QByteArray compact(const QJsonObject &obj)
{
    return QJsonDocument(obj).toJson(QJsonDocument::Compact);
}
}

class JsonLdDocumentTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<QMetaType>("type");
        QTest::newRow("Action") << QMetaType::fromType<Action>();
        QTest::newRow("Airline") << QMetaType::fromType<Airline>();
        QTest::newRow("Airport") << QMetaType::fromType<Airport>();
        QTest::newRow("BoatReservation") << QMetaType::fromType<BoatReservation>();
        QTest::newRow("BoatTerminal") << QMetaType::fromType<BoatTerminal>();
        QTest::newRow("BoatTrip") << QMetaType::fromType<BoatTrip>();
        QTest::newRow("Brand") << QMetaType::fromType<Brand>();
        QTest::newRow("BusReservation") << QMetaType::fromType<BusReservation>();
        QTest::newRow("BusStation") << QMetaType::fromType<BusStation>();
        QTest::newRow("BusTrip") << QMetaType::fromType<BusTrip>();
        QTest::newRow("CancelAction") << QMetaType::fromType<CancelAction>();
        QTest::newRow("CheckInAction") << QMetaType::fromType<CheckInAction>();
        QTest::newRow("CreativeWork") << QMetaType::fromType<CreativeWork>();
        QTest::newRow("DigitalDocument") << QMetaType::fromType<DigitalDocument>();
        QTest::newRow("DownloadAction") << QMetaType::fromType<DownloadAction>();
        QTest::newRow("EmailMessage") << QMetaType::fromType<EmailMessage>();
        QTest::newRow("Event") << QMetaType::fromType<Event>();
        QTest::newRow("EventReservation") << QMetaType::fromType<EventReservation>();
        QTest::newRow("Flight") << QMetaType::fromType<Flight>();
        QTest::newRow("FlightReservation") << QMetaType::fromType<FlightReservation>();
        QTest::newRow("FoodEstablishment") << QMetaType::fromType<FoodEstablishment>();
        QTest::newRow("FoodEstablishmentReservation") << QMetaType::fromType<FoodEstablishmentReservation>();
        QTest::newRow("GeoCoordinates") << QMetaType::fromType<GeoCoordinates>();
        QTest::newRow("JoinAction") << QMetaType::fromType<JoinAction>();
        QTest::newRow("LocalBusiness") << QMetaType::fromType<LocalBusiness>();
        QTest::newRow("LodgingBusiness") << QMetaType::fromType<LodgingBusiness>();
        QTest::newRow("LodgingReservation") << QMetaType::fromType<LodgingReservation>();
        QTest::newRow("Organization") << QMetaType::fromType<Organization>();
        QTest::newRow("Person") << QMetaType::fromType<Person>();
        QTest::newRow("Place") << QMetaType::fromType<Place>();
        QTest::newRow("PostalAddress") << QMetaType::fromType<PostalAddress>();
        QTest::newRow("ProgramMembership") << QMetaType::fromType<ProgramMembership>();
        QTest::newRow("RentalCar") << QMetaType::fromType<RentalCar>();
        QTest::newRow("RentalCarReservation") << QMetaType::fromType<RentalCarReservation>();
        QTest::newRow("ReserveAction") << QMetaType::fromType<ReserveAction>();
        QTest::newRow("Seat") << QMetaType::fromType<Seat>();
        QTest::newRow("Taxi") << QMetaType::fromType<Taxi>();
        QTest::newRow("TaxiReservation") << QMetaType::fromType<TaxiReservation>();
        QTest::newRow("Ticket") << QMetaType::fromType<Ticket>();
        QTest::newRow("TouristAttraction") << QMetaType::fromType<TouristAttraction>();
        QTest::newRow("TouristAttractionVisit") << QMetaType::fromType<TouristAttractionVisit>();
        QTest::newRow("TrainReservation") << QMetaType::fromType<TrainReservation>();
        QTest::newRow("TrainStation") << QMetaType::fromType<TrainStation>();
        QTest::newRow("TrainTrip") << QMetaType::fromType<TrainTrip>();
        QTest::newRow("UpdateAction") << QMetaType::fromType<UpdateAction>();
        QTest::newRow("ViewAction") << QMetaType::fromType<ViewAction>();
    }

    void roundTrip()
    {
        QFETCH(QMetaType, type);
        const auto value = filledValue(type, 0);

        const auto json = JsonLdDocument::toJson(value);
        QCOMPARE(json.value("@type"_L1).toString(), QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(json.value("@context"_L1).toString(), u"http://schema.org"_s);

        const auto read = JsonLdDocument::fromJson(QJsonDocument::fromJson(QJsonDocument(json).toJson()).object());
        QCOMPARE(read.size(), 1);
        if (read.first() != value) {
            qDebug().noquote() << "written:" << compact(json) << "\nread back:" << compact(JsonLdDocument::toJson(read.first()));
        }
        QCOMPARE(read.first(), value);
    }
};

QTEST_GUILESS_MAIN(JsonLdDocumentTest)
#include "tst_jsonlddocument.moc"
