// FCB version 3 ticket data: the uPER decoder over every member, then every
// property and the date getters read back, as scripts and the conversion would.

#include "fcbwalk.h"
#include "fuzzsetup.h"

#include "uper/fcb/v3/uicrailticketdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzFcbTicketData<Tavimo::Fcb::v3::UicRailTicketData>(data, size);
}
