// Uses the installed library as an application would.
#include <Tavimo/ExtractorEngine>
#include <Tavimo/ExtractorRepository>
#include <Tavimo/ExtractorValidator>
#include <Tavimo/JsonLdDocument>

#include "shared/pdfwriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace {
// Carries a failure from the message handler to the exit code of main().
bool s_externalFailed = false;

// Warnings and worse that mention the external extractor mark the run as failed; debug and info
// messages with the same words do not. Every message goes to stderr, which leaves stdout to the
// JSON.
void recordFailures(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String("external extractor"))) {
        s_externalFailed = true;
    }
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

QByteArray trainConfirmationPdf()
{
    const char *lines[] = { "Example Rail - booking confirmation", "Booking code: TRX4Q2", "Passenger: Jane Sample",
        "Outbound: 14.03.2027", "Dep 08:12  Hamburg Hbf", "Arr 10:05  Berlin Hbf",
        "Train ICE 1234, coach 7, seat 55" };
    QByteArray content;
    // Height is counted from the bottom of the page, so each line goes 20 lower: the first at 800,
    // the seventh at 680.
    int y = 800;
    for (const auto line : lines) {
        content += PdfWriter::textAt(50, y, line);
        y -= 20;
    }
    return PdfWriter::makePdf({ { content } });
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(recordFailures);
    const auto args = app.arguments();

    Tavimo::ExtractorEngine engine;
    // The program name counts as an argument, so three means the option and its search path, and
    // two means a single file.
    if (args.size() == 3 && args[1] == QLatin1String("--separate-process")) {
        Tavimo::ExtractorRepository repository;
        repository.setAdditionalSearchPaths({ args[2] });
        repository.reload();
        engine.setUseSeparateProcess(true);
        engine.setData(trainConfirmationPdf(), QStringLiteral("ticket.pdf"));
    } else if (args.size() == 2) {
        QFile file(args[1]);
        if (!file.open(QFile::ReadOnly)) {
            return 1;
        }
        engine.setData(file.readAll(), args[1]);
    } else {
        return 1;
    }

    QList<QVariant> values = Tavimo::JsonLdDocument::fromJson(engine.extract());
    const Tavimo::ExtractorValidator validator;
    values.removeIf([&](const QVariant &v) { return !validator.isValidElement(v); });
    const auto json = QJsonDocument(Tavimo::JsonLdDocument::toJson(values)).toJson();
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    // The JSON has been written by now even after a failure, so a caller has to look at the exit
    // code and not at the output alone.
    return s_externalFailed ? 1 : 0;
}
