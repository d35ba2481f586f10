// The whole engine on a document named like a wallet pass.
#include "fuzzengine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzEngine(data, size, u"x.pkpass");
    return 0;
}
