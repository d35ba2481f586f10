// tavimo-extractor: reads a document and prints the travel data found in it as JSON-LD.

#include "engine/abstractextractor.h"
#include "engine/extractorcapabilities.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractorengine.h"
#include "engine/extractorrepository.h"
#include "jsonld/jsonlddocument.h"
#include "postprocess/extractorpostprocessor.h"
#include "postprocess/extractorvalidator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace Tavimo;

namespace {
// Documents larger than the engine accepts are refused before they are read whole.
constexpr qint64 MaximumInputSize = ExtractorDocumentNodeFactory::MaximumDocumentSize;

void printResult(const QJsonArray &result)
{
    const auto json = QJsonDocument(result).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    std::fflush(stdout);
}

// Reports a failure on stderr and still prints an empty array, so a program reading stdout gets
// valid JSON here too. The exit code is returned so that main() can end with it directly.
int fail(const QString &message)
{
    std::fprintf(stderr, "tavimo-extractor: %s\n", qUtf8Printable(message));
    printResult({});
    return 1;
}

enum class ReadResult
{
    Ok,
    Error,
    TooLarge
};

// Reads to the end of the stream: pipes, FIFOs and terminals report no size and
// may deliver their data in pieces.
ReadResult readAll(QFile &file, QByteArray &data)
{
    data.clear();
    char buffer[64 * 1024];
    for (;;) {
        // A read may return fewer bytes than the buffer holds, so a short one is not taken for the
        // end; only 0 is. An empty input is therefore Ok with no data.
        const auto n = file.read(buffer, sizeof(buffer));
        if (n < 0) {
            return ReadResult::Error;
        }
        if (n == 0) {
            return ReadResult::Ok;
        }
        // Tested before appending, so data never grows past the limit, and an input of exactly the
        // limit is accepted. With 10,000,000 bytes allowed and full reads, 152 chunks make
        // 9,961,472 bytes; a last chunk of 38,528 still fits, one of 38,529 does not.
        if (data.size() + n > MaximumInputSize) {
            return ReadResult::TooLarge;
        }
        data.append(buffer, n);
    }
}

int failToRead(ReadResult result, const QString &source)
{
    if (result == ReadResult::TooLarge) {
        return fail(u"input larger than 10,000,000 bytes: "_s + source);
    }
    return fail(u"cannot read "_s + source);
}
// The engine stamps its context date on every result as "modifiedTime"; the current
// time standing in for a missing one says nothing about the document and is dropped.
QJsonArray withoutModifiedTime(QJsonArray results, const QString &stamp)
{
    // Compares as text, so only an exact match is removed: with the stamp 2026-03-03T10:00:00, a
    // modifiedTime of 2026-03-02T09:00:00 stays. Entries that are not objects or lack the property
    // are left as they are.
    for (auto it = results.begin(); it != results.end(); ++it) {
        auto obj = (*it).toObject();
        if (obj.value(u"modifiedTime"_s).toString() == stamp) {
            obj.remove(u"modifiedTime"_s);
            *it = obj;
        }
    }
    return results;
}

// Takes the number of elements before validation, which tells a document without travel data from
// one whose elements were all rejected. Writes to stderr, leaving stdout to the JSON.
void reportEmptyResult(qsizetype found)
{
    if (found == 0) {
        std::fprintf(stderr, "tavimo-extractor: no travel data found\n");
    } else {
        std::fprintf(stderr, "tavimo-extractor: %lld %s found, none kept by validation (--no-validation prints them)\n",
            static_cast<long long>(found), found == 1 ? "element" : "elements");
    }
}
} // namespace

// Options are checked before the document is read, so a wrong argument fails without consuming
// standard input. After that the data takes one path: engine, postprocessor, validator, output.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Name and version are set before parsing, since --version prints both.
    QCoreApplication::setApplicationName(u"tavimo-extractor"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVIMO_VERSION_STRING));

    QCommandLineParser parser;
    parser.setApplicationDescription(u"Finds travel bookings in a document and prints them as JSON-LD.\n"
                                     "Documents of up to 10,000,000 bytes are read, from a file or standard input.\n"
                                     "Exit codes: 0 when the document was read (travel data found or not),\n"
                                     "1 when it is unreadable or too large, or the arguments are wrong.\n"
                                     "Why a document gave nothing is logged with\n"
                                     "QT_LOGGING_RULES=\"org.halvex.tavimo*.debug=true\"."_s);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption contextDateOpt(u"context-date"_s,
        u"When the document was received (ISO 8601); it completes dates written without a year. "
        "The current time when not given, none when empty."_s,
        u"date"_s);
    const QCommandLineOption extractorsOpt(
        u"extractors"_s, u"Extractors to run in addition, separated by ';'."_s, u"names"_s);
    const QCommandLineOption noValidationOpt(u"no-validation"_s, u"Print the results without validating them."_s);
    const QCommandLineOption searchPathOpt(u"additional-search-path"_s,
        u"A folder with extractor descriptions, searched first (repeatable)."_s, u"path"_s);
    const QCommandLineOption capabilitiesOpt(
        u"capabilities"_s, u"Print the engine's versions, then the names of its extractors, one a line."_s);
    parser.addOptions({ contextDateOpt, extractorsOpt, noValidationOpt, searchPathOpt, capabilitiesOpt });
    parser.addPositionalArgument(u"file"_s, u"The document; standard input when omitted or '-'."_s, u"[file]"_s);
    // Ends the program itself for --help, --version and unknown options; those cases do not pass
    // through fail() and print no JSON.
    parser.process(app);

    ExtractorRepository repository;
    if (parser.isSet(searchPathOpt)) {
        for (const auto &path : parser.values(searchPathOpt)) {
            // A path that is not a folder only causes a warning and is still handed to the
            // repository.
            if (!QFileInfo(path).isDir()) {
                std::fprintf(stderr, "tavimo-extractor: warning: --additional-search-path %s is not a folder\n",
                    qUtf8Printable(path));
            }
        }
        repository.setAdditionalSearchPaths(parser.values(searchPathOpt));
        // Reloading comes before the first lookup, so that --capabilities and --extractors both
        // see the added folders.
        repository.reload();
    }

    // Returns before the positional arguments are looked at, so a document named along with this
    // option is ignored.
    if (parser.isSet(capabilitiesOpt)) {
        std::printf("%s", qUtf8Printable(ExtractorCapabilities::capabilitiesString()));
        for (const auto &extractor : repository.extractors()) {
            std::printf("%s\n", qUtf8Printable(extractor->name()));
        }
        return 0;
    }

    const auto args = parser.positionalArguments();
    if (args.size() > 1) {
        return fail(u"expected at most one document"_s);
    }
    // An empty name, as a quoted but unset shell variable gives, is an error of its own and does
    // not fall back to standard input.
    if (!args.isEmpty() && args.front().isEmpty()) {
        return fail(u"empty file name; '-' or no file reads standard input"_s);
    }

    const bool contextDateGiven = parser.isSet(contextDateOpt);
    QDateTime contextDate;
    // Three cases: without the option the current time is taken, an empty value leaves the date
    // invalid without an error, and any other text must parse. 2026-03-03 is read as the start of
    // that day, while 2026-13-03 is refused.
    if (contextDateGiven) {
        contextDate = QDateTime::fromString(parser.value(contextDateOpt), Qt::ISODate);
        if (!parser.value(contextDateOpt).isEmpty() && !contextDate.isValid()) {
            return fail(u"invalid context date "_s + parser.value(contextDateOpt));
        }
    } else {
        // Whole seconds, as the engine writes it into the results.
        contextDate = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    }

    std::vector<const AbstractExtractor *> extractors;
    QStringList unknown;
    // Empty parts are skipped, so "a;;b" names two extractors. Unknown names are gathered and
    // reported together. When the option is repeated, value() returns only the last one.
    for (const auto &name : parser.value(extractorsOpt).split(u';', Qt::SkipEmptyParts)) {
        if (const auto extractor = repository.extractorByName(name)) {
            extractors.push_back(extractor);
        } else {
            unknown.push_back(name);
        }
    }
    if (!unknown.isEmpty()) {
        return fail(u"unknown extractor "_s + unknown.join(u", "_s) + u" (--capabilities lists them)"_s);
    }

    QByteArray data;
    // Stays empty for standard input; a path gives its last part, such as ticket.pdf for
    // in/ticket.pdf.
    QString fileName;
    if (args.isEmpty() || args.front() == u"-"_s) {
        QFile in;
        if (!in.open(stdin, QFile::ReadOnly | QFile::Unbuffered)) {
            return fail(u"cannot read the document from standard input"_s);
        }
        if (const auto result = readAll(in, data); result != ReadResult::Ok) {
            return failToRead(result, u"standard input"_s);
        }
    } else {
        QFile in(args.front());
        if (!in.open(QFile::ReadOnly | QFile::Unbuffered)) {
            return fail(u"cannot open "_s + args.front() + u": "_s + in.errorString());
        }
        if (const auto result = readAll(in, data); result != ReadResult::Ok) {
            return failToRead(result, args.front());
        }
        fileName = QFileInfo(args.front()).fileName();
    }

    ExtractorEngine engine;
    engine.setAdditionalExtractors(std::move(extractors));
    engine.setContextDate(contextDate);
    // The data goes in before the root node is asked for its MIME type, and the hint that depends
    // on it is set before extract() runs, so this order must stay.
    engine.setData(data, fileName);
    // A photo or screenshot of a ticket holds its code anywhere and in any shape;
    // images inside PDFs and e-mails keep the stricter search.
    if (engine.rootDocumentNode().mimeType() == u"internal/qimage"_s) {
        engine.setHints(engine.hints() | ExtractorEngine::ScanFullPageImages);
    }
    auto raw = engine.extract();
    if (!contextDateGiven) {
        raw = withoutModifiedTime(std::move(raw), contextDate.toString(Qt::ISODate));
    }
    // Read the raw results into values and write them back, so the output is the
    // library's own JSON-LD: known types and properties only, empty parts dropped.
    const auto extracted = JsonLdDocument::fromJson(raw);
    // The date is chosen after extract(), which may have set the one on the root node. An empty
    // --context-date counts as given, so the postprocessor then gets the invalid date and not the
    // document's.
    ExtractorPostprocessor postprocessor;
    // the document's own date once extraction found one, unless the caller gave one
    postprocessor.setContextDate(contextDateGiven ? contextDate : engine.rootDocumentNode().contextDateTime());
    postprocessor.process(extracted);
    auto elements = postprocessor.result();
    // Counted before validation removes elements: if 2 were found and both rejected, the message
    // can say so instead of reporting no travel data.
    const auto found = elements.size();
    if (!parser.isSet(noValidationOpt)) {
        const ExtractorValidator validator;
        elements.removeIf([&validator](const QVariant &element) { return !validator.isValidElement(element); });
    }
    const auto result = JsonLdDocument::toJson(elements);
    // An empty result is not a failure: the note goes to stderr, an empty array is printed and the
    // exit code stays 0.
    if (result.isEmpty()) {
        reportEmptyResult(found);
    }
    printResult(result);
    return 0;
}
