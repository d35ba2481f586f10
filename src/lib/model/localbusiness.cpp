/*
 * Implements LocalBusiness; its private class sits in a header because other private classes
 * derive from it.
 */
#include "model/localbusiness.h"
#include "model/localbusiness_p.h"

namespace Tavimo {
TAVIMO_MAKE_SUBVALUE(LocalBusiness, Organization)
}
