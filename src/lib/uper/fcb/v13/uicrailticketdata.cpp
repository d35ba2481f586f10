/*
 * Generates the version 1.3 top-level ticket implementation through FCB_TICKET_DATA.
 */
#include "uper/fcb/v13/uicrailticketdata.h"
#include "uper/fcb/fcbticketdata_p.h"

using namespace Tavimo::Fcb::v13;

FCB_TICKET_DATA(V13)
