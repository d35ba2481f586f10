// The whole engine on a document named like a PDF file.
#include "fuzzengine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzEngine(data, size, u"x.pdf");
    return 0;
}
