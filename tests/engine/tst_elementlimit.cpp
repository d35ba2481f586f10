/*
 * Checks that the engine keeps the first 10000 elements of a document and warns about the number
 * left out. Two helpers generate JSON-LD and microdata documents whose events are named by
 * position, so the names of the first and last result show which elements were kept and in what
 * order. Each format runs once exactly at the limit and once beyond it.
 */
#include "engine/extractorengine.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Tavimo;

namespace {
// A JSON-LD array of @p count events named by their position.
QByteArray jsonLdEvents(int count)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i) {
        // The comma goes before every event but the first, so the array has no trailing one.
        json += (i ? "," : "") + QByteArray(R"({"@type":"Event","name":"E)") + QByteArray::number(i) + "\"}";
    }
    return json + ']';
}

// An HTML page of @p count microdata events named by their position.
QByteArray microdataEvents(int count)
{
    QByteArray html = "<html><body>";
    for (int i = 0; i < count; ++i) {
        html += R"(<div itemscope itemtype="http://schema.org/Event"><span itemprop="name">E)" + QByteArray::number(i)
            + "</span></div>";
    }
    return html + "</body></html>";
}
} // namespace

class ElementLimitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testFirstElementsKept_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("leftOut");

        QTest::newRow("JSON-LD at the limit") << jsonLdEvents(10000) << QStringLiteral("events.json") << 0;
        // 10003 events less the 10000 kept leave 3 for the warning.
        QTest::newRow("JSON-LD beyond the limit") << jsonLdEvents(10003) << QStringLiteral("events.json") << 3;
        QTest::newRow("microdata at the limit") << microdataEvents(10000) << QStringLiteral("events.html") << 0;
        QTest::newRow("microdata beyond the limit") << microdataEvents(10007) << QStringLiteral("events.html") << 7;
    }

    void testFirstElementsKept()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);
        QFETCH(int, leftOut);
        // Messages must be announced before the extraction that causes them. An announced message
        // that never arrives fails the test too.
        if (leftOut > 0) {
            QTest::ignoreMessage(QtWarningMsg,
                qPrintable(QStringLiteral("More than 10000 elements in one document, %1 left out").arg(leftOut)));
        }
        // The pattern matches any warning with text, so rows at the limit also prove that nothing
        // is reported there.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));

        ExtractorEngine engine;
        engine.setData(data, fileName);
        const auto result = engine.extract();
        QCOMPARE(result.size(), 10000);
        QCOMPARE(result.first().toObject().value(QLatin1String("name")).toString(), QStringLiteral("E0"));
        QCOMPARE(result.last().toObject().value(QLatin1String("name")).toString(), QStringLiteral("E9999"));
    }
};

QTEST_GUILESS_MAIN(ElementLimitTest)
#include "tst_elementlimit.moc"
