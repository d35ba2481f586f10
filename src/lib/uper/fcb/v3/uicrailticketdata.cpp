/*
 * Expands FCB_TICKET_DATA for V3, with the v3 names in scope.
 */
#include "uper/fcb/v3/uicrailticketdata.h"
#include "uper/fcb/fcbticketdata_p.h"

using namespace Tavimo::Fcb::v3;

FCB_TICKET_DATA(V3)
