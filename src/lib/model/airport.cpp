/*
 * Adds an IATA code to Place; the code is compared first, and Place's own comparison runs only if
 * it is equal.
 */
#include "model/airport.h"
#include "model/place_p.h"

namespace Tavimo {
class AirportPrivate : public PlacePrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(AirportPrivate)

    QString iataCode;

    static constexpr auto comparisonOrder() { return std::tuple { &AirportPrivate::iataCode }; }
};

TAVIMO_MAKE_SUBVALUE(Airport, Place)
TAVIMO_MAKE_PROPERTY(Airport, QString, iataCode, setIataCode)
} // namespace Tavimo
