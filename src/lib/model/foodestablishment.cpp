/*
 * Implements a business subtype two levels below Organization, by way of LocalBusiness; it adds no
 * fields and thus has an empty comparison tuple.
 */
#include "model/foodestablishment.h"
#include "model/localbusiness_p.h"

namespace Tavimo {
class FoodEstablishmentPrivate : public LocalBusinessPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(FoodEstablishmentPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(FoodEstablishment, LocalBusiness)
} // namespace Tavimo
