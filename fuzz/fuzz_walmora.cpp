// A wallet pass or a bundle of passes read through the pass library: every
// accessor of the pass, and every pass of the bundle.
#include "fuzzsetup.h"

#include <walmora/pass.h>
#include <walmora/passes.h>
#include <ziparchive/zipreader.h>

#include <memory>

namespace {
// Gives the same bytes to three readers in turn: the ZIP reader, the single pass and the bundle of
// passes. None depends on the success of another, so input refused by one still reaches the rest.
// Each pass found in a bundle goes through the same walk as a pass given directly.
void walkPass(const QByteArray &data)
{
    // The caller owns the returned pass; it is null when the data cannot be read as one.
    const std::unique_ptr<Walmora::Pass> pass(Walmora::Pass::fromData(data));
    if (!pass) {
        return;
    }
    pass->type();
    pass->transitType();
    pass->passTypeIdentifier();
    pass->serialNumber();
    pass->organizationName();
    pass->description();
    pass->relevantDate();
    pass->expirationDate();
    for (const auto &b : pass->barcodes()) {
        // A barcode without a message must not be listed at all.
        FUZZ_CHECK(!b.message().isEmpty());
        b.format();
        b.messageEncoding();
    }
    for (const auto &l : pass->locations()) {
        l.latitude();
        l.relevantText();
    }
    for (const auto &f : pass->fields()) {
        f.key();
        f.label();
        f.value();
        f.valueDisplayString();
    }
    pass->property("field");
    pass->property("fields");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    {
        const ZipArchive::ZipReader zip(bytes);
        if (zip.isValid()) {
            // Checks the limits the reader itself declares: the number of entries here, and the
            // size of each unpacked entry below.
            FUZZ_CHECK(zip.entryNames().size() <= ZipArchive::ZipReader::MaximumEntryCount);
            for (const auto &name : zip.entryNames()) {
                // Every listed name must pass the reader's own name test, before it is used to
                // read the entry.
                FUZZ_CHECK(ZipArchive::ZipReader::isSafeEntryName(name));
                FUZZ_CHECK(zip.read(name).size() <= ZipArchive::ZipReader::MaximumEntrySize);
            }
        }
    }
    walkPass(bytes);
    const std::unique_ptr<Walmora::Passes> passes(Walmora::Passes::fromData(bytes));
    if (passes) {
        for (const auto &entry : passes->entries()) {
            // An entry may hold anything; walkPass returns early when no pass comes out of it.
            walkPass(passes->passData(entry));
        }
    }
    return 0;
}
