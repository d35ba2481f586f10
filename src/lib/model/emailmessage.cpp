/*
 * Implements a message value on top of the creative work data, with no fields of its own to list
 * for comparison.
 */
#include "model/emailmessage.h"
#include "model/creativework_p.h"

namespace Tavimo {
class EmailMessagePrivate : public CreativeWorkPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(EmailMessagePrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};

TAVIMO_MAKE_SUBVALUE(EmailMessage, CreativeWork)
} // namespace Tavimo
