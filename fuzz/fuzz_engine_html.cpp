// The whole engine on a document named like an HTML page.
#include "fuzzengine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzEngine(data, size, u"x.html");
    return 0;
}
