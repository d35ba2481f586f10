/*
 * Checks the processor behind internal/har-archive nodes from both ends: which file names it
 * accepts, and what node tree an engine builds from an archive. Two helpers splice the JSON
 * together, one for a single exchange and one for the log around the exchanges, and the data rows
 * feed in the result. The expansion test writes the finished tree as one string, in which @
 * precedes a context date and parentheses hold the children, and compares it with the row.
 * Warnings are part of the outcome, so a row has to announce the one it expects.
 */
#include "shared/nodetree.h"

#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorengine.h"

#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
QByteArray entry(const QByteArray &startedDateTime, const QByteArray &content)
{
    // The content goes in unquoted and so has to be a complete JSON object, while the time is put
    // between quotes: an empty time becomes an empty string, not a missing key.
    return R"({"startedDateTime": ")" + startedDateTime
        + R"(", "request": {"url": "https://example.org/"}, "response": {"content": )" + content + "}}";
}

QByteArray archive(const QList<QByteArray> &entries)
{
    return R"({"log": {"entries": [)" + entries.join(',') + "]}}";
}
} // namespace

class HttpProcessorsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testAcceptsData_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("lower-case ending") << u"session.har"_s << true;
        QTest::newRow("the ending is case-sensitive") << u"SESSION.HAR"_s << false;
        QTest::newRow("mixed case") << u"session.Har"_s << false;
        QTest::newRow("no name") << QString() << false;
        QTest::newRow("ending inside the name") << u"session.har.json"_s << false;
    }
    void testAcceptsData()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, accepted);
        ExtractorDocumentNodeFactory factory;
        // The integer is mere filler. Naming the MIME type is what selects the processor, which is
        // then asked directly, without an engine.
        const auto processor = factory.createNode(QVariant(1), u"internal/har-archive").processor();
        QVERIFY(processor);
        QCOMPARE(processor->acceptsData(archive({}), fileName), accepted);
    }

    void testExpansion_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<bool>("warns");

        // Times are converted to UTC and shown without milliseconds, so 08:00:00.123+01:00 in the
        // second entry is expected as 07:00:00Z.
        QTest::newRow("each response is a child dated by its request, body recognised by content")
            << archive({ entry("2026-03-01T10:15:00.000Z", R"({"text": "Booking ABC123 confirmed"})"),
                   entry("2026-03-02T08:00:00.123+01:00", R"({"text": "<html><body><p>Hi</p></body></html>"})") })
            << u"internal/har-archive(internal/http-response@2026-03-01T10:15:00Z(text/plain) "
               u"internal/http-response@2026-03-02T07:00:00Z(text/html(text/plain)))"_s
            << false;
        QTest::newRow("base64 bodies are decoded")
            << archive({ entry("2026-03-01T10:15:00Z",
                   R"({"text": "eyJAdHlwZSI6ICJGbGlnaHRSZXNlcnZhdGlvbiJ9", "encoding": "base64"})") })
            << u"internal/har-archive(internal/http-response@2026-03-01T10:15:00Z(application/ld+json))"_s << false;
        QTest::newRow("a body too short for any processor gives a response without child")
            << archive({ entry("2026-03-01T10:15:00Z", R"({"text": "ok"})") })
            << u"internal/har-archive(internal/http-response@2026-03-01T10:15:00Z)"_s << false;
        QTest::newRow("a response without time has no context date")
            << archive({ entry("", R"({"text": "Booking ABC123 confirmed"})") })
            << u"internal/har-archive(internal/http-response(text/plain))"_s << false;
        QTest::newRow("no entries, no children") << archive({}) << u"internal/har-archive"_s << false;
        QTest::newRow("an archive that is no JSON has no children and warns")
            << QByteArray("{\"log\": {\"entries\": [") << u"internal/har-archive"_s << true;
    }
    void testExpansion()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, tree);
        QFETCH(bool, warns);
        if (warns) {
            // This also fails the row if no warning comes, and it covers a single message, so a
            // second warning would still trip failOnWarning() below.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"."_s));
        }
        QTest::failOnWarning(QRegularExpression(u"."_s));
        ExtractorEngine engine;
        // The name matters here: testAcceptsData() has the same archive bytes accepted or refused
        // by their file name alone.
        engine.setData(data, u"trip.har");
        engine.extract();
        QCOMPARE(describeTree(engine.rootDocumentNode()), tree);
    }
};

QTEST_GUILESS_MAIN(HttpProcessorsTest)
#include "tst_httpprocessors.moc"
