/*
 * Runs ExtractorFilter over a small hand-built tree of document nodes and checks both ways of
 * asking it: matches(), which answers yes or no, and allMatches(), which gathers the nodes hit.
 * The tree is built once, before the first test, and is then only read; tests pick nodes by their
 * key in m_nodes, and nameOf() turns the nodes found back into keys for comparison. The other
 * tests cover how a filter is read from JSON or a script value, written back to JSON, called from
 * script and copied.
 */
#include "shared/testprocessors.h"

#include "engine/extractorfilter.h"
#include "model/airline.h"
#include "model/flight.h"
#include "model/flightreservation.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

using namespace Tavimo;
using namespace TestProcessors;

namespace {
const QString container = QStringLiteral("application/x-tavimo-container");
const QString leaf = QStringLiteral("application/x-tavimo-leaf");
const QString deep = QStringLiteral("application/x-tavimo-deep");
const QString bcbp = QStringLiteral("internal/iata-bcbp");

// Builds count equal results. Their nesting gives the path reservationFor.airline.iataCode, the
// same path that the gadget rows follow through a real FlightReservation, so one field name serves
// both kinds of lookup.
QJsonArray flightResult(const QString &iataCode, int count = 1)
{
    QJsonArray a;
    for (int i = 0; i < count; ++i) {
        a.push_back(QJsonObject {
            { QLatin1String("@type"), QLatin1String("FlightReservation") },
            { QLatin1String("reservationFor"),
                QJsonObject { { QLatin1String("airline"), QJsonObject { { QLatin1String("iataCode"), iataCode } } } } },
        });
    }
    return a;
}

// All four keys are written even when field and match are left out; they are then empty strings
// and not absent keys. Rows that give only a MIME type and a scope therefore test a filter with an
// empty field and an empty expression.
QJsonObject filterJson(
    const QString &mimeType, const QString &scope, const QString &field = {}, const QString &match = {})
{
    return { { QLatin1String("mimeType"), mimeType }, { QLatin1String("scope"), scope },
        { QLatin1String("field"), field }, { QLatin1String("match"), match } };
}
} // namespace

class ExtractorFilterTest : public QObject
{
    Q_OBJECT
private:
    // Every node is made with a pointer to this processor. It is declared before m_nodes and so is
    // destroyed after it.
    ExtractorDocumentProcessor m_processor;
    // The context node holds the address of this object, so it has to live as long as the tree.
    QObject m_mail;
    // Backs the "pointer" node, which stores an address. The local flight in buildTree() would be
    // gone by the time a test reads it.
    Flight m_flight;
    QHash<QString, ExtractorDocumentNode> m_nodes;

    // context (container, an object with a header property)
    //   root (container)
    //     childA (IATA BCBP, results LH)
    //       grandA (deep, results LH)
    //     childB (leaf, a flight reservation with airline AF, results with a string reservationFor)
    //       grandB (IATA BCBP)
    // orphan (container), triple (leaf, three LH results), pointer (leaf, a pointer to a flight with airline AF): no
    // parent
    void buildTree()
    {
        // The dot is part of the property name. An object's property is looked up by this whole
        // name, while a dotted field on a gadget is followed step by step.
        m_mail.setProperty("header.subject", QStringLiteral("Your booking"));
        auto context = makeNode(&m_processor, container, QVariant::fromValue(&m_mail));
        auto root = makeNode(&m_processor, container);
        // The ancestor rows climb over this link from root into context. The nodes below root are
        // attached with appendChild() instead.
        root.setParent(context);
        auto childA = makeNode(&m_processor, bcbp);
        childA.setResult(flightResult(QStringLiteral("LH")));
        auto grandA = makeNode(&m_processor, deep);
        grandA.setResult(flightResult(QStringLiteral("LH")));

        Airline airline;
        airline.setIataCode(QStringLiteral("AF"));
        Flight flight;
        flight.setAirline(airline);
        FlightReservation res;
        res.setReservationFor(flight);
        // The content says AF while the result set below contains the text LH. A row on this node
        // thus shows which of the two the filter has read.
        auto childB = makeNode(&m_processor, leaf, QVariant::fromValue(res));
        childB.setResult(
            QJsonArray { QJsonObject { { QLatin1String("reservationFor"), QLatin1String("LH flight") } } });
        auto grandB = makeNode(&m_processor, bcbp);

        // childA is added before childB, and the expected order of collected names follows from
        // that: a search below root gives childA first and then grandB.
        root.appendChild(childA);
        childA.appendChild(grandA);
        root.appendChild(childB);
        childB.appendChild(grandB);

        // Copied into the member first, because the "pointer" entry below takes the member's
        // address.
        m_flight = flight;
        auto triple = makeNode(&m_processor, leaf);
        triple.setResult(flightResult(QStringLiteral("LH"), 3));

        m_nodes = {
            { QStringLiteral("context"), context },
            { QStringLiteral("root"), root },
            { QStringLiteral("childA"), childA },
            { QStringLiteral("grandA"), grandA },
            { QStringLiteral("childB"), childB },
            { QStringLiteral("grandB"), grandB },
            { QStringLiteral("orphan"), makeNode(&m_processor, container) },
            { QStringLiteral("triple"), triple },
            { QStringLiteral("pointer"), makeNode(&m_processor, leaf, QVariant::fromValue(&m_flight)) },
        };
    }

    // Compares node by node until one is equal. The entries have to be distinct nodes, since QHash
    // has no fixed order and the first equal one gives the name. A node outside the tree becomes
    // "?", which no row expects, so it shows up as a failed comparison.
    QString nameOf(const ExtractorDocumentNode &node) const
    {
        for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) {
            if (it.value() == node) {
                return it.key();
            }
        }
        return QStringLiteral("?");
    }

private Q_SLOTS:
    void initTestCase() { buildTree(); }

    // Each row is checked twice, against matches() and against allMatches(). The collected column
    // lists node names in the order found, and repeats count.
    void testScopes_data()
    {
        QTest::addColumn<QJsonObject>("filter");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QStringList>("collected");

        const QString iata = QStringLiteral("reservationFor.airline.iataCode");
        const QString jsonLd = QStringLiteral("application/ld+json");

        QTest::newRow("Current: MIME type alone")
            << filterJson(container, QStringLiteral("Current")) << QStringLiteral("root") << true
            << QStringList { QStringLiteral("root") };
        QTest::newRow("Current: other MIME type")
            << filterJson(leaf, QStringLiteral("Current")) << QStringLiteral("root") << false << QStringList {};
        // Followed from the content of childB: the reservation's reservationFor is the flight, its
        // airline has the iataCode AF, and ^AF$ accepts that.
        QTest::newRow("Current: gadget path of three names")
            << filterJson(leaf, QStringLiteral("Current"), iata, QStringLiteral("^AF$")) << QStringLiteral("childB")
            << true << QStringList { QStringLiteral("childB") };
        // The content is a Flight pointer and not a reservation, so the path begins at airline.
        QTest::newRow("Current: gadget path through a pointer to a gadget")
            << filterJson(leaf, QStringLiteral("Current"), QStringLiteral("airline.iataCode"), QStringLiteral("^AF$"))
            << QStringLiteral("pointer") << true << QStringList { QStringLiteral("pointer") };
        // The expression "." accepts any character, so a false here means that the step beyond
        // reservationStatus gives no text at all.
        QTest::newRow("Current: gadget path ends at an enumeration") << filterJson(leaf, QStringLiteral("Current"),
            QStringLiteral("reservationStatus.reservationNumber"),
            QStringLiteral(".")) << QStringLiteral("childB") << false << QStringList {};
        QTest::newRow("Current: gadget path value does not match")
            << filterJson(leaf, QStringLiteral("Current"), iata, QStringLiteral("^LH$")) << QStringLiteral("childB")
            << false << QStringList {};
        QTest::newRow("Current: unknown gadget property")
            << filterJson(leaf, QStringLiteral("Current"), QStringLiteral("nonsense"), QStringLiteral("."))
            << QStringLiteral("childB") << false << QStringList {};
        // The same path yields AF in the row on three names, so only the unbalanced parenthesis
        // can be the cause of the failure.
        QTest::newRow("Current: invalid expression never matches")
            << filterJson(leaf, QStringLiteral("Current"), iata, QStringLiteral("(")) << QStringLiteral("childB")
            << false << QStringList {};
        // With this MIME type the filter looks at a node's results instead of its own type: childA
        // is a boarding pass node and still matches.
        QTest::newRow("Current: JSON-LD field nested in the results")
            << filterJson(jsonLd, QStringLiteral("Current"), iata, QStringLiteral("^LH$")) << QStringLiteral("childA")
            << true << QStringList { QStringLiteral("childA") };
        // The value of reservationFor is "LH flight", which the unanchored LH would accept. The
        // expected false shows that the lookup does not stop at the string when names are left in
        // the path.
        QTest::newRow("Current: JSON-LD path through a string is empty text")
            << filterJson(jsonLd, QStringLiteral("Current"), iata, QStringLiteral("LH")) << QStringLiteral("childB")
            << false << QStringList {};
        // The node carries three results that fit, so it is collected three times. Callers of
        // allMatches() can't take the entries to be unique.
        QTest::newRow("Current: each matching result collects the node")
            << filterJson(jsonLd, QStringLiteral("Current"), iata, QStringLiteral("LH")) << QStringLiteral("triple")
            << true << QStringList { QStringLiteral("triple"), QStringLiteral("triple"), QStringLiteral("triple") };

        QTest::newRow("Parent: the parent")
            << filterJson(container, QStringLiteral("Parent")) << QStringLiteral("childA") << true
            << QStringList { QStringLiteral("root") };
        // The parent of grandA is childA, a boarding pass; the container root is one level too far
        // up.
        QTest::newRow("Parent: not the grandparent")
            << filterJson(container, QStringLiteral("Parent")) << QStringLiteral("grandA") << false << QStringList {};
        QTest::newRow("Parent: none without a parent")
            << filterJson(container, QStringLiteral("Parent")) << QStringLiteral("orphan") << false << QStringList {};

        // childB has another type, and grandB has the right type but lies one level deeper, so
        // childA alone is left.
        QTest::newRow("Children: each child") << filterJson(bcbp, QStringLiteral("Children")) << QStringLiteral("root")
                                              << true << QStringList { QStringLiteral("childA") };
        QTest::newRow("Children: not the grandchildren")
            << filterJson(deep, QStringLiteral("Children")) << QStringLiteral("root") << false << QStringList {};

        // Going up from grandA, root is the first container. context is a container too but is not
        // collected, as the search ends at the first hit.
        QTest::newRow("Ancestors: the nearest direct hit only")
            << filterJson(container, QStringLiteral("Ancestors")) << QStringLiteral("grandA") << true
            << QStringList { QStringLiteral("root") };
        // root has the right MIME type but no such property, so the search goes on past it to
        // context.
        QTest::newRow("Ancestors: into the context, object property named with dots") << filterJson(container,
            QStringLiteral("Ancestors"), QStringLiteral("header.subject"),
            QStringLiteral("booking")) << QStringLiteral("grandA") << true << QStringList { QStringLiteral("context") };
        QTest::newRow("Ancestors: not the node itself")
            << filterJson(deep, QStringLiteral("Ancestors")) << QStringLiteral("grandA") << false << QStringList {};
        // childA, directly above grandA, has a result with LH, yet it does not count when
        // searching upwards.
        QTest::newRow("Ancestors: no JSON-LD test")
            << filterJson(jsonLd, QStringLiteral("Ancestors"), iata, QStringLiteral("LH")) << QStringLiteral("grandA")
            << false << QStringList {};

        QTest::newRow("Descendants: a MIME type anywhere below")
            << filterJson(bcbp, QStringLiteral("Descendants")) << QStringLiteral("root") << true
            << QStringList { QStringLiteral("childA"), QStringLiteral("grandB") };
        QTest::newRow("Descendants: a grandchild")
            << filterJson(deep, QStringLiteral("Descendants")) << QStringLiteral("root") << true
            << QStringList { QStringLiteral("grandA") };
        // childA has a matching result as well, but the match in grandA below it takes its place.
        // childB adds nothing because its reservationFor is a string.
        QTest::newRow("Descendants: the deepest JSON-LD match wins")
            << filterJson(jsonLd, QStringLiteral("Descendants"), iata, QStringLiteral("LH")) << QStringLiteral("root")
            << true << QStringList { QStringLiteral("grandA") };
        QTest::newRow("Descendants: not the node itself") << filterJson(container, QStringLiteral("Descendants"))
                                                          << QStringLiteral("root") << false << QStringList {};
    }

    void testScopes()
    {
        QFETCH(QJsonObject, filter);
        QFETCH(QString, start);
        QFETCH(bool, matches);
        QFETCH(QStringList, collected);

        ExtractorFilter f;
        // The return value is left unchecked because some rows load an invalid filter, such as the
        // one with "(", and matching with it must still give false.
        f.load(filter);
        // A misspelt start name would give a default-constructed node here, not an error, so new
        // rows have to use the keys from buildTree() exactly.
        const auto node = m_nodes.value(start);
        QCOMPARE(f.matches(node), matches);

        std::vector<ExtractorDocumentNode> found;
        f.allMatches(node, found);
        QStringList names;
        for (const auto &n : found) {
            names.push_back(nameOf(n));
        }
        QCOMPARE(names, collected);
    }

    // root matches this MIME type with the scope Current, as the first row of testScopes_data()
    // shows, so the false comes from the scope value.
    void testUnknownScope()
    {
        ExtractorFilter f;
        f.setMimeType(container);
        f.setScope(static_cast<ExtractorFilter::Scope>(7));
        QVERIFY(!f.matches(m_nodes.value(QStringLiteral("root"))));
    }

    void testInvalidGadgetPath()
    {
        ExtractorFilter f;
        f.setMimeType(leaf);
        f.setFieldName(QStringLiteral(".reservationFor"));
        f.setPattern(QStringLiteral("."));
        // Has to be set up before the call that warns. Qt Test also fails the test if the
        // announced warning never arrives, so this line checks the message too.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^invalid gadget property name:")));
        QVERIFY(!f.matches(m_nodes.value(QStringLiteral("childB"))));
    }

    // The scope is compared in the invalid rows as well, where it is expected to be Current.
    void testLoad_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<ExtractorFilter::Scope>("scope");

        QTest::newRow("text without a field") << QByteArray("{\"mimeType\": \"text/plain\", \"match\": \"Lufthansa\"}")
                                              << true << ExtractorFilter::Current;
        QTest::newRow("binary without a field")
            << QByteArray("{\"mimeType\": \"application/octet-stream\", \"match\": \"^i0CV\"}") << true
            << ExtractorFilter::Current;
        // Unlike plain text and binary data, a PDF has no default thing to match against, so an
        // expression without a field is refused.
        QTest::newRow("PDF without a field")
            << QByteArray("{\"mimeType\": \"application/pdf\", \"match\": \"x\"}") << false << ExtractorFilter::Current;
        QTest::newRow("no MIME type") << QByteArray("{\"field\": \"From\", \"match\": \"x\"}") << false
                                      << ExtractorFilter::Current;
        QTest::newRow("MIME type that is no string")
            << QByteArray("{\"mimeType\": 5, \"field\": \"From\", \"match\": \"x\"}") << false
            << ExtractorFilter::Current;
        QTest::newRow("invalid expression")
            << QByteArray("{\"mimeType\": \"message/rfc822\", \"field\": \"From\", \"match\": \"(x\"}") << false
            << ExtractorFilter::Current;
        QTest::newRow("scope by name") << QByteArray(
            "{\"mimeType\": \"message/rfc822\", \"field\": \"From\", \"match\": \"x\", \"scope\": \"Ancestors\"}")
                                       << true << ExtractorFilter::Ancestors;
        // An unknown scope name does not make the filter invalid: load() still returns true and
        // the scope is Current.
        QTest::newRow("scope names are case-sensitive") << QByteArray(
            "{\"mimeType\": \"message/rfc822\", \"field\": \"From\", \"match\": \"x\", \"scope\": \"ancestors\"}")
                                                        << true << ExtractorFilter::Current;
        QTest::newRow("a class-qualified scope name is no key") << QByteArray(
            "{\"mimeType\": \"message/rfc822\", \"field\": \"From\", \"match\": \"x\", \"scope\": "
            "\"Tavimo::ExtractorFilter::Ancestors\"}") << true << ExtractorFilter::Current;
        QTest::newRow("scope as a number reads as Current")
            << QByteArray("{\"mimeType\": \"message/rfc822\", \"field\": \"From\", \"match\": \"x\", \"scope\": 3}")
            << true << ExtractorFilter::Current;
    }

    void testLoad()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QFETCH(ExtractorFilter::Scope, scope);

        ExtractorFilter f;
        QCOMPARE(f.load(QJsonDocument::fromJson(json).object()), valid);
        QCOMPARE(f.scope(), scope);
    }

    // The expected bytes are exact. QJsonObject keeps its keys sorted, so the order is field,
    // match, mimeType, scope whatever the order of the input.
    void testToJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("text omits the field")
            << QByteArray("{\"mimeType\": \"text/plain\", \"field\": \"x\", \"match\": \"a\", \"scope\": \"Parent\"}")
            << QByteArray("{\"match\":\"a\",\"mimeType\":\"text/plain\",\"scope\":\"Parent\"}");
        // The input has no scope, but the output names Current explicitly.
        QTest::newRow("other types keep the field")
            << QByteArray("{\"mimeType\": \"message/rfc822\", \"field\": \"From\", \"match\": \"a\"}")
            << QByteArray("{\"field\":\"From\",\"match\":\"a\",\"mimeType\":\"message/rfc822\",\"scope\":\"Current\"}");
    }

    void testToJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, expected);

        ExtractorFilter f;
        f.load(QJsonDocument::fromJson(json).object());
        QCOMPARE(QJsonDocument(f.toJson()).toJson(QJsonDocument::Compact), expected);
    }

    // The object literals stand in parentheses because a script that starts with a brace would be
    // parsed as a block.
    void testFromJSValue_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<ExtractorFilter::Scope>("scope");

        QTest::newRow("all properties") << QStringLiteral(
            "({mimeType: 'message/rfc822', field: 'From', match: 'x', scope: 'Children'})")
                                        << QStringLiteral("message/rfc822") << QStringLiteral("From")
                                        << QStringLiteral("x") << ExtractorFilter::Children;
        // A missing property is undefined in JavaScript, and its conversion to text gives the word
        // "undefined", which is no real MIME type.
        QTest::newRow("missing MIME type matches nothing")
            << QStringLiteral("({field: 'From'})") << QStringLiteral("undefined") << QStringLiteral("From") << QString()
            << ExtractorFilter::Current;
        // Numbers are dropped and not converted to text, so field and match end up empty, and a
        // numeric scope falls back to Current.
        QTest::newRow("field and match that are no strings")
            << QStringLiteral("({mimeType: 'text/plain', field: 3, match: 4, scope: 2})")
            << QStringLiteral("text/plain") << QString() << QString() << ExtractorFilter::Current;
    }

    void testFromJSValue()
    {
        QFETCH(QString, script);
        QFETCH(QString, mimeType);
        QFETCH(QString, fieldName);
        QFETCH(QString, pattern);
        QFETCH(ExtractorFilter::Scope, scope);

        QJSEngine engine;
        const auto f = ExtractorFilter::fromJSValue(engine.evaluate(script));
        QCOMPARE(f.mimeType(), mimeType);
        QCOMPARE(f.fieldName(), fieldName);
        QCOMPARE(f.pattern(), pattern);
        QCOMPARE(f.scope(), scope);
    }

    void testFindChildNodes()
    {
        QJSEngine engine;
        engine.globalObject().setProperty(
            QStringLiteral("node"), engine.toScriptValue(m_nodes.value(QStringLiteral("root"))));
        // Scripts see no node names, so the nodes are told apart by their number of children:
        // childA has one, grandB has none, which gives "1,0" in the order of the tree.
        const auto v = engine.evaluate(
            QStringLiteral("node.findChildNodes({mimeType: 'internal/iata-bcbp', scope: "
                           "'Descendants'}).map(function(n) { return n.childNodes.length; }).join(',')"));
        QCOMPARE(v.toString(), QStringLiteral("1,0"));
    }

    // Changing the copy must leave the source alone, which would fail if both shared their data
    // without separating on write.
    void testCopiesAreIndependent()
    {
        ExtractorFilter a;
        a.setMimeType(leaf);
        auto b = a;
        b.setMimeType(container);
        QCOMPARE(a.mimeType(), leaf);
        QCOMPARE(b.mimeType(), container);
    }
};

// This main function creates a QCoreApplication, so no display is needed. The moc file is included
// after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ExtractorFilterTest)

#include "tst_extractorfilter.moc"
