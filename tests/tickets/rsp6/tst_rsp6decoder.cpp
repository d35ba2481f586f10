/*
 * Runs the RSP-6 decoder over stored tickets and over damaged copies of one of them. The key
 * directory and the message collector are set up once, before the first test, and the collected
 * messages are cleared before each row, so a row sees its own warnings alone. decode() expects the
 * exact payload and silence; reject() expects an empty result and a given list of warnings.
 */
#include "tickets/rsp6/rsp6decoder.h"

#include "shared/messagecollector.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
const QString PkiDir = QStringLiteral(TAVIMO_TEST_DATA_DIR "/../testpki/rsp6");

// Maps a ticket's name to an object with its "text" and expected "payload". A missing file aborts
// the run, but a file that is not valid JSON gives an empty object and so no rows.
QJsonObject tickets()
{
    QFile f(PkiDir + QLatin1String("/tickets.json"));
    if (!f.open(QFile::ReadOnly)) {
        qFatal("missing RSP-6 test tickets");
    }
    return QJsonDocument::fromJson(f.readAll()).object();
}
} // namespace

class Rsp6DecoderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::MessageCollector::install();
        Rsp6Decoder::setKeyDirectory(PkiDir + QLatin1String("/keys"));
    }
    void init() { TestSupport::MessageCollector::messages.clear(); }
    void cleanupTestCase() { Rsp6Decoder::setKeyDirectory({}); }

    void libraryShipsNoKeys()
    {
        // A resource folder that does not exist also lists no files, so the test passes with or
        // without the folder.
        QVERIFY(QDir(QStringLiteral(":/org.halvex.orvel/tavimo/rsp6/keys/")).entryList(QDir::Files).isEmpty());
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("payload");

        const auto all = tickets();
        for (auto it = all.begin(); it != all.end(); ++it) {
            const auto t = it.value().toObject();
            QTest::newRow(qPrintable(it.key()))
                << t.value("text"_L1).toString().toLatin1() << t.value("payload"_L1).toString().toLatin1();
        }
    }
    void decode()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, payload);
        QCOMPARE(Rsp6Decoder::decode(text), payload);
        QVERIFY(TestSupport::MessageCollector::messages.isEmpty());
    }

    void reject_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("warnings");

        // The decode test accepts this ticket as it stands, so a rejection below comes from the
        // change made to it.
        const auto typeOne
            = tickets().value("type 1, second key of its issuer"_L1).toObject().value("text"_L1).toString().toLatin1();
        QTest::newRow("19 bytes") << typeOne.left(19) << QStringList();
        QTest::newRow("16 bytes") << typeOne.left(16) << QStringList();
        QTest::newRow("begins with 05") << "05" + typeOne.mid(2) << QStringList();
        auto noKeys = typeOne;
        // The issuer id is the two characters at offsets 13 and 14.
        noKeys.replace(13, 2, "Z9");
        QTest::newRow("issuer without a key file")
            << noKeys
            << QStringList { u"failed to open RSP-6 key file:"_s, u"no RSP-6 key found for issuer: \"Z9\""_s };
        // One warning is expected here, not two as above: these ids must be refused without a
        // report of a key file that failed to open.
        for (const auto issuer : { "t1", "/.", ".." }) {
            auto bad = typeOne;
            bad.replace(13, 2, issuer);
            QTest::newRow(qPrintable(u"issuer id "_s + QLatin1String(issuer)))
                << bad << QStringList { u"no RSP-6 key found for issuer:"_s };
        }
        auto lowerCase = typeOne;
        lowerCase[20] = 'q';
        QTest::newRow("lower-case letter in the block") << lowerCase << QStringList();
        auto digit = typeOne;
        digit[typeOne.size() - 1] = '7';
        QTest::newRow("digit in the block") << digit << QStringList();
        auto changed = typeOne;
        // Picks a letter that differs from the present one but stays within A to Z, so that the
        // change gets past the check for letters.
        changed[30] = changed[30] == 'A' ? 'B' : 'A';
        QTest::newRow("changed letter fails both paddings") << changed << QStringList();
        QTest::newRow("number larger than every key") << typeOne + QByteArray(200, 'Z') << QStringList();
        QTest::newRow("20 bytes") << typeOne.left(20) << QStringList();
        QTest::newRow("longer than any key block") << typeOne + QByteArray(5000, 'A') << QStringList();
    }
    void reject()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, warnings);
        QVERIFY(Rsp6Decoder::decode(text).isEmpty());
        const auto &messages = TestSupport::MessageCollector::messages;
        // Comparing the counts first keeps the index below in range and catches unexpected extra
        // warnings.
        QCOMPARE(messages.size(), warnings.size());
        for (qsizetype i = 0; i < warnings.size(); ++i) {
            // Compares the beginning alone, since the expected texts leave out details such as the
            // file path.
            QVERIFY2(messages.at(i).startsWith(warnings.at(i)), qPrintable(messages.at(i)));
        }
    }
};

QTEST_GUILESS_MAIN(Rsp6DecoderTest)
#include "tst_rsp6decoder.moc"
