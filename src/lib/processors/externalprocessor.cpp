/*
 * Keeps a PDF as raw bytes and leaves the parsing to a child process. The constructors settle the
 * program's path, and nodeFromData() only stores the data. beforeExtractors() then picks the
 * extractors, starts the program, writes the document to its standard input and reads JSON from
 * its standard output. It blocks while doing so; when the program does not start or finish in
 * time, it logs a warning and adds no result.
 */
#include "processors/externalprocessor_p.h"
#include "engine/abstractextractor.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractorengine.h"
#include "engine/extractorrepository.h"
#include "engine/logging.h"
#include "formats/pdfdocument.h"
#include "processors/builtinprocessor_p.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <vector>

using namespace Tavimo;

namespace {
[[maybe_unused]] const bool s_provided = Internal::provideProcessor<ExternalProcessor>(u"internal/external-process");

// Both waits block the calling thread, so one document can hold it for about 1 + 15 = 16 seconds.
constexpr int StartTimeout = 1000; // ms
constexpr int FinishTimeout = 15000; // ms

// The installed program; a library built for the tests runs the one next to them.
QString defaultProgramDirectory()
{
#ifdef TAVIMO_BUILD_EXTRACTOR_DIR
    const auto buildDirectory = QStringLiteral(TAVIMO_BUILD_EXTRACTOR_DIR);
    // Testing for the program and not just its directory lets a build tree without it fall back to
    // the installed one.
    if (QFileInfo::exists(buildDirectory + QLatin1String("/tavimo-extractor"))) {
        return buildDirectory;
    }
#endif
    return QStringLiteral(TAVIMO_EXTERNAL_EXTRACTOR_DIR);
}
} // namespace

ExternalProcessor::ExternalProcessor()
    : ExternalProcessor(defaultProgramDirectory())
{ }

ExternalProcessor::ExternalProcessor(const QString &programDirectory)
{
    const QFileInfo fi(programDirectory + QLatin1String("/tavimo-extractor"));
    if (fi.exists()) {
        // The canonical path is absolute, so starting the program later does not depend on the
        // working directory.
        m_programPath = fi.canonicalFilePath();
    } else {
        // Construction still succeeds with an empty path; beforeExtractors() then gives up at its
        // start check.
        qCCritical(Tavimo::logCategory) << "filePath : " << fi.filePath()
                                        << "Cannot find external extractor:" << fi.fileName();
    }
}

bool ExternalProcessor::acceptsData(const QByteArray &encodedData, QStringView fileName) const
{
    return PdfDocument::maybePdf(encodedData) || fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

ExtractorDocumentNode ExternalProcessor::nodeFromData(const QByteArray &encodedData) const
{
    ExtractorDocumentNode node;
    node.setContent(encodedData);
    // beforeExtractors() tests for this type to decide whether the text extractors are looked up
    // as well.
    node.setMimeType(QStringLiteral("application/pdf"));
    return node;
}

void ExternalProcessor::beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const
{
    // The program runs the extractors this process would have chosen for the document
    // and for its text, which it can only find once it has read the document.
    const auto repository = engine->extractorRepository();
    std::vector<const AbstractExtractor *> extractors;
    repository->extractorsForNode(node, extractors);
    const auto mimeType = node.mimeType();
    if (mimeType == QLatin1String("application/pdf")) {
        // The node poses as text for this one lookup. Its real type must be put back, because the
        // caller goes on using the same node.
        node.setMimeType(QStringLiteral("text/plain"));
        repository->extractorsForNode(node, extractors);
        node.setMimeType(mimeType);
    }
    QStringList names;
    names.reserve(qsizetype(extractors.size()));
    for (const auto extractor : extractors) {
        names.push_back(extractor->name());
    }

    QStringList args { QStringLiteral("--context-date"), node.contextDateTime().toString(Qt::ISODate),
        QStringLiteral("--extractors"), names.join(QLatin1Char(';')), QStringLiteral("--no-validation") };
    // The option is repeated for each path: two paths add four arguments to the five above.
    for (const auto &path : repository->additionalSearchPaths()) {
        args.push_back(QStringLiteral("--additional-search-path"));
        args.push_back(path);
    }

    QProcess proc;
    // Only the error channel is forwarded, which keeps the program's messages out of the JSON read
    // from its standard output.
    proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc.start(m_programPath, args, QProcess::ReadWrite);
    if (!proc.waitForStarted(StartTimeout)) {
        qCWarning(Tavimo::logCategory) << "could not start external extractor" << m_programPath << proc.errorString();
        return;
    }
    proc.write(node.content().toByteArray());
    // Signals the end of input once the data is written; a program that reads to the end would
    // otherwise wait until the timeout.
    proc.closeWriteChannel();
    // On a timeout the return destroys proc, which kills the program if it is still running.
    if (!proc.waitForFinished(FinishTimeout)) {
        qCWarning(Tavimo::logCategory) << "external extractor did not exit cleanly" << m_programPath
                                       << proc.errorString();
        return;
    }
    // Output that does not parse, or whose top level is not an array, gives an empty array here.
    const auto result = QJsonDocument::fromJson(proc.readAllStandardOutput()).array();
    node.addResult(ExtractorResult(result));
}

QString ExternalProcessor::programPath() const
{
    return m_programPath;
}
