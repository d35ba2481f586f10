/*
 * Stores the data of a flight and generates its accessors, with one property that is partly
 * computed. The departure day comes from the stored date when that is valid, else from the
 * departure time and then the boarding time. The arrival time is never consulted for it.
 */
#include "model/flight.h"
#include "model/departureday_p.h"

namespace Tavimo {
class FlightPrivate : public QSharedData
{
public:
    QString flightNumber;
    Airline airline;
    Airport departureAirport;
    QString departureGate;
    QString departureTerminal;
    QDateTime departureTime;
    Airport arrivalAirport;
    QString arrivalTerminal;
    QDateTime arrivalTime;
    QDateTime boardingTime;
    // Invalid while the day is only derived. Once a differing day is stored, later changes of the
    // departure time no longer affect it; setting an invalid date clears it again.
    QDate departureDay;

    // Refers to the stored departureDay field and not to the getter's result, so a derived day
    // does not appear here as a value of its own.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &FlightPrivate::departureDay, &FlightPrivate::boardingTime, &FlightPrivate::arrivalTerminal,
            &FlightPrivate::arrivalTime, &FlightPrivate::arrivalAirport, &FlightPrivate::departureTime,
            &FlightPrivate::departureTerminal, &FlightPrivate::departureGate, &FlightPrivate::departureAirport,
            &FlightPrivate::airline, &FlightPrivate::flightNumber };
    }
};

// For a departure on 3 May 2024 at 10:00 and no stored day, departureDay() gives 3 May; setting 3
// May then stores nothing, while setting 4 May stores it.
TAVIMO_MAKE_VALUE(Flight)
TAVIMO_MAKE_PROPERTY(Flight, QString, flightNumber, setFlightNumber)
TAVIMO_MAKE_PROPERTY(Flight, Airline, airline, setAirline)
TAVIMO_MAKE_PROPERTY(Flight, Airport, departureAirport, setDepartureAirport)
TAVIMO_MAKE_PROPERTY(Flight, QString, departureGate, setDepartureGate)
TAVIMO_MAKE_PROPERTY(Flight, QString, departureTerminal, setDepartureTerminal)
TAVIMO_MAKE_PROPERTY(Flight, QDateTime, departureTime, setDepartureTime)
TAVIMO_MAKE_PROPERTY(Flight, Airport, arrivalAirport, setArrivalAirport)
TAVIMO_MAKE_PROPERTY(Flight, QString, arrivalTerminal, setArrivalTerminal)
TAVIMO_MAKE_PROPERTY(Flight, QDateTime, arrivalTime, setArrivalTime)
TAVIMO_MAKE_PROPERTY(Flight, QDateTime, boardingTime, setBoardingTime)
TAVIMO_MAKE_DEPARTURE_DAY(Flight, &d->departureTime, &d->boardingTime)
} // namespace Tavimo
