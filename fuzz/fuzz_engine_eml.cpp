// The whole engine on a document named like an e-mail.
#include "fuzzengine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzEngine(data, size, u"x.eml");
    return 0;
}
