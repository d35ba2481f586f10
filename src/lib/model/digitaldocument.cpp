/*
 * Implements a creative work subtype that adds no fields, which is why its own comparison order is
 * an empty tuple.
 */
#include "model/digitaldocument.h"
#include "model/creativework_p.h"

namespace Tavimo {
class DigitalDocumentPrivate : public CreativeWorkPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(DigitalDocumentPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(DigitalDocument, CreativeWork)
} // namespace Tavimo
