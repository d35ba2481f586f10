// The whole engine as tavimo-extractor runs it: no hints, then the post-processor and
// the validator. The first byte picks the document kind (the rest of the input is the
// document): below 128 the kind's MIME type is given, so its processor reads whatever
// the data is; from 128 on only the file name is, and the type is detected.
#include "fuzzengine.h"

#include "postprocess/extractorpostprocessor.h"
#include "postprocess/extractorvalidator.h"

#include <iterator>

namespace {
struct Kind
{
    const char16_t *fileName;
    const char16_t *mimeType;
};

constexpr Kind kinds[] = {
    { u"x.eml", u"message/rfc822" },
    { u"x.mbox", u"application/mbox" },
    { u"x.pdf", u"application/pdf" },
    { u"x.html", u"text/html" },
    { u"x.pkpass", u"application/vnd.apple.pkpass" },
    { u"x.pkpasses", u"application/vnd.apple.pkpasses" },
    { u"x.ics", u"text/calendar" },
    { u"x.json", u"application/ld+json" },
    { u"x.har", u"internal/har-archive" },
    { u"x.plist", u"application/x-plist" },
    { u"x.png", u"image/png" },
    { u"x.jpg", u"image/jpeg" },
    { u"x.txt", u"text/plain" },
    { u"x.bin", u"application/octet-stream" },
    // the ticket barcodes have no file name of their own: detected, they come as from standard input
    { u"", u"internal/uic9183" },
    { u"", u"internal/uic-dosipas" },
    { u"", u"internal/vdv" },
    { u"", u"internal/era-ssb" },
    { u"", u"internal/era-elb" },
    { u"", u"internal/iata-bcbp" },
};
constexpr unsigned char NameOnly = 0x80;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Tavimo;
    if (size < 1) {
        return 0;
    }
    const auto &kind = kinds[(data[0] & ~NameOnly) % std::size(kinds)];
    const QStringView mimeType = (data[0] & NameOnly) ? QStringView() : QStringView(kind.mimeType);

    ensureApplication();
    ExtractorEngine engine;
    engine.setContextDate(QDateTime({ 2026, 3, 3 }, { 10, 0 }, Qt::UTC));
    engine.setData(QByteArray(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1)),
        QStringView(kind.fileName), mimeType);
    const auto extracted = JsonLdDocument::fromJson(engine.extract());
    matchFilters(engine.rootDocumentNode());

    ExtractorPostprocessor postprocessor;
    postprocessor.setContextDate(engine.rootDocumentNode().contextDateTime());
    postprocessor.process(extracted);
    auto elements = postprocessor.result();
    const ExtractorValidator validator;
    elements.removeIf([&validator](const QVariant &element) { return !validator.isValidElement(element); });
    JsonLdDocument::toJson(elements);
    return 0;
}
