#pragma once

#include "tavimo_export.h"

#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QVariant>

class QJSEngine;

namespace Tavimo {
namespace JsApi {

/** The script object "JsonLd": reservation skeletons, date parsing in any
 *  locale and layout, and conversions between script objects and value types. */
class TAVIMO_EXPORT JsonLd : public QObject
{
    Q_OBJECT
public:
    /** Serves @p engine, which becomes its parent. */
    explicit JsonLd(QJSEngine *engine);
    ~JsonLd() override;

    Q_INVOKABLE QJSValue newObject(const QString &typeName) const;
    Q_INVOKABLE QJSValue newFlightReservation() const;
    Q_INVOKABLE QJSValue newTrainReservation() const;
    Q_INVOKABLE QJSValue newBusReservation() const;
    Q_INVOKABLE QJSValue newLodgingReservation() const;
    Q_INVOKABLE QJSValue newEventReservation() const;
    Q_INVOKABLE QJSValue newFoodEstablishmentReservation() const;
    Q_INVOKABLE QJSValue newRentalCarReservation() const;
    Q_INVOKABLE QJSValue newBoatReservation() const;
    Q_INVOKABLE QJSValue trainToBusReservation(const QJSValue &trainRes) const;
    Q_INVOKABLE QJSValue busToTrainReservation(const QJSValue &busRes) const;
    /** Parses @p dtStr with one format or a list of them, in one locale or a list of them. */
    Q_INVOKABLE QDateTime toDateTime(const QString &dtStr, const QJSValue &format, const QJSValue &localeName) const;
    Q_INVOKABLE QJSValue toJson(const QVariant &v) const;
    Q_INVOKABLE QJSValue clone(const QJSValue &v) const;
    Q_INVOKABLE QJSValue toGeoCoordinates(const QString &mapUrl);
    Q_INVOKABLE QJSValue readQDateTime(const QVariant &obj, const QString &propName) const;
    Q_INVOKABLE QJSValue apply(const QJSValue &lhs, const QJSValue &rhs) const;

    /** Dates without a year are completed against this one. */
    void setContextDate(const QDateTime &dt);

private:
    QJSValue newPlace(const QString &typeName) const;
    QDateTime parseDateTime(const QString &dtStr, const QString &format, const QString &localeName) const;

    QJSEngine *m_engine;
    QDateTime m_contextDate;
};
} // namespace JsApi
} // namespace Tavimo
