/*
 * Exercises node handles as shared references: copies and moves refer to one node, and its
 * processor is told of the release once, when the last handle goes. The lifetime scenarios are
 * plain functions run by one data-driven test, with the counter in CountingProcessor as evidence.
 * The other tests build small trees and check parent links, inherited context values, merged child
 * results and what scripts see of a node. Processors are declared ahead of the nodes that use
 * them, so that they are destroyed after them.
 */
#include "shared/testprocessors.h"

#include "engine/extractorresult.h"

#include <QJSEngine>
#include <QJsonObject>
#include <QTest>

using namespace Tavimo;
using namespace TestProcessors;

namespace {
const QString testType = QStringLiteral("application/x-tavimo-test");

using LifetimeScenario = int (*)(CountingProcessor &processor);

// Each scenario returns how often the processor released before the last handle went.
int lastHandleGoes(CountingProcessor &p)
{
    auto node = makeNode(&p, testType);
    // The count is read while node is still alive, so this returns 0. Only then is node destroyed,
    // which brings the count to 1 for the caller.
    return p.releaseCount;
}

int copiesShare(CountingProcessor &p)
{
    auto node = makeNode(&p, testType);
    {
        // Both extra handles end with the inner block while node still holds on, so a release per
        // handle would already show in the returned count.
        auto copy = node;
        ExtractorDocumentNode copyAssigned;
        copyAssigned = node;
    }
    return p.releaseCount;
}

int selfAssignment(CountingProcessor &p)
{
    auto node = makeNode(&p, testType);
    auto &alias = node;
    // The reference makes this a self-assignment without the warning some compilers give for
    // writing it out. Dropping the old value before taking the new one would release the node here
    // and return 1.
    node = alias;
    return p.releaseCount;
}

int selfMoveAssignment(CountingProcessor &p)
{
    auto node = makeNode(&p, testType);
    auto &alias = node;
    // Emptying the target before reading the source would lose the node, as both are the same
    // object.
    node = std::move(alias);
    return p.releaseCount;
}

int moveConstruction(CountingProcessor &p)
{
    auto node = makeNode(&p, testType);
    // Two handles are destroyed at the end of the function, yet the caller must count a single
    // release.
    auto moved(std::move(node));
    node.setMimeType(QStringLiteral("text/plain")); // a moved-from handle stays usable
    return p.releaseCount;
}

int moveAssignment(CountingProcessor &p)
{
    auto node = makeNode(&p, testType);
    ExtractorDocumentNode target;
    target = std::move(node);
    return p.releaseCount;
}

// Unlike in the other scenarios the release falls inside the function. Subtracting the expected 1
// gives the 0 that testRelease() asks of each scenario.
int overwriteByAssignment(CountingProcessor &p)
{
    auto node = makeNode(&p, testType);
    node = ExtractorDocumentNode();
    // The overwritten node is released at once: the caller sees 1.
    return p.releaseCount - 1;
}

int moveAssignmentBetweenSharedHandles(CountingProcessor &p)
{
    auto node = makeNode(&p, testType);
    auto copy = node;
    // The target already refers to the node being moved in, so giving up its old reference must
    // not count as the last one going.
    node = std::move(copy);
    return p.releaseCount;
}

// The total is what matters here: testRelease() finds 1 only if dropping p.kept adds no second
// release. The returned 0 is a constant and proves nothing by itself. p.kept is cleared here so
// that no handle outlives the scenario.
int releaseKeepsHandle(CountingProcessor &p)
{
    p.keepHandle = true;
    {
        auto node = makeNode(&p, testType);
    }
    p.keepHandle = false;
    p.kept = ExtractorDocumentNode();
    return 0;
}
} // namespace

class ExtractorDocumentNodeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testRelease_data()
    {
        QTest::addColumn<LifetimeScenario>("scenario");

        QTest::newRow("the last handle releases") << &lastHandleGoes;
        QTest::newRow("copies do not release") << &copiesShare;
        QTest::newRow("self-assignment does not release") << &selfAssignment;
        QTest::newRow("self-move does not release") << &selfMoveAssignment;
        QTest::newRow("move construction does not release") << &moveConstruction;
        QTest::newRow("move assignment does not release") << &moveAssignment;
        QTest::newRow("overwriting the last handle releases at once") << &overwriteByAssignment;
        QTest::newRow("moving between handles of one node does not release") << &moveAssignmentBetweenSharedHandles;
        QTest::newRow("a handle kept during release does not release again") << &releaseKeepsHandle;
    }

    void testRelease()
    {
        QFETCH(LifetimeScenario, scenario);
        CountingProcessor processor;
        // The order of the two checks matters: the scenario has to return, and its local handles
        // have to go, before the total can be 1.
        QCOMPARE(scenario(processor), 0);
        QCOMPARE(processor.releaseCount, 1);
    }

    void testTreeTeardown()
    {
        CountingProcessor rootProcessor;
        CountingProcessor childProcessor;
        // Declared outside the block, so this handle keeps one node alive after the rest of the
        // tree is gone.
        ExtractorDocumentNode grandChild;
        {
            auto root = makeNode(&rootProcessor, testType);
            auto child1 = makeNode(&childProcessor, testType);
            auto child2 = makeNode(&childProcessor, testType);
            grandChild = makeNode(&childProcessor, testType);
            root.appendChild(child1);
            root.appendChild(child2);
            child1.appendChild(grandChild);
        }
        QCOMPARE(rootProcessor.releaseCount, 1);
        // Three nodes use childProcessor. child1 and child2 went with the block, grandChild is
        // still held, hence 2 now and 3 once it is overwritten.
        QCOMPARE(childProcessor.releaseCount, 2);
        // A subtree outlives the root it came from, without its parent.
        QVERIFY(grandChild.parent().isNull());
        grandChild = ExtractorDocumentNode();
        QCOMPARE(childProcessor.releaseCount, 3);
    }

    // The first row is accepted; each later row spoils one property of it and must be refused.
    void testAppendChild_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QVariant>("content");
        QTest::addColumn<bool>("withProcessor");
        QTest::addColumn<bool>("appended");

        QTest::newRow("complete node") << testType << QVariant(QStringLiteral("x")) << true << true;
        QTest::newRow("no MIME type") << QString() << QVariant(QStringLiteral("x")) << true << false;
        QTest::newRow("no content") << testType << QVariant() << true << false;
        // A QVariant holding a null pointer is valid, unlike the empty one in the row before, so
        // it is a case of its own.
        QTest::newRow("null pointer content") << testType << QVariant::fromValue<QObject *>(nullptr) << true << false;
        QTest::newRow("no processor") << testType << QVariant(QStringLiteral("x")) << false << false;
    }

    void testAppendChild()
    {
        QFETCH(QString, mimeType);
        QFETCH(QVariant, content);
        QFETCH(bool, withProcessor);
        QFETCH(bool, appended);

        CountingProcessor processor;
        auto parent = makeNode(&processor, testType);
        const auto child = makeNode(withProcessor ? &processor : nullptr, mimeType, content);
        parent.appendChild(child);
        // The outcome is read from both ends: a refused child must neither be listed by the parent
        // nor point to it.
        QCOMPARE(parent.childNodes().size(), appended ? 1u : 0u);
        QCOMPARE(child.parent() == parent, appended);
        QCOMPARE(child.parent().isNull(), !appended);
    }

    // A child does not keep its parent alive. The end of the inner block drops the only handle to
    // the parent, and the link then reads as null instead of dangling.
    void testParentLink()
    {
        CountingProcessor processor;
        auto child = makeNode(&processor, testType);
        QVERIFY(child.parent().isNull());
        {
            auto parent = makeNode(&processor, testType);
            parent.appendChild(child);
            QVERIFY(child.parent() == parent);
        }
        QVERIFY(child.parent().isNull());
    }

    // a and b are made from the same arguments, so their inequality shows that handles compare by
    // node and not by content.
    void testIdentity()
    {
        CountingProcessor processor;
        const auto a = makeNode(&processor, testType);
        const auto b = makeNode(&processor, testType);
        const auto aCopy = a;
        QVERIFY(a == aCopy);
        QVERIFY(a != b);
    }

    void testInheritedValues_data()
    {
        QTest::addColumn<QDateTime>("rootDate");
        QTest::addColumn<QDateTime>("childDate");
        QTest::addColumn<QDateTime>("expectedDate");
        QTest::addColumn<QVariant>("rootLocation");
        QTest::addColumn<QVariant>("childLocation");
        QTest::addColumn<QVariant>("expectedLocation");

        const QDateTime d1(QDate(2026, 3, 1), QTime(12, 0));
        const QDateTime d2(QDate(2026, 4, 1), QTime(8, 30));
        // The middle node has no values in any row, so the lookup has to pass through it: with d1
        // and 3 on the root and nothing on the leaf, the leaf answers d1 and 3.
        QTest::newRow("from the grandparent") << d1 << QDateTime() << d1 << QVariant(3) << QVariant() << QVariant(3);
        QTest::newRow("own values win") << d1 << d2 << d2 << QVariant(3) << QVariant(5) << QVariant(5);
        QTest::newRow("nothing anywhere")
            << QDateTime() << QDateTime() << QDateTime() << QVariant() << QVariant() << QVariant();
    }

    void testInheritedValues()
    {
        QFETCH(QDateTime, rootDate);
        QFETCH(QDateTime, childDate);
        QFETCH(QDateTime, expectedDate);
        QFETCH(QVariant, rootLocation);
        QFETCH(QVariant, childLocation);
        QFETCH(QVariant, expectedLocation);

        CountingProcessor processor;
        auto root = makeNode(&processor, testType);
        auto middle = makeNode(&processor, testType);
        auto leaf = makeNode(&processor, testType);
        root.appendChild(middle);
        middle.appendChild(leaf);
        // Values are set after the tree is built. Copying them down in appendChild() would miss
        // them, so they have to be looked up on reading.
        root.setContextDateTime(rootDate);
        root.setLocation(rootLocation);
        leaf.setContextDateTime(childDate);
        leaf.setLocation(childLocation);

        QCOMPARE(leaf.contextDateTime(), expectedDate);
        QCOMPARE(leaf.location(), expectedLocation);
    }

    void testMergeChildResults()
    {
        ExtractorDocumentProcessor processor;
        auto root = makeNode(&processor, testType);
        // Each child brings one result, which makes the 3 expected below. The unnamed child comes
        // last, so that simply overwriting the name would be caught.
        for (const auto &name : { QStringLiteral("a"), QStringLiteral("b"), QString() }) {
            auto child = makeNode(&processor, testType);
            child.setResult(QJsonArray { QJsonObject { { QLatin1String("@type"), QLatin1String("Event") } } });
            child.setUsedExtractor(name);
            root.appendChild(child);
        }
        processor.mergeChildResults(root);
        QCOMPARE(root.result().size(), 3);
        // The last child that names an extractor wins; unnamed ones do not erase it.
        QCOMPARE(root.usedExtractor(), QStringLiteral("b"));
    }

    void testScriptContent()
    {
        ExtractorDocumentProcessor processor;
        auto root = makeNode(&processor, testType, QStringLiteral("root content"));
        auto child = makeNode(&processor, testType, QStringLiteral("child content"));
        root.appendChild(child);
        QVERIFY(child.contentJsValue().isUndefined());

        QJSEngine engine;
        // Set on the child, the engine serves the root too, and the reset below through the child
        // also takes it from the root.
        child.setScriptEngine(&engine);
        QCOMPARE(root.contentJsValue().toString(), QStringLiteral("root content"));
        QCOMPARE(child.contentJsValue().toString(), QStringLiteral("child content"));
        // The engine is declared after the nodes and so is destroyed before them; it has to be
        // taken out of the tree first.
        child.setScriptEngine(nullptr);
        QVERIFY(root.contentJsValue().isUndefined());
    }

    void testScriptView()
    {
        ExtractorDocumentProcessor processor;
        auto root = makeNode(&processor, testType, QStringLiteral("root content"));
        auto child = makeNode(&processor, testType, QStringLiteral("child content"));
        root.appendChild(child);

        QJSEngine engine;
        root.setScriptEngine(&engine);
        engine.globalObject().setProperty(QStringLiteral("node"), engine.toScriptValue(root));
        // The script goes down to the child and back up to the root, so both properties have to
        // give nodes the script can read further.
        const auto v = engine.evaluate(QStringLiteral(
            "node.childNodes[0].content + '|' + node.childNodes[0].parent.mimeType + '|' + node.isNull"));
        QCOMPARE(v.toString(), QStringLiteral("child content|application/x-tavimo-test|false"));
        root.setScriptEngine(nullptr);
    }
};

QTEST_GUILESS_MAIN(ExtractorDocumentNodeTest)

#include "tst_extractordocumentnode.moc"
