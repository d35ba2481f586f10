/*
 * Adds an IATA code to Organization; comparison looks at the code first and asks Organization's
 * operators only when the codes are equal.
 */
#include "model/airline.h"
#include "model/organization_p.h"

namespace Tavimo {
class AirlinePrivate : public OrganizationPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(AirlinePrivate)

    QString iataCode;

    static constexpr auto comparisonOrder() { return std::tuple { &AirlinePrivate::iataCode }; }
};

TAVIMO_MAKE_SUBVALUE(Airline, Organization)
TAVIMO_MAKE_PROPERTY(Airline, QString, iataCode, setIataCode)
} // namespace Tavimo
