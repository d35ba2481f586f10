// HTTP archives: the reader on its own, then the archive and response processors through the engine.
#include "fuzzengine.h"

#include "formats/harreader.h"
#include "formats/httpresponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const auto &response : Tavimo::HarReader::readResponses(
             QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)))) {
        response.url();
        response.content();
        response.requestDateTime();
    }
    fuzzEngine(data, size, u"x.har");
    return 0;
}
