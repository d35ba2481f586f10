/*
 * Builds the text that describes this build: a table of labels and values is turned into aligned
 * lines. The versions are compiled in, except Qt's, which is asked for at run time; the extractor
 * count comes from the repository.
 */
#include "engine/extractorcapabilities.h"
#include "engine/abstractextractor.h"
#include "engine/extractorrepository.h"

#include <ZXing/ZXVersion.h>
#include <poppler-config.h>

#include <QtGlobal>

#include <initializer_list>
#include <utility>

using namespace Tavimo;

#ifndef TAVIMO_VERSION_STRING
#error "TAVIMO_VERSION_STRING must be set by the build"
#endif

// Two steps are needed because # does not expand its argument: the outer macro first turns
// ZXING_VERSION_MAJOR into its number, then the inner one quotes it. One step alone would print
// the macro's name.
#define TAVIMO_STRINGIFY_(x) #x
#define TAVIMO_STRINGIFY(x) TAVIMO_STRINGIFY_(x)

#ifndef TAVIMO_LIBICAL_VERSION
#error "TAVIMO_LIBICAL_VERSION must be set by the build"
#endif

namespace {
// Counting loads the extractor repository when nothing has done so yet.
qsizetype extractorCount()
{
    return qsizetype(ExtractorRepository().extractors().size());
}
} // namespace

QString ExtractorCapabilities::capabilitiesString()
{
    const std::initializer_list<std::pair<const char *, QString>> lines = {
        { "Engine version", QStringLiteral(TAVIMO_VERSION_STRING) },
        { "Qt version", QString::fromLatin1(qVersion()) },
        { "HTML support", QStringLiteral("libxml2") },
        { "PDF support", QStringLiteral("poppler (" POPPLER_VERSION ")") },
        { "iCal support", QStringLiteral("libical (" TAVIMO_LIBICAL_VERSION ")") },
        { "Barcode decoder",
            QStringLiteral("ZXing (" TAVIMO_STRINGIFY(ZXING_VERSION_MAJOR) "." TAVIMO_STRINGIFY(
                ZXING_VERSION_MINOR) "." TAVIMO_STRINGIFY(ZXING_VERSION_PATCH) ")") },
        { "Phone number decoder", QStringLiteral("not available") },
        { "Extractors", QString::number(extractorCount()) },
    };

    QString text;
    for (const auto &[label, value] : lines) {
        // The longest label, "Phone number decoder", has exactly 20 characters, so the colons line
        // up; a longer one would not be cut but would push its colon to the right.
        text += QString::fromLatin1(label).leftJustified(20) + u": " + value + u'\n';
    }
    return text;
}
