#pragma once

#include "tickets/iata/iatabcbpsectionbase.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>

namespace Tavimo {

/** The 37 fixed characters of one flight leg. */
class TAVIMO_EXPORT IataBcbpRepeatedMandatorySection : public IataBcbpSectionBase
{
    Q_GADGET
    Q_PROPERTY(QString operatingCarrierPNRCode READ operatingCarrierPNRCode)
    Q_PROPERTY(QString fromCityAirportCode READ fromCityAirportCode)
    Q_PROPERTY(QString toCityAirportCode READ toCityAirportCode)
    Q_PROPERTY(QString operatingCarrierDesignator READ operatingCarrierDesignator)
    Q_PROPERTY(QString flightNumber READ flightNumber)
    Q_PROPERTY(int dayOfFlight READ dayOfFlight)
    Q_PROPERTY(QString compartmentCode READ compartmentCode)
    Q_PROPERTY(QString seatNumber READ seatNumber)
    Q_PROPERTY(QString checkinSequenceNumber READ checkinSequenceNumber)
    Q_PROPERTY(QString passengerStatus READ passengerStatus)
    Q_PROPERTY(int variableFieldSize READ variableFieldSize)

public:
    /** The leg starting at @p start of @p text. */
    explicit IataBcbpRepeatedMandatorySection(const QString &text = {}, qsizetype start = 0);

    QString operatingCarrierPNRCode() const { return readString(0, 7); }
    QString fromCityAirportCode() const { return readString(7, 3); }
    QString toCityAirportCode() const { return readString(10, 3); }
    QString operatingCarrierDesignator() const { return readString(13, 3); }
    QString flightNumber() const { return readString(16, 5); }
    /** Day of the year. */
    int dayOfFlight() const { return readNumericValue(21, 3, 10); }
    QString compartmentCode() const { return readString(24, 1); }
    QString seatNumber() const { return readString(25, 4); }
    QString checkinSequenceNumber() const { return readString(29, 5); }
    QString passengerStatus() const { return readString(34, 1); }
    /** Characters of the leg's variable-size field (hexadecimal in the data). */
    int variableFieldSize() const { return clampedSize(35, 2); }

    bool isValid() const;

    /** The next day of the year @p dayOfFlight on or after @p contextDate. */
    Q_INVOKABLE QDate dateOfFlight(const QDateTime &contextDate) const;
    Q_INVOKABLE QDate dateOfFlight() const;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::IataBcbpRepeatedMandatorySection)
