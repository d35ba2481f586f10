/*
 * Feeds damaged or lying ZIP archives to the engine and expects an empty result with at most one
 * logged message. hostile_data() builds each archive once and adds three rows for it: without a
 * file name, as a pass and as a bundle, so that detection by content and both named types are
 * tried. The message list is emptied before each row, which makes the count in hostile() that of a
 * single row.
 */
#include "engine/extractorengine.h"
#include "shared/messagecollector.h"
#include "shared/zipwriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

using namespace Tavimo;
using namespace ZipTest;
using namespace Qt::Literals::StringLiterals;
using TestSupport::MessageCollector;

// Broken passes hidden inside bundles, and archives whose directory lies.
class PkPassHostileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { MessageCollector::install(); }
    void init() { MessageCollector::messages.clear(); }

    void hostile_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName");

        const QJsonObject passJson { { u"formatVersion"_s, 1 }, { u"passTypeIdentifier"_s, u"pass.example.test"_s },
            { u"serialNumber"_s, u"1"_s }, { u"eventTicket"_s, QJsonObject() } };
        const auto good = QJsonDocument(passJson).toJson();
        const auto notJson = ZipWriter().add("pass.json", "{\"eventTicket\": ").write();
        // 0xFFFFFFF0 is 4,294,967,280, just below 0xFFFFFFFF, which ZIP reserves for sizes kept in
        // a ZIP64 record. The claim therefore counts as a plain size.
        const auto claiming = ZipWriter().addDeflatedClaiming("pass.json", good, 0xFFFFFFF0u).write();
        ZipWriter manyFiles;
        for (int i = 0; i < 10'000; ++i) {
            manyFiles.add("f" + QByteArray::number(i) + ".png", "x");
        }
        // Added last, so that it stands behind 10,000 other entries in the archive.
        manyFiles.add("pass.json", "[]");
        // The end record is the last 22 bytes, and its directory offset begins 6 bytes before the
        // end. Read as little-endian, the new bytes are 2,147,483,647.
        auto badDirectory = ZipWriter().add("pass.json", good).write();
        // the end record's directory offset points past the data
        badDirectory.replace(badDirectory.size() - 6, 4, "\xff\xff\xff\x7f");
        auto badCount = ZipWriter().add("pass.json", good).write();
        // the end record claims 65535 entries in a directory of one
        badCount.replace(badCount.size() - 18, 4, "\xff\xff\xff\xff");

        const QList<std::pair<const char *, QByteArray>> files {
            { "bundle of a pass.json that is not JSON", ZipWriter().add("a.pkpass", notJson).write() },
            { "bundle of a pass claiming 4 GiB", ZipWriter().add("a.pkpass", claiming).write() },
            { "bundle entry claiming 4 GiB",
                ZipWriter().addDeflatedClaiming("a.pkpass", passFile(passJson), 0xFFFFFFF0u).write() },
            { "bundle of a bundle", ZipWriter().add("a.pkpass", ZipWriter().add("b.pkpass", notJson).write()).write() },
            { "pass of 10000 files and a JSON array", manyFiles.write() },
            { "pass.json an array", ZipWriter().add("pass.json", "[1, 2]").write() },
            { "pass.json empty", ZipWriter().add("pass.json", {}).write() },
            { "directory offset beyond the data", badDirectory },
            { "directory entry count beyond the directory", badCount },
            { "empty archive", ZipWriter().write() },
        };
        for (const auto &[name, data] : files) {
            QTest::newRow(QByteArray(QByteArray(name) + ", detected").constData()) << data << QString();
            QTest::newRow(QByteArray(QByteArray(name) + ", as pass").constData()) << data << u"x.pkpass"_s;
            QTest::newRow(QByteArray(QByteArray(name) + ", as bundle").constData()) << data << u"x.pkpasses"_s;
        }
    }
    void hostile()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);

        ExtractorEngine engine;
        engine.setContextDate(QDateTime({ 2026, 2, 1 }, { 12, 0 }, QTimeZone::utc()));
        engine.setData(data, fileName);
        QCOMPARE(engine.extract(), QJsonArray());
        // One message may report the damage; a message per entry would show up here with the
        // archive of 10,000 files.
        QVERIFY2(MessageCollector::messages.size() <= 1, qPrintable(MessageCollector::messages.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(PkPassHostileTest)
#include "tst_pkpasshostile.moc"
