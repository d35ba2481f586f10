#include <Tavimo/ExtractorDocumentNode>
#include <Tavimo/ExtractorEngine>
#include <Tavimo/ExtractorPostprocessor>
#include <Tavimo/ExtractorValidator>
#include <Tavimo/JsonLdDocument>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // needed before extractor scripts run
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: myapp FILE\n");
        return 1;
    }
    QFile file(app.arguments().at(1));
    if (!file.open(QFile::ReadOnly)) {
        std::fprintf(stderr, "myapp: %s\n", qUtf8Printable(file.errorString()));
        return 1;
    }

    Tavimo::ExtractorEngine engine;
    engine.setData(file.readAll(), file.fileName());
    const QList<QVariant> extracted = Tavimo::JsonLdDocument::fromJson(engine.extract());

    // Merges what was found twice, completes airports and stations, adds time zones, sorts by time.
    Tavimo::ExtractorPostprocessor postprocessor;
    postprocessor.setContextDate(engine.rootDocumentNode().contextDateTime()); // the document's own date, if any
    postprocessor.process(extracted);
    QList<QVariant> values = postprocessor.result();

    // Leaves out what is not complete enough to be useful.
    const Tavimo::ExtractorValidator validator;
    values.removeIf([&](const QVariant &v) { return !validator.isValidElement(v); });

    // Typed values: for example qvariant_cast<Tavimo::FlightReservation>(values.front()).
    // Printed as JSON-LD, on standard output:
    const QByteArray json = QJsonDocument(Tavimo::JsonLdDocument::toJson(values)).toJson();
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}
