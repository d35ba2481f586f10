// A bundle file opened from bytes and read entirely: every reservation, pass,
// document with its meta data and custom data entry the archive lists.
#include "fuzzsetup.h"

#include "integration/file.h"

#include <bundor/bundorzip.h>

#include <QBuffer>

using namespace Tavimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    File f(&buffer);
    if (!f.open(File::Read)) {
        FUZZ_CHECK(!f.errorString().isEmpty());
        return 0;
    }
    for (const auto &id : f.reservations()) {
        f.reservation(id);
    }
    for (const auto &id : f.passes()) {
        FUZZ_CHECK(f.passData(id).size() <= BundorZip::MaximumEntrySize);
        const auto decoded = File::decodePassId(id);
        File::passId(decoded.passTypeIdentifier, decoded.serialNumber);
    }
    for (const auto &id : f.documents()) {
        f.documentInfo(id);
        f.documentData(id);
    }
    // Scopes are the application's; the fuzzer's inputs name them after the corpus.
    for (const auto scope : { u"org.example.app", u"s" }) {
        for (const auto &name : f.listCustomData(scope)) {
            f.hasCustomData(scope, name);
            f.customData(scope, name);
            f.customDataFileTime(scope, name);
        }
    }
    FUZZ_CHECK(f.close());
    return 0;
}
