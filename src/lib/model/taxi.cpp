/*
 * Implements Taxi, a value type whose shared data is a single name.
 */
#include "model/taxi.h"
#include "model/datatypes_p.h"

namespace Tavimo {
class TaxiPrivate : public QSharedData
{
public:
    QString name;

    static constexpr auto comparisonOrder() { return std::tuple { &TaxiPrivate::name }; }
};

TAVIMO_MAKE_VALUE(Taxi)
TAVIMO_MAKE_PROPERTY(Taxi, QString, name, setName)
} // namespace Tavimo
