/*
 * Checks how createNode() settles on a processor, from raw bytes, from a file name, from a given
 * MIME type or for content that is already decoded. Registration is process-wide: what
 * initTestCase() registers through m_factory also serves the factories created in single tests.
 * The MIME type of the resulting node tells which processor was chosen, and where that is not
 * enough, its processor pointer is compared. The later tests cover the logged messages, duplicate
 * registration and the switch to a separate process.
 */
#include "shared/testprocessors.h"

#include "engine/processorregistry_p.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

using namespace Tavimo;
using namespace TestProcessors;

namespace {
/** Claims bytes it then fails to decode. */
class FailingProcessor : public ExtractorDocumentProcessor
{
public:
    // Only the claim is overridden. Decoding is left to the base class, which gives no content for
    // these bytes, so the search has to go on.
    bool acceptsData(const QByteArray &data, QStringView) const override { return data.startsWith("EMPTY"); }
};

// The leading '#' gets the data claimed and the rest is filler, so that size is the only thing
// that varies. The size must be at least 1, since the first byte is written.
QByteArray hashData(qsizetype size)
{
    QByteArray data(size, 'x');
    data[0] = '#';
    return data;
}

// Recognised as image/png from the bytes alone; the row that uses it gives no file name.
const QByteArray pngData = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
} // namespace

class ExtractorDocumentNodeFactoryTest : public QObject
{
    Q_OBJECT
private:
    ExtractorDocumentNodeFactory m_factory;
    // Not owned. The registry holds the processor, and tests compare against this pointer to see
    // whether the first registration is the one in use.
    const ExtractorDocumentProcessor *m_hashProcessor = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        auto hash = std::make_unique<PrefixProcessor>("#");
        // The pointer has to be taken before the move, which leaves hash empty.
        m_hashProcessor = hash.get();
        m_factory.registerProcessor(std::move(hash), u"application/x-tavimo-hash");
        // Registered in reverse order: probing follows the MIME types, not the registration.
        m_factory.registerProcessor(std::make_unique<PrefixProcessor>("BOTH"), u"application/x-tavimo-late");
        m_factory.registerProcessor(std::make_unique<PrefixProcessor>("BOTH"), u"application/x-tavimo-early");
        // Both of these claim data starting with EMPTY. The failing one has the MIME type that
        // sorts first, so it is asked first.
        m_factory.registerProcessor(std::make_unique<FailingProcessor>(), u"application/x-tavimo-empty");
        m_factory.registerProcessor(std::make_unique<PrefixProcessor>("EMPTY"), u"application/x-tavimo-fallthrough");
        m_factory.registerProcessor(
            std::make_unique<PrefixProcessor>("", false), u"application/x-tavimo-png", { u"image/png" });
        // Reached through a MIME type and not by probing. If it claimed bytes, its type would sort
        // ahead of application/x-tavimo-early and it would win the row with the BOTH data.
        m_factory.registerProcessor(std::make_unique<PrefixProcessor>("", false), u"application/x-tavimo-alias",
            { u"application/x-tavimo-alias1", u"application/x-tavimo-alias2" });
    }

    void testCreateFromData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("expectedMimeType");
        QTest::addColumn<bool>("expectedNull");

        const QString hash = QStringLiteral("application/x-tavimo-hash");
        // The limits are inclusive: 5 and 10,000,000 bytes make a node, 4 and 10,000,001 do not.
        // Naming a MIME type does not get round them, and refused data leaves the node without a
        // type.
        QTest::newRow("4 bytes are too few") << hashData(4) << QString() << QString() << QString() << true;
        QTest::newRow("5 bytes are enough") << hashData(5) << QString() << QString() << hash << false;
        QTest::newRow("10,000,000 bytes are accepted")
            << hashData(10'000'000) << QString() << QString() << hash << false;
        QTest::newRow("10,000,001 bytes are too many")
            << hashData(10'000'001) << QString() << QString() << QString() << true;
        QTest::newRow("4 bytes are too few with a MIME type") << hashData(4) << QString() << hash << QString() << true;
        QTest::newRow("5 bytes are enough with a MIME type") << hashData(5) << QString() << hash << hash << false;
        QTest::newRow("10,000,001 bytes are too many with a MIME type")
            << hashData(10'000'001) << QString() << hash << QString() << true;
        // "early" sorts before "late", so it wins although it was registered second.
        QTest::newRow("canonical processors are probed in MIME type order")
            << QByteArray("BOTH data") << QString() << QString() << QStringLiteral("application/x-tavimo-early")
            << false;
        QTest::newRow("a claimed document that does not decode is passed on")
            << QByteArray("EMPTY data") << QString() << QString() << QStringLiteral("application/x-tavimo-fallthrough")
            << false;
        QTest::newRow("detected type selects a processor through its alias")
            << pngData << QString() << QString() << QStringLiteral("application/x-tavimo-png") << false;
        // The bytes give no hint of an image here, so the type has to come from the name.
        QTest::newRow("detected type from the file name selects a processor")
            << QByteArray("some bytes") << QStringLiteral("picture.png") << QString()
            << QStringLiteral("application/x-tavimo-png") << false;
        QTest::newRow("an alias selects its canonical type")
            << QByteArray("some bytes") << QString() << QStringLiteral("application/x-tavimo-alias2")
            << QStringLiteral("application/x-tavimo-alias") << false;
        // The processor is found and set, and only the decoding fails. This sets the row apart
        // from an unknown type, which leaves neither a processor nor a type.
        QTest::newRow("a given type that cannot decode keeps its type but is null")
            << QByteArray("no hash here") << QString() << hash << hash << true;
        // The data starts with '#', which the hash processor would claim. An unknown given type
        // therefore does not fall back to probing.
        QTest::newRow("an unknown MIME type gives a null node")
            << QByteArray("#some bytes") << QString() << QStringLiteral("application/x-tavimo-unknown") << QString()
            << true;
    }

    void testCreateFromData()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);
        QFETCH(QString, mimeType);
        QFETCH(QString, expectedMimeType);
        QFETCH(bool, expectedNull);

        const auto node = m_factory.createNode(data, fileName, mimeType);
        QCOMPARE(node.mimeType(), expectedMimeType);
        QCOMPARE(node.isNull(), expectedNull);
        // Tied to the type and not to isNull(): a node whose data could not be decoded is null but
        // still has its processor.
        QCOMPARE(node.processor() != nullptr, !expectedMimeType.isEmpty());
        if (!expectedNull) {
            QCOMPARE(node.content().toString(), QString::fromUtf8(data));
        }
    }

    void testCreateFromContent_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("expectedMimeType");

        QTest::newRow("a canonical type")
            << QStringLiteral("application/x-tavimo-hash") << QStringLiteral("application/x-tavimo-hash");
        QTest::newRow("an alias") << QStringLiteral("image/png") << QStringLiteral("application/x-tavimo-png");
        QTest::newRow("an unknown type") << QStringLiteral("application/x-tavimo-unknown") << QString();
    }

    void testCreateFromContent()
    {
        QFETCH(QString, mimeType);
        QFETCH(QString, expectedMimeType);

        // The QVariant selects the overload for decoded content. "decoded" lacks the '#' prefix
        // and is accepted by the hash type all the same, so the MIME type alone decides.
        const auto node = m_factory.createNode(QVariant(QStringLiteral("decoded")), mimeType);
        QCOMPARE(node.mimeType(), expectedMimeType);
        QCOMPARE(node.isNull(), expectedMimeType.isEmpty());
        if (!node.isNull()) {
            QCOMPARE(node.content().toString(), QStringLiteral("decoded"));
        }
    }

    void testUnknownMimeTypeIsLogged()
    {
        // The rule lets debug output of this category through. ignoreMessage() makes the test fail
        // if the announced message does not arrive, so both have to come before the call.
        QLoggingCategory::setFilterRules(QStringLiteral("org.halvex.tavimo.debug=true"));
        QTest::ignoreMessage(QtDebugMsg,
            QRegularExpression(QStringLiteral("^No document processor found for mimetype .*x-tavimo-unknown")));
        QVERIFY(m_factory.createNode(QByteArray("#some bytes"), {}, u"application/x-tavimo-unknown").isNull());
        // The rules are global to the process, so this one is taken back for the tests that
        // follow.
        QLoggingCategory::setFilterRules(QString());
    }

    void testDuplicateRegistration()
    {
        // Has to be set up before the second registration, which triggers the warning.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^Document processor already registered for mimetype: .*x-tavimo-hash")));
        ExtractorDocumentNodeFactory otherFactory;
        otherFactory.registerProcessor(std::make_unique<PrefixProcessor>("#"), u"application/x-tavimo-hash");

        // Registration is process-wide, and the first one stays in force.
        QCOMPARE(m_factory.createNode(hashData(10)).processor(), m_hashProcessor);
        QCOMPARE(otherFactory.createNode(hashData(10)).processor(), m_hashProcessor);
    }

    void testSeparateProcess_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QString>("expectedMimeType");

        QTest::newRow("taken data goes to the separate process before detection")
            << QByteArray("%PDF-1.4 and more") << QString() << QString() << QStringLiteral("application/pdf");
        // The given type loses: the node ends up as application/pdf although the hash type was
        // asked for.
        QTest::newRow("also before a given MIME type")
            << QByteArray("%PDF-1.4 and more") << QString() << QStringLiteral("application/x-tavimo-hash")
            << QStringLiteral("application/pdf");
        QTest::newRow("other data is read here")
            << hashData(10) << QString() << QString() << QStringLiteral("application/x-tavimo-hash");
    }

    void testSeparateProcess()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);
        QFETCH(QString, mimeType);
        QFETCH(QString, expectedMimeType);

        // Nothing is registered on this factory; the row with hash data works because
        // registrations are shared.
        ExtractorDocumentNodeFactory factory;
        factory.setUseSeparateProcess(true);
        const auto node = factory.createNode(data, fileName, mimeType);
        QCOMPARE(node.mimeType(), expectedMimeType);
        QVERIFY(!node.isNull());
        const auto separate = Internal::ProcessorRegistry::separateProcessProcessor();
        QVERIFY(separate);
        // Together with the next check this pins the choice from both sides: the hash row must use
        // the local processor and not the separate one, the PDF rows the reverse.
        QCOMPARE(node.processor() == m_hashProcessor, expectedMimeType == QLatin1String("application/x-tavimo-hash"));
        QCOMPARE(node.processor() == separate, expectedMimeType == QLatin1String("application/pdf"));

        // Switching it off leaves the node's processor in place for its release.
        factory.setUseSeparateProcess(false);
        // A node without any processor passes too; the point is that the separate process is no
        // longer chosen.
        QVERIFY(factory.createNode(data, fileName, mimeType).processor() != separate);
    }
};

QTEST_GUILESS_MAIN(ExtractorDocumentNodeFactoryTest)

#include "tst_extractordocumentnodefactory.moc"
