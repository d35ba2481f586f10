/*
 * Checks how binary property lists are recognised and how a keyed archive becomes a JSON-LD child
 * node. Each test has a _data function whose rows build their input with PListWriter or
 * ArchiveWriter, so no sample files are read. The archive rows state the expected node tree and,
 * where a child is due, its exact JSON; the test calls expandChildren itself and then compares
 * both.
 */
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorengine.h"
#include "shared/nodetree.h"
#include "shared/plistwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Tavimo;
using namespace PListTest;
using namespace Qt::Literals::StringLiterals;

class PListDocumentProcessorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testAcceptsData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("accepted");

        PListWriter w;
        const auto plist = w.write(w.ascii("hello"));
        QTest::newRow("binary property list") << plist << QString() << true;
        QTest::newRow("text is refused even with a plist name")
            << QByteArray("<plist>hello</plist>") << u"a.plist"_s << false;
    }

    void testAcceptsData()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);
        QFETCH(bool, accepted);

        ExtractorDocumentNodeFactory factory;
        // The MIME type selects the processor here; the number 42 is unrelated content, so
        // acceptsData is judged on its arguments.
        const auto processor = factory.createNode(QVariant(42), u"application/x-plist").processor();
        QVERIFY(processor);
        QCOMPARE(processor->acceptsData(data, fileName), accepted);
    }

    void testKeyedArchiveChild_data()
    {
        QTest::addColumn<QByteArray>("plist");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QByteArray>("childContent");

        {
            ArchiveWriter a;
            // The writer's calls return an int that stands for the object, so an inner object must
            // be created before the one that refers to it.
            const int event
                = a.dictionary({ { u"@type"_s, a.string(u"Event"_s) }, { u"name"_s, a.string(u"Concert"_s) } });
            const int root = a.dictionary(
                { { u"version"_s, a.number(2) }, { u"booking"_s, a.dictionary({ { u"item"_s, event } }) } });
            QTest::newRow("nested typed object alone") << a.write(root) << u"application/x-plist[application/ld+json]"_s
                                                       << R"([{"@type":"Event","name":"Concert"}])"_ba;
        }
        {
            ArchiveWriter a;
            const int root = a.dictionary(
                { { u"name"_s, a.string(u"Concert"_s) }, { u"seats"_s, a.array({ a.number(1), a.number(2) }) } });
            QTest::newRow("no typed object gives the whole archive")
                << a.write(root) << u"application/x-plist[application/ld+json]"_s
                << R"([{"name":"Concert","seats":[1,2]}])"_ba;
        }
        {
            ArchiveWriter a;
            const int inner = a.dictionary({ { u"@type"_s, a.string(u"Seat"_s) } });
            const int outer = a.dictionary({ { u"@type"_s, a.string(u"Ticket"_s) }, { u"seat"_s, inner } });
            const int bus = a.dictionary({ { u"@type"_s, a.string(u"BusTrip"_s) } });
            // The search passes over the number 7, takes the Ticket and leaves the Seat inside it,
            // then goes on to the BusTrip: two results, not three.
            const int root = a.dictionary({ { u"a"_s, a.array({ a.number(7), outer }) }, { u"b"_s, bus } });
            QTest::newRow("typed objects in order, not searched inside")
                << a.write(root) << u"application/x-plist[application/ld+json]"_s
                << R"([{"@type":"Ticket","seat":{"@type":"Seat"}},{"@type":"BusTrip"}])"_ba;
        }
        {
            ArchiveWriter a;
            // The Event is typed like those in the rows above, but below an array root instead of
            // a dictionary it gives nothing.
            const int root = a.array({ a.dictionary({ { u"@type"_s, a.string(u"Event"_s) } }) });
            QTest::newRow("archive of an array gives no child")
                << a.write(root) << u"application/x-plist"_s << QByteArray();
        }
        {
            PListWriter w;
            const auto plain = w.write(w.dict({ { "@type", w.ascii("Event") } }));
            QTest::newRow("plain property list gives no child") << plain << u"application/x-plist"_s << QByteArray();
        }
    }

    void testKeyedArchiveChild()
    {
        QFETCH(QByteArray, plist);
        QFETCH(QString, tree);
        QFETCH(QByteArray, childContent);

        ExtractorEngine engine;
        auto node = engine.documentNodeFactory()->createNode(plist);
        QVERIFY(!node.isNull());
        node.processor()->expandChildren(node, &engine);
        // A failed comparison leaves the function, so the child is indexed below only when the
        // tree is as expected.
        QCOMPARE(nodeTree(node), tree);
        // An empty childContent marks the rows without a child, for which childNodes()[0] would be
        // out of range.
        if (!childContent.isEmpty()) {
            // QJsonObject keeps its keys sorted, so the compact text does not depend on the order
            // in the archive.
            QCOMPARE(QJsonDocument(node.childNodes()[0].content().toJsonArray()).toJson(QJsonDocument::Compact),
                childContent);
        }
    }
};

QTEST_GUILESS_MAIN(PListDocumentProcessorTest)

#include "tst_plistdocumentprocessor.moc"
