/*
 * Implements a lodging subtype of LocalBusiness that adds no data, so its own comparison tuple has
 * no entries.
 */
#include "model/lodgingbusiness.h"
#include "model/localbusiness_p.h"

namespace Tavimo {
class LodgingBusinessPrivate : public LocalBusinessPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(LodgingBusinessPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(LodgingBusiness, LocalBusiness)
} // namespace Tavimo
