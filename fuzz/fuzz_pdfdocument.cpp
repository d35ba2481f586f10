// PDF loading, then every page accessor: text, images, links and vector pictures.
#include "pdfwalk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    walkPdfDocument(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
