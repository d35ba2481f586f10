/*
 * Expands FCB_TICKET_DATA for V2, with the v2 names in scope.
 */
#include "uper/fcb/v2/uicrailticketdata.h"
#include "uper/fcb/fcbticketdata_p.h"

using namespace Tavimo::Fcb::v2;

FCB_TICKET_DATA(V2)
