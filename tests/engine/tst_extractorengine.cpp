/*
 * Runs whole passes of the engine over tiny documents and checks the results, the extractor named
 * afterwards, the context, moves, nesting and node release. A document such as
 * "LIST\nalpha\nbravo" becomes a list node with one child per line, the extractors defined here
 * turn nodes of one MIME type into events, and the results travel from the children up to the
 * root. The processors registered in initTestCase() serve the engines of all tests, as the
 * registry is process-wide. The extractors stay owned by the tests, and engines only get pointers
 * to them.
 */
#include "shared/json.h"
#include "shared/testprocessors.h"

#include "engine/abstractextractor.h"
#include "engine/extractorresult.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Tavimo;
using namespace TestSupport;
using namespace TestProcessors;

namespace {
const QString listType = QStringLiteral("application/x-tavimo-list");
const QString itemType = QStringLiteral("application/x-tavimo-item");
const QString countedType = QStringLiteral("application/x-tavimo-counted");

/** Produces an event named after the content of the nodes of one MIME type.
 *  It claims to handle nothing: the engine must not ask. */
class EventExtractor : public AbstractExtractor
{
public:
    EventExtractor(QString name, QString mimeType, QJsonObject extra = {})
        : m_name(std::move(name))
        , m_mimeType(std::move(mimeType))
        , m_extra(std::move(extra))
    { }

    QString name() const override { return m_name; }
    bool canHandle(const ExtractorDocumentNode &) const override { return false; }
    ExtractorResult extract(const ExtractorDocumentNode &node, const ExtractorEngine *engine) const override
    {
        // Recorded before the type check, so a call counts even if the node yields nothing.
        lastEngine = engine;
        // Extractors are offered nodes from all levels of the tree, so this filter decides whether
        // the list or its items answer.
        if (node.mimeType() != m_mimeType) {
            return {};
        }
        // Works on a copy, as the preset fields are needed again for the next node. Inserting
        // afterwards replaces a preset @type or name.
        auto obj = m_extra;
        obj.insert(QLatin1String("@type"), QLatin1String("Event"));
        obj.insert(QLatin1String("name"), node.content().toString());
        return QJsonArray { obj };
    }

    // Mutable because extract() is const. It lets a test see which engine object was passed in.
    mutable const ExtractorEngine *lastEngine = nullptr;

private:
    QString m_name;
    QString m_mimeType;
    QJsonObject m_extra;
};

/** Expands every node into a copy of itself, as a crafted document nesting without end would. */
class NestingProcessor : public PrefixProcessor
{
public:
    NestingProcessor()
        : PrefixProcessor("NEST")
    { }
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override
    {
        // The content goes back to UTF-8 bytes and still starts with NEST, so the child decodes
        // like its parent and is expanded in turn. Nothing here ends this; the engine has to.
        node.appendChild(engine->documentNodeFactory()->createNode(
            node.content().toString().toUtf8(), {}, u"application/x-tavimo-nest"));
    }
};

} // namespace

class ExtractorEngineTest : public QObject
{
    Q_OBJECT
private:
    EventExtractor m_items { QStringLiteral("items"), itemType };
    EventExtractor m_lists { QStringLiteral("lists"), listType };
    // Same MIME type as m_items, so both produce a result for one and the same node.
    EventExtractor m_dated { QStringLiteral("dated"), itemType,
        QJsonObject { { QLatin1String("modifiedTime"), QLatin1String("2020-01-01T00:00:00") } } };
    // Not owned. The registry keeps the processor, and its counter goes on across tests.
    CountingProcessor *m_counting = nullptr;

    // The tables name extractors by string. An unknown name gives null, which the callers pass on
    // to the engine, so names have to match one of the three members.
    const AbstractExtractor *extractorByName(const QString &name) const
    {
        for (const AbstractExtractor *e : { static_cast<const AbstractExtractor *>(&m_items),
                 static_cast<const AbstractExtractor *>(&m_lists), static_cast<const AbstractExtractor *>(&m_dated) }) {
            if (e->name() == name) {
                return e;
            }
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The factory ends with this function, but the registrations stay in force for the engines
        // created later.
        ExtractorDocumentNodeFactory factory;
        factory.registerProcessor(std::make_unique<ListProcessor>(itemType), listType);
        // Does not claim raw bytes by itself; otherwise the row with unrecognised data would get a
        // node and a result.
        factory.registerProcessor(std::make_unique<PrefixProcessor>("", false), itemType);
        auto counting = std::make_unique<CountingProcessor>();
        m_counting = counting.get();
        factory.registerProcessor(std::move(counting), countedType);
        factory.registerProcessor(std::make_unique<NestingProcessor>(), u"application/x-tavimo-nest");
    }

    void testExtract_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("extractors");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("usedExtractor");

        const QByteArray list("LIST\nalpha\nbravo");
        QTest::newRow("no document gives an empty array")
            << QByteArray() << QStringList { QStringLiteral("items") } << QByteArray("[]") << QString();
        QTest::newRow("unrecognised data gives an empty array")
            << QByteArray("nothing to see") << QStringList { QStringLiteral("items") } << QByteArray("[]") << QString();
        QTest::newRow("no extractors, no results") << list << QStringList {} << QByteArray("[]") << QString();
        QTest::newRow("caller extractors run on the children and the results move up")
            << list << QStringList { QStringLiteral("items") }
            << QByteArray("[{\"@type\":\"Event\",\"name\":\"alpha\"},{\"@type\":\"Event\",\"name\":\"bravo\"}]")
            << QStringLiteral("items");
        // The items first give alpha and bravo, which move up to the list node. The list's own
        // event then takes their place, leaving one event with the whole text as its name.
        QTest::newRow("a node's own extractor result replaces its children's")
            << list << QStringList { QStringLiteral("items"), QStringLiteral("lists") }
            << QByteArray("[{\"@type\":\"Event\",\"name\":\"LIST\\nalpha\\nbravo\"}]") << QStringLiteral("lists");
        // For the single item, "items" adds the first event and "dated" the second, and the name
        // reported is that of the last. The keys are in alphabetical order because QJsonObject
        // sorts them.
        QTest::newRow("several producers combine in order, the last one is named")
            << QByteArray("LIST\nalpha") << QStringList { QStringLiteral("items"), QStringLiteral("dated") }
            << QByteArray("[{\"@type\":\"Event\",\"name\":\"alpha\"},{\"@type\":\"Event\",\"modifiedTime\":\"2020-01-"
                          "01T00:00:00\",\"name\":\"alpha\"}]")
            << QStringLiteral("dated");
        // "ab" has 2 bytes, below the factory's minimum of 5, so its node is null and is not
        // appended. "bravo" has just 5 and stays.
        QTest::newRow("children of fewer than 5 bytes are no nodes")
            << QByteArray("LIST\nab\nbravo") << QStringList { QStringLiteral("items") }
            << QByteArray("[{\"@type\":\"Event\",\"name\":\"bravo\"}]") << QStringLiteral("items");
    }

    void testExtract()
    {
        QFETCH(QByteArray, data);
        QFETCH(QStringList, extractors);
        QFETCH(QByteArray, expected);
        QFETCH(QString, usedExtractor);

        std::vector<const AbstractExtractor *> additional;
        for (const auto &name : extractors) {
            additional.push_back(extractorByName(name));
        }
        ExtractorEngine engine;
        engine.setAdditionalExtractors(std::move(additional));
        // The row with empty data covers an engine that was never given a document, so setData()
        // is not called at all.
        if (!data.isEmpty()) {
            engine.setData(data);
        }
        QCOMPARE(compact(engine.extract()), expected);
        QCOMPARE(engine.usedCustomExtractor(), usedExtractor);
    }

    void testContextDate_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("extractor");
        QTest::addColumn<QString>("expectedModifiedTime");

        // The moment that testContextDate() sets, in the form in which results carry it.
        const auto contextDate = QStringLiteral("2026-05-04T10:30:00");
        QTest::newRow("a date without a context document reaches the results")
            << QStringList { QStringLiteral("date") } << QStringLiteral("items") << contextDate;
        QTest::newRow("context then date keeps the date")
            << QStringList { QStringLiteral("context"), QStringLiteral("date") } << QStringLiteral("items")
            << contextDate;
        // A new context starts without a date, so the date has to be set after the context.
        QTest::newRow("date then context loses the date")
            << QStringList { QStringLiteral("date"), QStringLiteral("context") } << QStringLiteral("items")
            << QString();
        QTest::newRow("clear loses the date")
            << QStringList { QStringLiteral("date"), QStringLiteral("clear") } << QStringLiteral("items") << QString();
        QTest::newRow("a result's own modifiedTime is kept")
            << QStringList { QStringLiteral("date") } << QStringLiteral("dated")
            << QStringLiteral("2020-01-01T00:00:00");
    }

    void testContextDate()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, extractor);
        QFETCH(QString, expectedModifiedTime);

        ExtractorEngine engine;
        engine.setAdditionalExtractors({ extractorByName(extractor) });
        for (const auto &step : steps) {
            if (step == QLatin1String("date")) {
                engine.setContextDate(QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
            } else if (step == QLatin1String("context")) {
                engine.setContext(QStringLiteral("the enclosing mail"), itemType);
            } else if (step == QLatin1String("clear")) {
                // Drops the date but not the extractors: the two results checked below still have
                // to come.
                engine.clear();
            }
        }
        engine.setData("LIST\nalpha\nbravo");
        const auto result = engine.extract();
        QCOMPARE(result.size(), 2);
        for (const auto &v : result) {
            // A missing modifiedTime reads as an empty string, so the rows that lose the date
            // compare equal to their empty expectation.
            QCOMPARE(v.toObject().value(QLatin1String("modifiedTime")).toString(), expectedModifiedTime);
        }
    }

    void testContextIsParentOfRoot()
    {
        ExtractorEngine engine;
        engine.setContext(QStringLiteral("the enclosing mail"), itemType);
        engine.setData("LIST\nalpha");
        engine.extract();
        const auto root = engine.rootDocumentNode();
        QCOMPARE(root.mimeType(), listType);
        // The link goes one way only: the document finds its context as parent, but walking down
        // from the context does not reach the document.
        QCOMPARE(root.parent().content().toString(), QStringLiteral("the enclosing mail"));
        // The context is not processed: its own node never gets children.
        QVERIFY(root.parent().childNodes().empty());
    }

    void testMovedEngineHandsOutItself()
    {
        ExtractorEngine engine;
        engine.setAdditionalExtractors({ &m_items });
        engine.setData("LIST\nalpha");

        // The data and the extractors move along, so the new engine can extract at once. It must
        // pass its own address to extractors; a pointer to the engine moved from would be stale.
        ExtractorEngine moved(std::move(engine));
        QCOMPARE(moved.extract().size(), 1);
        QCOMPARE(m_items.lastEngine, &moved);

        ExtractorEngine assigned;
        assigned = std::move(moved);
        // Only the data is new here. The extractors have come through two moves, or there would be
        // no result.
        assigned.setData("LIST\nbravo");
        QCOMPARE(assigned.extract().size(), 1);
        QCOMPARE(m_items.lastEngine, &assigned);
    }

    void testEndlessNestingIsBounded()
    {
        ExtractorEngine engine;
        EventExtractor nested(QStringLiteral("nested"), QStringLiteral("application/x-tavimo-nest"));
        engine.setAdditionalExtractors({ &nested });
        engine.setData("NEST forever");
        // Each level yields an event, but a node's own result replaces that of its children, so
        // one is left whatever the depth.
        QCOMPARE(engine.extract().size(), 1);

        int depth = 0;
        // Following the first child is enough, since each node expands into a single one.
        for (auto node = engine.rootDocumentNode(); !node.childNodes().empty(); node = node.childNodes().front()) {
            ++depth;
        }
        // The range is wide on purpose of the check: it shows that nesting goes on for a while and
        // then stops, without fixing the exact limit.
        QVERIFY(depth > 10);
        QVERIFY(depth < 100);
    }

    void testNodesAreReleased()
    {
        // The processor is shared by the whole run, so the count starts afresh here.
        m_counting->releaseCount = 0;
        {
            ExtractorEngine engine;
            engine.setContent(QStringLiteral("first"), countedType);
            engine.extract();
            engine.setContent(QStringLiteral("second"), countedType);
            // Setting the second content replaces the first root, which is released at once and
            // not when the engine goes.
            QCOMPARE(m_counting->releaseCount, 1);
            engine.setContext(QStringLiteral("context"), countedType);
            engine.extract();
        }
        // One release for the first content, plus one each for the second and for the context, all
        // due by the time the engine is destroyed.
        QCOMPARE(m_counting->releaseCount, 3);
    }
};

QTEST_GUILESS_MAIN(ExtractorEngineTest)

#include "tst_extractorengine.moc"
