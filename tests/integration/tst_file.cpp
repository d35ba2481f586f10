/*
 * Exercises the bundle class, which stores reservations, passes, documents and custom data as
 * entries of a ZIP archive, through a full write and read cycle and through damaged, foreign or
 * refused input. Helpers build sample values; writeSample() puts them into an in-memory archive,
 * and readEverything() counts what can be read back from one. Archives with names or sizes that
 * the bundle class would not write come from ZipTest::ZipWriter. The tests share one collector of
 * log messages, emptied before each run so that message counts start at zero. A bundle is written
 * by open, add and close, in that order.
 */
#include "integration/file.h"
#include "jsonld/jsonlddocument.h"
#include "model/creativework.h"
#include "model/digitaldocument.h"
#include "model/flight.h"
#include "model/flightreservation.h"
#include "model/person.h"
#include "model/trainreservation.h"
#include "model/traintrip.h"
#include "shared/messagecollector.h"
#include "shared/zipwriter.h"

#include <walmora/pass.h>
#include <ziparchive/zipreader.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// A device that accepts being opened and then refuses every byte.
class FailingDevice : public QIODevice
{
protected:
    // QIODevice takes -1 as an error. Since open() is not overridden, opening still succeeds and
    // the failure shows up with the first transfer.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

// The departure time has a fixed offset of 7200 seconds (+02:00), so the serialized value does not
// depend on the time zone of the machine. The traveller's name also serves
// testInvalidDocumentMetaData, which checks that it stays out of the log.
QVariant trainReservation(const QString &number)
{
    TrainTrip trip;
    trip.setTrainNumber(u"ICE 123"_s);
    trip.setDepartureTime(QDateTime({ 2026, 5, 4 }, { 8, 15 }, Qt::OffsetFromUTC, 7200));
    TrainReservation res;
    res.setReservationNumber(number);
    res.setReservationFor(trip);
    Person p;
    p.setName(u"Ada Example"_s);
    res.setUnderName(p);
    return res;
}

QVariant flightReservation()
{
    Flight flight;
    flight.setFlightNumber(u"417"_s);
    FlightReservation res;
    res.setReservationNumber(u"XYZ789"_s);
    res.setReservationFor(flight);
    return res;
}

// The name matters beyond the meta data: the bundle derives the name of the stored file from it.
QVariant document(const QString &name)
{
    DigitalDocument doc;
    doc.setName(name);
    doc.setEncodingFormat(u"application/pdf"_s);
    return doc;
}

// Equal arguments must give equal bytes, because testRoundTrip compares a stored pass with one
// built anew by this function.
QByteArray pass(const QString &type, const QString &serial)
{
    return ZipTest::passFile(
        QJsonObject { { u"formatVersion"_s, 1 }, { u"passTypeIdentifier"_s, type }, { u"serialNumber"_s, serial },
            { u"organizationName"_s, u"Example Rail"_s }, { u"boardingPass"_s, QJsonObject {} } });
}

// Values are compared through their JSON form, so a difference in any serialized property shows up
// in the test output.
QJsonValue json(const QVariant &v)
{
    return JsonLdDocument::toJson(v);
}

// The odd second is useful: the classic ZIP time field counts in steps of two seconds, so 03:04:05
// comes back intact only if a finer time is stored as well.
const QDateTime customTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);

// One entry of every kind, through both addPass and both addReservation overloads.
QByteArray writeSample()
{
    // The buffer is declared before the File that points to it, so it is destroyed after it and is
    // still there if the File finishes writing on destruction.
    QBuffer buffer;
    File f(&buffer);
    if (!f.open(File::Write)) {
        return {};
    }
    // Results are gathered with &=, which does not short-circuit: a failed step does not keep the
    // later ones from running, and one failure is enough to return an empty array.
    bool ok = f.addReservation(u"r1"_s, trainReservation(u"ABC123"_s));
    ok &= f.addReservation(flightReservation());
    const auto passData = pass(u"pass.example.rail"_s, u"serial 1"_s);
    const std::unique_ptr<Walmora::Pass> p(Walmora::Pass::fromData(passData));
    // Here && is needed: if the pass data could not be parsed, p is null and must not be handed
    // on.
    ok &= p && f.addPass(p.get(), passData);
    ok &= f.addPass(File::passId(u"pass.example.bus"_s, u"42"_s), pass(u"pass.example.bus"_s, u"42"_s));
    // The folder and the question mark are there to be cleaned up; the round trip expects the name
    // my_ticket_.pdf.
    ok &= f.addDocument(u"doc1"_s, document(u"dir/my ticket?.pdf"_s), "%PDF-1.4 dummy"_ba);
    // The _ba literal knows its length, so the NUL in the middle is kept and the data has 12
    // bytes. Code that treated it as a C string would stop after 6.
    ok &= f.addCustomData(u"org.example.app", u"settings"_s, "opaque\0bytes"_ba, customTime);
    ok &= f.addCustomData(u"org.example.app", u"notes"_s, "more"_ba);
    // The directory of a ZIP archive is written last, so the buffer is a complete archive only
    // after close(). Its result counts too, as a write error may surface there.
    ok &= f.close();
    return ok ? buffer.data() : QByteArray();
}

// Every reader once; what it gives must not matter for a broken bundle, only that it gives.
int readEverything(const File &f)
{
    int entries = 0;
    for (const auto &id : f.reservations()) {
        // Adds 1 for a reservation that could be read and 0 for one that is listed but gives
        // nothing.
        entries += !f.reservation(id).isNull();
    }
    for (const auto &id : f.passes()) {
        entries += !f.passData(id).isEmpty();
    }
    for (const auto &id : f.documents()) {
        // The result is dropped on purpose: the call is made to run the parser on whatever the
        // entry holds, while the count depends on the document's data.
        f.documentInfo(id);
        entries += !f.documentData(id).isEmpty();
    }
    for (const auto &name : f.listCustomData(u"org.example.app")) {
        f.customDataFileTime(u"org.example.app", name);
        entries += f.hasCustomData(u"org.example.app", name) && !f.customData(u"org.example.app", name).isEmpty();
    }
    return entries;
}

QStringList zipEntryNames(const QByteArray &data)
{
    // Reads the names straight from the archive, past the filtering of the bundle class, so an
    // entry that File would hide from its lists is still noticed.
    return ZipArchive::ZipReader(data).entryNames();
}
} // namespace

class FileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestSupport::MessageCollector::install(); }
    // Qt Test calls init() before each data row as well as before each plain test, so a row does
    // not see the messages of the one before it.
    void init() { TestSupport::MessageCollector::messages.clear(); }
    void cleanupTestCase() { TestSupport::MessageCollector::uninstall(); }

    void testPassId_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("id");

        // The character 1 is the byte 0x31, which is MQ== in Base64; both padding signs stay in
        // the id.
        QTest::newRow("padding kept") << u"pass.example"_s << u"1"_s << u"pass.example/MQ=="_s;
        // As UTF-8 the serial is C3 BF C3 BF 3F. Plain Base64 gives w7/Dvz8=, and the slash in it
        // would read as a separator, so the URL-safe form has an underscore there.
        QTest::newRow("URL-safe alphabet") << u"t"_s << u"\u00ff\u00ff?"_s << u"t/w7_Dvz8="_s;
        QTest::newRow("empty type") << QString() << u"1"_s << QString();
        QTest::newRow("empty serial") << u"t"_s << QString() << QString();
        // The type goes into the id unencoded, slash included. Decoding still works because the
        // encoded serial cannot contain a slash, so the last one is the separator.
        QTest::newRow("slash in the type") << u"a/b"_s << u"1"_s << u"a/b/MQ=="_s;
    }
    void testPassId()
    {
        QFETCH(QString, type);
        QFETCH(QString, serial);
        QFETCH(QString, id);
        QCOMPARE(File::passId(type, serial), id);
        // With an empty type or serial there is no id, and the other half could not be recovered
        // from it, so decoding is checked for real ids alone.
        if (!id.isEmpty()) {
            const auto decoded = File::decodePassId(id);
            QCOMPARE(decoded.passTypeIdentifier, type);
            QCOMPARE(decoded.serialNumber, serial);
        }
    }

    void testDecodePassId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("serial");

        // If either side of the slash is missing, both results are empty; a half-filled pass id is
        // not returned.
        QTest::newRow("no slash") << u"abc"_s << QString() << QString();
        QTest::newRow("leading slash") << u"/x"_s << QString() << QString();
        QTest::newRow("trailing slash") << u"x/"_s << QString() << QString();
        QTest::newRow("padding optional") << u"t/MQ"_s << u"t"_s << u"1"_s;
        QTest::newRow("split at the last slash") << u"a/b/MQ=="_s << u"a/b"_s << u"1"_s;
    }
    void testDecodePassId()
    {
        QFETCH(QString, id);
        QFETCH(QString, type);
        QFETCH(QString, serial);
        const auto decoded = File::decodePassId(id);
        QCOMPARE(decoded.passTypeIdentifier, type);
        QCOMPARE(decoded.serialNumber, serial);
    }

    void testNormalizeDocumentFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("normalized");

        QTest::newRow("path and odd characters") << u"dir/sub/my file?.pdf"_s << u"my_file_.pdf"_s;
        // The backslash is replaced, not used to split the path, so the part before it survives:
        // a\b gives a_b and not b.
        QTest::newRow("backslash is no separator") << u"a\\b"_s << u"a_b"_s;
        QTest::newRow("asterisk") << u"*.pdf"_s << u"_.pdf"_s;
        // This name is taken by the document's own description, stored in the same folder, so a
        // document called meta.json would collide with it and gets the fallback name.
        QTest::newRow("meta data name") << u"meta.json"_s << u"file"_s;
        QTest::newRow("meta data name in a folder") << u"x/meta.json"_s << u"file"_s;
        QTest::newRow("empty") << QString() << u"file"_s;
        // Cutting the path off dir/ leaves nothing, which ends in the same fallback as an empty
        // name.
        QTest::newRow("folder only") << u"dir/"_s << u"file"_s;
    }
    void testNormalizeDocumentFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, normalized);
        QCOMPARE(File::normalizeDocumentFileName(name), normalized);
    }

    void testRoundTrip_data()
    {
        QTest::addColumn<bool>("throughDevice");
        QTest::newRow("device") << true;
        QTest::newRow("file name") << false;
    }
    void testRoundTrip()
    {
        QFETCH(bool, throughDevice);
        const auto data = writeSample();
        QVERIFY(!data.isEmpty());

        // The folder and the buffer are declared before the bundle so that both outlive it; the
        // folder is deleted from disk when it goes out of scope.
        QTemporaryDir dir;
        QBuffer buffer;
        buffer.setData(data);
        std::unique_ptr<File> f;
        if (throughDevice) {
            f = std::make_unique<File>(&buffer);
        } else {
            const auto path = dir.filePath(u"bundle.zip"_s);
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(data);
            // Closing flushes the data to disk; the bundle opens the same path on its own and
            // would otherwise risk seeing a shorter file.
            out.close();
            f = std::make_unique<File>(path);
        }
        QVERIFY(f->errorString().isEmpty());
        QVERIFY(f->open(File::Read));
        QVERIFY(f->errorString().isEmpty());

        const auto ids = f->reservations();
        QCOMPARE(ids.size(), 2);
        QVERIFY(ids.contains(u"r1"_s));
        QCOMPARE(json(f->reservation(u"r1"_s)), json(trainReservation(u"ABC123"_s)));
        // The order of the ids is not assumed: whichever of the two is not r1 must be the one
        // generated for the flight reservation, a lower-case UUID of 36 characters without braces.
        const auto generated = ids[ids[0] == u"r1"_s ? 1 : 0];
        QCOMPARE(generated.size(), 36);
        QVERIFY(QRegularExpression(u"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"_s)
                    .match(generated)
                    .hasMatch());
        QCOMPARE(json(f->reservation(generated)), json(flightReservation()));

        auto passes = f->passes();
        // Sorting puts the bus pass first and the rail pass second, which the lookup of passes[1]
        // below relies on.
        passes.sort();
        QCOMPARE(passes,
            (QList<QString> {
                File::passId(u"pass.example.bus"_s, u"42"_s), File::passId(u"pass.example.rail"_s, u"serial 1"_s) }));
        QCOMPARE(f->passData(passes[1]), pass(u"pass.example.rail"_s, u"serial 1"_s));

        QCOMPARE(f->documents(), QList<QString> { u"doc1"_s });
        // The returned meta data carries the cleaned name, not the one passed in, so it agrees
        // with the name of the stored file.
        QCOMPARE(json(f->documentInfo(u"doc1"_s)), json(document(u"my_ticket_.pdf"_s)));
        QCOMPARE(f->documentData(u"doc1"_s), "%PDF-1.4 dummy"_ba);

        auto custom = f->listCustomData(u"org.example.app");
        custom.sort();
        QCOMPARE(custom, (QList<QString> { u"notes"_s, u"settings"_s }));
        QVERIFY(f->hasCustomData(u"org.example.app", u"settings"_s));
        QVERIFY(!f->hasCustomData(u"org.example.app", u"missing"_s));
        // The scope is part of the key: an id that exists under one scope must not be found under
        // another.
        QVERIFY(!f->hasCustomData(u"other", u"settings"_s));
        QCOMPARE(f->customData(u"org.example.app", u"settings"_s), "opaque\0bytes"_ba);
        QCOMPARE(f->customDataFileTime(u"org.example.app", u"settings"_s), customTime);
        QVERIFY(!f->customDataFileTime(u"other", u"settings"_s).isValid());

        QVERIFY(f->close());
        QVERIFY(f->errorString().isEmpty());
        // A good bundle must be written and read without logging anything.
        QVERIFY(TestSupport::MessageCollector::messages.isEmpty());
    }

    void testUnzipTool_data()
    {
        QTest::addColumn<QStringList>("args");
        // The tool lists with -l, checks the contents with -t, and with -Z prints details that
        // include the permissions of each entry.
        QTest::newRow("list") << QStringList { u"-l"_s };
        QTest::newRow("test") << QStringList { u"-t"_s };
        QTest::newRow("permissions") << QStringList { u"-Z"_s };
    }
    void testUnzipTool()
    {
        QFETCH(QStringList, args);
        // The tool is a second, independent ZIP reader; where it is not installed, there is
        // nothing to compare with and the test is skipped.
        if (!QFile::exists(u"/usr/bin/unzip"_s)) {
            QSKIP("unzip is not installed");
        }
        QTemporaryDir dir;
        const auto path = dir.filePath(u"bundle.zip"_s);
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(writeSample());
        out.close();

        QProcess proc;
        proc.start(u"/usr/bin/unzip"_s, args + QStringList { path });
        QVERIFY(proc.waitForFinished(30000));
        QCOMPARE(proc.exitCode(), 0);
        const auto output = QString::fromUtf8(proc.readAllStandardOutput());
        const auto rail = File::passId(u"pass.example.rail"_s, u"serial 1"_s);
        // The file name of a pass is its encoded serial: 42 becomes NDI=. The reservation that was
        // added without an id cannot be named here and is counted separately.
        const QStringList expected { u"reservations/r1.json"_s, u"passes/pass.example.bus/NDI=.pkpass"_s,
            u"passes/"_s + rail + u".pkpass"_s, u"documents/doc1/meta.json"_s, u"documents/doc1/my_ticket_.pdf"_s,
            u"custom/org.example.app/settings"_s, u"custom/org.example.app/notes"_s };
        QStringList names;
        for (const auto &line : output.split(u'\n')) {
            // The entry name is the last column, and the names used here have no spaces. Requiring
            // a slash drops the table's rules and totals, and refusing a leading slash drops the
            // header line, which shows the absolute path of the archive.
            const auto name = line.section(u' ', -1).trimmed();
            if (name.contains(u'/') && !name.startsWith(u'/')) {
                names.push_back(name);
                if (args.front() == u"-Z") {
                    QVERIFY2(line.startsWith(u"-rw-r--r--"), qPrintable(line));
                }
            }
        }
        // In this mode the lines end in a status rather than in the name, so no names were
        // collected and the summary is checked instead.
        if (args.front() == u"-t") {
            QVERIFY(output.contains(u"No errors detected"));
            return;
        }
        for (const auto &name : expected) {
            QVERIFY2(names.contains(name), qPrintable(name));
        }
        // the reservation written without id, and nothing else
        QCOMPARE(names.size(), expected.size() + 1);
        QCOMPARE(names.filter(QRegularExpression(u"^reservations/[0-9a-f-]{36}\\.json$"_s)).size(), 1);
    }

    void testHostileWrite_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");

        // The values reach the test as plain numbers and are matched there by case 0 to case 4,
        // since this enum is local to the data function. Changing the order here means changing
        // the switch too.
        enum
        {
            Reservation,
            Pass,
            Document,
            DocumentName,
            Custom
        };
        QTest::newRow("reservation parent") << int(Reservation) << u".."_s << QString();
        QTest::newRow("reservation current") << int(Reservation) << u"."_s << QString();
        QTest::newRow("reservation subfolder") << int(Reservation) << u"a/b"_s << QString();
        QTest::newRow("reservation absolute") << int(Reservation) << u"/etc/x"_s << QString();
        QTest::newRow("reservation backslash") << int(Reservation) << u"..\\x"_s << QString();
        // The _s literal knows its length, so the NUL is part of the id and the string does not
        // end at a.
        QTest::newRow("reservation NUL") << int(Reservation) << u"a\0b"_s << QString();
        QTest::newRow("reservation newline") << int(Reservation) << u"a\nb"_s << QString();
        // Half of a surrogate pair is not a character and has no valid UTF-8 form, so it cannot
        // become an entry name.
        QTest::newRow("reservation lone surrogate") << int(Reservation) << QString(QChar(0xd800)) << QString();
        QTest::newRow("reservation empty") << int(Reservation) << QString() << QString();
        QTest::newRow("pass id parent type") << int(Pass) << u"../MQ=="_s << QString();
        QTest::newRow("pass id parent serial") << int(Pass) << u"t/.."_s << QString();
        QTest::newRow("pass id without slash") << int(Pass) << u"t"_s << QString();
        QTest::newRow("pass id empty type") << int(Pass) << u"/MQ=="_s << QString();
        // passId() encodes the serial but not the type, so the id is a/../b/MQ== and the parent
        // segment reaches addPass() unchanged.
        QTest::newRow("pass type with slash") << int(Pass) << File::passId(u"a/../b"_s, u"1"_s) << QString();
        QTest::newRow("pass type with control") << int(Pass) << File::passId(u"a\tb"_s, u"1"_s) << QString();
        QTest::newRow("document parent") << int(Document) << u".."_s << QString();
        QTest::newRow("document subfolder") << int(Document) << u"a/b"_s << QString();
        // In these rows the first value is a well-formed document id and the second is the file
        // name taken from the meta data.
        QTest::newRow("document file parent") << int(DocumentName) << u"doc"_s << u".."_s;
        // The path is cut off before the name is judged: x/. leaves a single dot, which names the
        // folder itself.
        QTest::newRow("document file current") << int(DocumentName) << u"doc"_s << u"x/."_s;
        // U+0085 is a control character outside ASCII, so a check for codes below 0x20 alone would
        // let it through.
        QTest::newRow("document file control") << int(DocumentName) << u"doc"_s << u"a\u0085b"_s;
        QTest::newRow("custom scope parent") << int(Custom) << u".."_s << u"x"_s;
        QTest::newRow("custom scope nested") << int(Custom) << u"a/b"_s << u"x"_s;
        QTest::newRow("custom id parent") << int(Custom) << u"s"_s << u".."_s;
        QTest::newRow("custom id nested") << int(Custom) << u"s"_s << u"../../x"_s;
        QTest::newRow("custom id empty") << int(Custom) << u"s"_s << QString();
    }
    void testHostileWrite()
    {
        QFETCH(int, kind);
        QFETCH(QString, first);
        QFETCH(QString, second);

        QBuffer buffer;
        {
            File f(&buffer);
            QVERIFY(f.open(File::Write));
            // Starts as true so that a row with a kind the switch does not handle fails the check
            // below instead of passing unnoticed.
            bool added = true;
            switch (kind) {
            case 0:
                added = f.addReservation(first, trainReservation(u"A"_s));
                break;
            case 1:
                added = f.addPass(first, "data"_ba);
                break;
            case 2:
                added = f.addDocument(first, document(u"a.pdf"_s), "data"_ba);
                break;
            case 3:
                added = f.addDocument(first, document(second), "data"_ba);
                break;
            case 4:
                added = f.addCustomData(first, second, "data"_ba);
                break;
            }
            QVERIFY(!added);
            // A refused entry does not spoil the bundle: closing still succeeds and gives a valid,
            // empty archive.
            QVERIFY(f.close());
        }
        // The refusal is logged once, and closing adds no message of its own.
        QCOMPARE(TestSupport::MessageCollector::messages.size(), 1);
        QVERIFY(zipEntryNames(buffer.data()).isEmpty());

        // The same names on the reading side find nothing.
        File f(&buffer);
        QVERIFY(f.open(File::Read));
        // The first value is tried with several readers, whatever kind it was meant for. Even
        // where it is well formed, such as doc or s, nothing was stored under it.
        QVERIFY(f.reservation(first).isNull());
        QVERIFY(f.passData(first).isEmpty());
        QVERIFY(f.documentInfo(first).isNull());
        QVERIFY(f.listCustomData(first).isEmpty());
        QVERIFY(f.customData(first, second).isEmpty());
    }

    void testForeignEntries()
    {
        // A bundle from elsewhere whose names try to climb out or hide in odd segments.
        const auto meta = QJsonDocument(JsonLdDocument::toJson(document(u"../../r1.json"_s))).toJson();
        const auto res = QJsonDocument(JsonLdDocument::toJson(trainReservation(u"A"_s))).toJson();
        // The names are odd in different ways: parent, current and empty segments, control
        // characters, and a backslash in place of the slash. Among those for reservations, r1 is
        // the one well-formed name and must be the only one listed.
        const auto data = ZipTest::ZipWriter()
                              .add("../reservations/evil.json", res)
                              .add("reservations/../evil2.json", res)
                              .add("reservations/./evil3.json", res)
                              .add("reservations//evil4.json", res)
                              .add("reservations/ev\til5.json", res)
                              .add("reservations/ev\x7fil7.json", res)
                              .add("reservations\\evil6.json", res)
                              .add("reservations/r1.json", res)
                              .add("documents/d/meta.json", meta)
                              .add("custom/s/../../reservations/x.json", res)
                              .write();
        QBuffer buffer;
        buffer.setData(data);
        File f(&buffer);
        QVERIFY(f.open(File::Read));
        QCOMPARE(f.reservations(), QList<QString> { u"r1"_s });
        QVERIFY(!f.reservation(u"r1"_s).isNull());
        QVERIFY(f.reservation(u"../evil"_s).isNull());
        // The entry starts with custom/s/ but leads back out through parent segments, so it must
        // not count as data of the scope s.
        QVERIFY(f.listCustomData(u"s").isEmpty());
        QCOMPARE(f.documents(), QList<QString> { u"d"_s });
        // The document is listed because its meta.json exists, but the file name given in there
        // climbs out of the folder. The lookup must come back empty instead of following it.
        QVERIFY(f.documentData(u"d"_s).isEmpty());
    }

    void testCappedRead()
    {
        // An entry that claims far more than any bundle entry may hold.
        const auto data
            = ZipTest::ZipWriter().addDeflatedClaiming("custom/s/big", QByteArray(1000, 'x'), 0x7fffffff).write();
        QBuffer buffer;
        buffer.setData(data);
        File f(&buffer);
        QVERIFY(f.open(File::Read));
        // The entry is known from the archive's directory, so it is reported as present. Its
        // stated size of 0x7fffffff bytes, 2 GiB less one, against 1000 real ones makes the read
        // give up and return nothing.
        QVERIFY(f.hasCustomData(u"s", u"big"_s));
        QVERIFY(f.customData(u"s", u"big"_s).isEmpty());
    }

    void testJsonFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("messages");

        const auto obj = JsonLdDocument::toJson(trainReservation(u"A"_s));
        QTest::newRow("object") << QJsonDocument(obj).toJson() << true << 0;
        // An array around a single object is accepted as that object. With two there is no telling
        // which is meant, so nothing is returned and a message is logged.
        QTest::newRow("one-element array") << QJsonDocument(QJsonArray { obj }).toJson() << true << 0;
        QTest::newRow("two-element array") << QJsonDocument(QJsonArray { obj, obj }).toJson() << false << 1;
        // Text that does not parse, or that holds a bare number, is treated as not found without a
        // message.
        QTest::newRow("invalid JSON") << "{ \"@type\": "_ba << false << 0;
        QTest::newRow("scalar") << "42"_ba << false << 0;
    }
    void testJsonFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, found);
        QFETCH(int, messages);
        QBuffer buffer;
        buffer.setData(ZipTest::ZipWriter().add("reservations/x.json", content).write());
        File f(&buffer);
        QVERIFY(f.open(File::Read));
        QCOMPARE(!f.reservation(u"x"_s).isNull(), found);
        // Checked after the lookup, because the message is produced while the entry is read, not
        // when the bundle is opened.
        QCOMPARE(TestSupport::MessageCollector::messages.size(), messages);
    }

    void testListingRules()
    {
        // A document needs a folder with a meta.json, a pass needs a type folder and the .pkpass
        // ending, and the ending .json is matched with its case. Entries that miss these rules are
        // left out of the lists.
        const auto data = ZipTest::ZipWriter()
                              .add("documents/stray.pdf", "x")
                              .add("documents/d/meta.json", "{}")
                              .add("passes/stray.pkpass", "x")
                              .add("passes/t/a.pkpass", "x")
                              .add("passes/t/b.txt", "x")
                              .add("reservations/a.JSON", "{}")
                              .write();
        QBuffer buffer;
        buffer.setData(data);
        File f(&buffer);
        QVERIFY(f.open(File::Read));
        QCOMPARE(f.documents(), QList<QString> { u"d"_s });
        // The id is the path without the leading passes/ and the ending. Listing does not require
        // the serial part to be proper Base64 of something.
        QCOMPARE(f.passes(), QList<QString> { u"t/a"_s });
        QVERIFY(f.reservations().isEmpty());
        // meta.json without a creative work: no data, and only the lookup's own silence
        QVERIFY(f.documentData(u"d"_s).isEmpty());
        QVERIFY(f.documentData(u"missing"_s).isEmpty());
        QVERIFY(TestSupport::MessageCollector::messages.isEmpty());
    }

    void testInvalidDocumentMetaData()
    {
        QBuffer buffer;
        File f(&buffer);
        QVERIFY(f.open(File::Write));
        // Both the id and the meta data are wrong here, and the message is about the meta data, so
        // that is what gets checked first.
        QVERIFY(!f.addDocument(QString(), trainReservation(u"A"_s), "x"_ba));
        QCOMPARE(TestSupport::MessageCollector::messages.size(), 1);
        QVERIFY(TestSupport::MessageCollector::messages[0].startsWith(u"Invalid document meta data"));
        // The rejected value is a reservation with a traveller's name in it; the message must not
        // repeat such personal data.
        QVERIFY(!TestSupport::MessageCollector::messages[0].contains(u"Ada"));
        // With valid meta data the call gets as far as the id check, which has its own message.
        QVERIFY(!f.addDocument(QString(), document(u"a.pdf"_s), "x"_ba));
        QCOMPARE(
            TestSupport::MessageCollector::messages.last(), u"Trying to add a document with an empty identifier!"_s);
        QVERIFY(f.close());
        QVERIFY(zipEntryNames(buffer.data()).isEmpty());
    }

    void testTruncated()
    {
        const auto data = writeSample();
        QVERIFY(!data.isEmpty());
        QBuffer full;
        full.setData(data);
        File whole(&full);
        QVERIFY(whole.open(File::Read));
        const auto all = readEverything(whole);
        // Two reservations, two passes, one document and two custom entries make 7. This fixed
        // number keeps the comparison below from passing just because the complete bundle reads as
        // empty.
        QCOMPARE(all, 7);

        // Keeps the number of cuts below 4000 for large samples. The lower bound of 1 matters for
        // samples under 2000 bytes, where the division gives 0 and the loop would not advance.
        const auto step = std::max<qsizetype>(1, data.size() / 2000);
        // Starts with no data at all and stops short of the complete archive, which was read
        // above.
        for (qsizetype n = 0; n < data.size(); n += step) {
            QBuffer buffer;
            buffer.setData(data.left(n));
            File f(&buffer);
            // A shortened archive may still open, but then it must not give more than the complete
            // one; if it does not open, there must be an error text.
            if (f.open(File::Read)) {
                QVERIFY(readEverything(f) <= all);
            } else {
                QVERIFY(!f.errorString().isEmpty());
            }
        }
    }

    void testOpenFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("mode");
        QTest::newRow("missing file") << u"missing.zip"_s << int(File::Read);
        // Opening for writing does not create missing folders; the call fails.
        QTest::newRow("missing folder") << u"no/such/folder/x.zip"_s << int(File::Write);
        QTest::newRow("not a ZIP") << u"text.zip"_s << int(File::Read);
        QTest::newRow("empty file") << u"empty.zip"_s << int(File::Read);
    }
    void testOpenFailures()
    {
        QFETCH(QString, path);
        QFETCH(int, mode);
        QTemporaryDir dir;
        QFile text(dir.filePath(u"text.zip"_s));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("just some text, no archive at all");
        text.close();
        // Both helper files are created for each row, so that the table needs nothing but a path
        // relative to the temporary folder.
        QFile empty(dir.filePath(u"empty.zip"_s));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();

        File f(dir.filePath(path));
        QVERIFY(!f.open(File::OpenMode(mode)));
        QVERIFY(!f.errorString().isEmpty());
        QCOMPARE(TestSupport::MessageCollector::messages.size(), 1);
        // a failed bundle reads as empty and takes nothing
        QVERIFY(f.reservations().isEmpty());
        QVERIFY(!f.addReservation(u"a"_s, trainReservation(u"A"_s)));
        // Closing clears the error text, so a bundle object does not carry an old failure along.
        f.close();
        QVERIFY(f.errorString().isEmpty());
    }

    void testFailedWriteIsReported()
    {
        FailingDevice device;
        File f(&device);
        // Opening and adding both succeed although the device takes no data; the loss is reported
        // by close(). A caller that ignores its result would take the bundle for saved.
        QVERIFY(f.open(File::Write));
        QVERIFY(f.addReservation(u"a"_s, trainReservation(u"A"_s)));
        QVERIFY(!f.close());
        QCOMPARE(TestSupport::MessageCollector::messages.size(), 1);
    }

    void testReadOnlyDeviceRefusesWriting()
    {
        QBuffer buffer;
        // The buffer is opened beforehand without write access. The bundle has to work with the
        // mode the device is in and fail at open(), not later when entries are added.
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        File f(&buffer);
        QVERIFY(!f.open(File::Write));
        QVERIFY(!f.errorString().isEmpty());
    }

    void testReplacingCompletesTheBundle_data()
    {
        QTest::addColumn<bool>("byMove");
        QTest::newRow("open again") << false;
        QTest::newRow("move assignment") << true;
    }
    void testReplacingCompletesTheBundle()
    {
        QFETCH(bool, byMove);
        QTemporaryDir dir;
        const auto first = dir.filePath(u"first.zip"_s);
        const auto second = dir.filePath(u"second.zip"_s);
        File f(first);
        QVERIFY(f.open(File::Write));
        QVERIFY(f.addReservation(u"a"_s, trainReservation(u"A"_s)));
        if (byMove) {
            // The assigned bundle is not opened. Replacing the one being written must complete
            // first.zip instead of dropping its entry.
            f = File(second);
        } else {
            // Setting the name affects the next open(), and it is that call which completes
            // first.zip before second.zip is begun.
            f.setFileName(second);
            QVERIFY(f.open(File::Write));
        }
        // Reads the first file while f is still alive, so it was completed by the replacement and
        // not by the destructor at the end of the test.
        File check(first);
        QVERIFY(check.open(File::Read));
        QCOMPARE(check.reservations(), QList<QString> { u"a"_s });
    }

    // A writer killed between naming its temporary file and the rename leaves the
    // file behind; the next open of that bundle clears it, and nothing else.
    void testStaleTemporaryFiles_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        for (const auto mode : { File::Read, File::Write }) {
            const auto row = [mode](const char *what, const QString &name, bool removed) {
                QTest::addRow("%s: %s", mode == File::Read ? "read" : "write", what) << int(mode) << name << removed;
            };
            // A match is a dot, the bundle's file name, .tmp- and exactly six letters or digits,
            // here aB3xYz. The rows below each break one part of this pattern.
            row("own temporary file", u".trips.zip.tmp-aB3xYz"_s, true);
            row("another bundle's temporary file", u".other.zip.tmp-aB3xYz"_s, false);
            row("one character more", u".trips.zip.tmp-aB3xYz0"_s, false);
            // Still six characters, but the underscore is not among the allowed ones.
            row("not a letter or digit", u".trips.zip.tmp-aB3x_z"_s, false);
            row("not hidden", u"trips.zip.tmp-aB3xYz"_s, false);
            row("backup beside the bundle", u"trips.zip.backup"_s, false);
        }
    }
    void testStaleTemporaryFiles()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const auto bundle = dir.filePath(u"trips.zip"_s);
        {
            // The bundle is not closed explicitly; leaving the scope completes it, and the copy
            // made below needs the finished file.
            File f(bundle);
            QVERIFY(f.open(File::Write));
            QVERIFY(f.addReservation(u"a"_s, trainReservation(u"A"_s)));
        }
        // The leftover is a valid copy of the bundle, so its name decides whether it is removed,
        // not damaged contents.
        QFile::copy(bundle, dir.filePath(name));
        QVERIFY(QFile::exists(dir.filePath(name)));

        {
            File f(bundle);
            QVERIFY(f.open(File::OpenMode(mode)));
            if (mode == File::Write) {
                QVERIFY(f.addReservation(u"b"_s, trainReservation(u"B"_s)));
                QVERIFY(f.close());
            }
        }
        QCOMPARE(QFile::exists(dir.filePath(name)), !removed);
        File check(bundle);
        QVERIFY(check.open(File::Read));
        // Writing replaces the bundle rather than adding to it: after a write there is b but no
        // longer a, while opening for reading leaves a in place.
        QCOMPARE(check.reservations(), QList<QString> { mode == File::Write ? u"b"_s : u"a"_s });
        // the write itself leaves nothing beside the bundle
        auto expected = QStringList { u"trips.zip"_s };
        if (!removed) {
            expected.push_back(name);
        }
        expected.sort();
        // The Hidden flag is needed to see leftovers whose names start with a dot. A temporary
        // file left by the write itself would appear as an extra entry.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    void testDeviceTakesPrecedence()
    {
        QBuffer buffer;
        buffer.setData(writeSample());
        File f(&buffer);
        // The path does not exist, so opening can succeed only if the device is used, even though
        // the name was set after it.
        f.setFileName(u"/nonexistent/bundle.zip"_s);
        QVERIFY(f.open(File::Read));
        QCOMPARE(f.reservations().size(), 2);
    }

    void testMovedFrom()
    {
        File a;
        File b(std::move(a));
        // A moved-from bundle may be assigned to and destroyed; its readers stay harmless.
        QVERIFY(!a.open(File::Read)); // NOLINT(bugprone-use-after-move)
        // The bundle moved in has neither device nor file name, so the readers must cope with a
        // target that was not opened.
        a = std::move(b);
        QVERIFY(a.reservations().isEmpty());
    }

    // The fuzzer's seeds are bundles of this writer; TAVIMO_WRITE_BUNDLE_CORPUS names the folder
    // to write them to (fuzz/corpus/bundlefile). Every run checks that the seeds still read.
    void testFuzzCorpus()
    {
        const QString target = qEnvironmentVariable("TAVIMO_WRITE_BUNDLE_CORPUS");
        if (!target.isEmpty()) {
            const auto save = [&](const QString &name, const QByteArray &data) {
                QFile out(target + u'/' + name);
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(data);
            };
            save(u"sample.zip"_s, writeSample());
            QBuffer buffer;
            File f(&buffer);
            QVERIFY(f.open(File::Write));
            f.addReservation(u"r"_s, flightReservation());
            // The buffer is saved after close(), when the archive has its directory and can be
            // read as a seed.
            QVERIFY(f.close());
            save(u"reservation.zip"_s, buffer.data());
            // This seed is made without the bundle writer, with handwritten JSON such as a
            // reservation wrapped in an array, which the reader accepts.
            save(u"foreign.zip"_s,
                ZipTest::ZipWriter()
                    .add("reservations/a.json", "[{\"@type\":\"TrainReservation\"}]")
                    .add("documents/d/meta.json", "{\"@type\":\"DigitalDocument\",\"name\":\"x\"}")
                    .add("documents/d/x", "x")
                    .add("custom/s/id", "y")
                    .write());
        }
        const QDir corpus(QStringLiteral(TAVIMO_TEST_DATA_DIR "/../../fuzz/corpus/bundlefile"));
        const auto seeds = corpus.entryList({ u"*.zip"_s }, QDir::Files);
        // The folder may be absent or empty, in which case there is nothing to check and the test
        // is skipped rather than failed.
        if (seeds.isEmpty()) {
            QSKIP("no seeds");
        }
        for (const auto &seed : seeds) {
            File f(corpus.filePath(seed));
            QVERIFY2(f.open(File::Read), qPrintable(seed));
            // Opening alone is not enough: a seed must give at least one entry with content, or it
            // would lead the fuzzer no further than the archive's directory.
            QVERIFY2(readEverything(f) > 0, qPrintable(seed));
        }
    }

    void testEmptyBundle()
    {
        QBuffer buffer;
        {
            // Opened for writing and left without an entry or a close() call; the destructor must
            // still produce an archive that opens for reading.
            File f(&buffer);
            QVERIFY(f.open(File::Write));
        }
        File f(&buffer);
        QVERIFY(f.open(File::Read));
        QVERIFY(f.reservations().isEmpty());
        QVERIFY(f.passes().isEmpty());
    }
};

QTEST_GUILESS_MAIN(FileTest)

#include "tst_file.moc"
