/* One asn1c decoder of FCB ticket data behind a single function, so that the decoders
 * generated from several versions of the module can sit in one program. */

#include "UicRailTicketData.h"

int FCB_ASN1C_DECODE(const void *data, size_t size)
{
    UicRailTicketData_t *decoded = 0;
    const asn_dec_rval_t result = uper_decode_complete(0, &asn_DEF_UicRailTicketData, (void **)&decoded, data, size);
    ASN_STRUCT_FREE(asn_DEF_UicRailTicketData, decoded);
    return result.code == RC_OK;
}
