/*
 * Times the validator's check of a single element, once for a complete hotel stay and once for a
 * flight reservation that is turned down. Element and validator are set up before the loop, so the
 * figures hold the check alone, without building the model objects or wrapping them in a QVariant.
 */
#include "postprocess/extractorvalidator.h"

#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/lodgingbusiness.h"
#include "model/lodgingreservation.h"
#include "model/reservation.h"

#include <benchmark/benchmark.h>

using namespace Tavimo;

// The longest class chains: a hotel stay walks five classes, its hotel three more.
static void hotelReservation(benchmark::State &state)
{
    LodgingBusiness hotel;
    hotel.setName(QStringLiteral("Hotel Seaview"));
    LodgingReservation res;
    res.setReservationFor(hotel);
    res.setCheckinTime(QDateTime(QDate(2027, 3, 14), QTime(15, 0), Qt::UTC));
    res.setCheckoutTime(QDateTime(QDate(2027, 3, 17), QTime(11, 0), Qt::UTC));
    const QVariant element = res;
    const ExtractorValidator validator;
    for (auto _ : state) {
        benchmark::DoNotOptimize(validator.isValidElement(element));
    }
}
BENCHMARK(hotelReservation);

// Rejections log only at debug level, which is off here.
static void rejectedFlightReservation(benchmark::State &state)
{
    FlightReservation res;
    // The flight is default constructed: no number, airports or times are set.
    res.setReservationFor(Flight());
    const QVariant element = res;
    ExtractorValidator validator;
    // The accepted type is the base class, while the element is of a class of its own,
    // FlightReservation.
    validator.setAcceptedTypes({ &Reservation::staticMetaObject });
    for (auto _ : state) {
        benchmark::DoNotOptimize(validator.isValidElement(element));
    }
}
BENCHMARK(rejectedFlightReservation);

BENCHMARK_MAIN();
