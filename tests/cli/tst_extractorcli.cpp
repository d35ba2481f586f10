#include "shared/bitwriter.h"
#include "shared/ticketdocuments.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Runs the installed program the way users and the separate-process mode do:
// document on standard input or as a file, JSON-LD on standard output.
class ExtractorCliTest : public QObject
{
    Q_OBJECT
private:
    static QString dataPath(const QString &name) { return QStringLiteral(TAVIMO_TEST_DATA_DIR "/data/") + name; }

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        if (!f.open(QFile::ReadOnly)) {
            qWarning() << "cannot open" << path;
            return {};
        }
        return f.readAll();
    }

    struct Run
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    static Run run(const QStringList &args, const QByteArray &input = {})
    {
        QProcess proc;
        proc.setProgram(QStringLiteral(TAVIMO_EXTRACTOR_PROGRAM));
        proc.setArguments(args);
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(u"TZ"_s, u"Europe/Berlin"_s);
        // Keep the user's own extractors out of the test.
        env.insert(u"XDG_DATA_HOME"_s, u"/nonexistent"_s);
        env.insert(u"XDG_DATA_DIRS"_s, u"/nonexistent"_s);
        proc.setProcessEnvironment(env);
        proc.start();
        if (!proc.waitForStarted(5000)) {
            return {};
        }
        proc.write(input);
        proc.closeWriteChannel();
        if (!proc.waitForFinished(60000)) {
            proc.kill();
            return {};
        }
        return { proc.exitCode(), proc.readAllStandardOutput(), proc.readAllStandardError() };
    }

    // A one-leg boarding pass FRA-LHR, LH 902 on day 123, issued on day 120 of a year ending in 4.
    static QByteArray boardingPass() { return TestSupport::oneLegBoardingPass().toUtf8(); }

    static ZXing::BitMatrix pdf417(const QByteArray &text)
    {
        return BarcodeImage::encode(ZXing::BarcodeFormat::PDF417, text, false, QSize(600, 200), 10);
    }

    static QByteArray barcodePng(ZXing::BarcodeFormat format, const QByteArray &payload, bool binary)
    {
        const auto size = format == ZXing::BarcodeFormat::PDF417 ? QSize(600, 200) : QSize(300, 300);
        return BarcodeImage::png(BarcodeImage::image(BarcodeImage::encode(format, payload, binary, size, 10)));
    }

    // ERA SSB version 3 reservation ticket from UIC station 8011160 to 8000261, 6 March 2026.
    static QByteArray ssbTicket()
    {
        TestSupport::BitWriter w;
        w.padToBytes(114);
        w.writeAt(0, 3, 4);
        w.writeAt(4, 1080, 14);
        w.writeAt(22, 1, 5);
        w.writeAt(42, 2, 6);
        const QByteArray reference = "ABC123DEF45678";
        for (int i = 0; i < reference.size(); ++i) {
            w.writeAt(48 + 6 * i, reference[i] - 32, 6);
        }
        w.writeAt(132, 6, 4);
        w.writeAt(136, 60, 9);
        w.writeAt(152, 8011160, 28);
        w.writeAt(180, 8000261, 28);
        w.writeAt(208, 5, 9);
        return w.data();
    }

    // An ELB ticket, one segment FRPNO-FRLYS on train 006641, day 123.
    static QByteArray elbTicket()
    {
        return "eHABQXRTZA12345678902"
               "11"
               "FUTUREUSE."
               "AD0102"
               "4120121130"
               "FRPNOFRLYS006641A1B2123011084"
               "2PT00SC";
    }

    // The same booking as the boarding pass, as an airline's confirmation e-mail gives it.
    static QByteArray flightJsonLd()
    {
        return R"({"@context":"http://schema.org","@type":"FlightReservation","reservationNumber":"ABC123",)"
               R"("underName":{"@type":"Person","name":"John Doe"},"reservationFor":{"@type":"Flight",)"
               R"("flightNumber":"902","airline":{"@type":"Airline","iataCode":"LH","name":"Lufthansa"},)"
               R"("departureAirport":{"@type":"Airport","iataCode":"FRA"},)"
               R"("arrivalAirport":{"@type":"Airport","iataCode":"LHR"},)"
               R"("departureTime":"2024-05-02T10:00:00+02:00","arrivalTime":"2024-05-02T10:45:00+01:00"}})";
    }

    static QByteArray email(const QByteArray &html, const QByteArray &attachment)
    {
        QByteArray mail = "From: airline@example.com\r\nTo: john@example.com\r\nSubject: Your flight\r\n"
                          "Date: Mon, 01 Apr 2024 12:00:00 +0200\r\nMIME-Version: 1.0\r\n"
                          "Content-Type: multipart/mixed; boundary=\"BOUNDARY\"\r\n\r\n"
                          "--BOUNDARY\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
            + html + "\r\n";
        if (!attachment.isEmpty()) {
            mail += "--BOUNDARY\r\nContent-Type: image/png\r\n"
                    "Content-Disposition: attachment; filename=\"boardingpass.png\"\r\n"
                    "Content-Transfer-Encoding: base64\r\n\r\n";
            const auto encoded = attachment.toBase64();
            for (qsizetype i = 0; i < encoded.size(); i += 76) {
                mail += encoded.mid(i, 76) + "\r\n";
            }
        }
        return mail + "--BOUNDARY--\r\n";
    }

    static QByteArray htmlWithJsonLd(const QByteArray &body = "Your flight to London")
    {
        return "<html><head><script type=\"application/ld+json\">" + flightJsonLd() + "</script></head><body>" + body
            + "</body></html>";
    }

    // The value at a dotted @p path of @p object, as text.
    static QString valueAt(const QJsonObject &object, const QString &path)
    {
        QJsonValue value = object;
        for (const auto &key : path.split(u'.')) {
            value = value.toObject().value(key);
        }
        // A date-time in a named zone is an object; its text is what the other forms compare with.
        if (value.isObject()) {
            value = value.toObject().value(u"@value"_s);
        }
        return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
    }

private Q_SLOTS:
    void extract_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");

        QTest::newRow("the bundled sample: HTML e-mail with JSON-LD")
            << u"../../../samples/flight-confirmation.html"_s << QStringList() << u"flight-jsonld.json"_s;
        QTest::newRow("HTML e-mail with microdata")
            << u"hotel-microdata.html"_s << QStringList() << u"hotel-microdata.json"_s;
        QTest::newRow("JSON-LD file") << u"event.jsonld"_s << QStringList() << u"event.json"_s;
        QTest::newRow("incomplete element dropped")
            << u"mixed-completeness.jsonld"_s << QStringList() << u"mixed-completeness.json"_s;
        QTest::newRow("incomplete element kept without validation")
            << u"mixed-completeness.jsonld"_s << QStringList { u"--no-validation"_s }
            << u"mixed-completeness-unvalidated.json"_s;
        QTest::newRow("one booking given twice becomes one with the facts of both")
            << u"flight-twice.html"_s << QStringList() << u"flight-twice.json"_s;
        QTest::newRow("four legs given out of order come out in time order")
            << u"four-legs.jsonld"_s << QStringList() << u"four-legs.json"_s;
        QTest::newRow("booking after its cancellation stays cancelled")
            << u"cancellation.jsonld"_s << QStringList() << u"cancellation.json"_s;
        QTest::newRow("airports known by name get codes, coordinates and zones")
            << u"airport-names.jsonld"_s << QStringList() << u"airport-names.json"_s;
        QTest::newRow("plain text through a search-path extractor")
            << u"train-confirmation.txt"_s
            << QStringList { u"--additional-search-path"_s, dataPath(u"extractors"_s), u"--context-date"_s,
                   u"2027-01-10T12:00:00+01:00"_s }
            << u"train-confirmation.json"_s;
    }

    void extract()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);

        // As a file argument and on standard input: the same result.
        const auto fromFile = run(args + QStringList { dataPath(input) });
        const auto fromStdin = run(args, readFile(dataPath(input)));
        QCOMPARE(fromFile.exitCode, 0);
        QCOMPARE(fromStdin.exitCode, 0);

        const auto want = QJsonDocument::fromJson(readFile(dataPath(expected))).array();
        QVERIFY(!want.isEmpty());
        const auto got = QJsonDocument::fromJson(fromFile.out).array();
        if (got != want) {
            qWarning().noquote() << fromFile.out << fromFile.err;
        }
        QCOMPARE(got, want);
        QCOMPARE(QJsonDocument::fromJson(fromStdin.out).array(), want);
    }

    // Ticket barcodes in the documents that carry them; "path=value" pairs the single result must hold.
    void ticketBarcodes_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");

        const QStringList context { u"--context-date"_s, u"2024-04-01T12:00:00+02:00"_s };
        const QStringList flight { u"@type=FlightReservation"_s, u"reservationNumber=ABC123"_s,
            u"reservationFor.departureAirport.iataCode=FRA"_s, u"reservationFor.arrivalAirport.iataCode=LHR"_s,
            u"reservationFor.airline.iataCode=LH"_s, u"reservationFor.flightNumber=902"_s,
            u"reservationFor.departureDay=2024-05-02"_s, u"airplaneSeat=12A"_s };
        QTest::newRow("PDF417 boarding pass in a PNG")
            << barcodePng(ZXing::BarcodeFormat::PDF417, boardingPass(), false) << context << flight;
        QTest::newRow("boarding pass on a PDF page")
            << TestSupport::pdfWithBarcode(pdf417(boardingPass()), "Boarding pass") << context << flight;

        const auto merged = flight
            + QStringList { u"reservationFor.airline.name=Lufthansa"_s,
                  u"reservationFor.departureTime=2024-05-02T10:00:00+02:00"_s };
        const auto png = barcodePng(ZXing::BarcodeFormat::PDF417, boardingPass(), false);
        QTest::newRow("e-mail with JSON-LD and the boarding pass attached becomes one reservation")
            << email(htmlWithJsonLd(), png) << QStringList() << merged;
        const QByteArray embedded = "<img src=\"data:image/png;base64," + png.toBase64() + "\">";
        QTest::newRow("e-mail with JSON-LD and the boarding pass embedded becomes one reservation")
            << email(htmlWithJsonLd(embedded), {}) << QStringList() << merged;

        QTest::newRow("ERA SSB barcode in a PNG")
            << barcodePng(ZXing::BarcodeFormat::Aztec, ssbTicket(), true)
            << QStringList { u"--context-date"_s, u"2026-01-10T12:00:00+01:00"_s }
            << QStringList { u"@type=TrainReservation"_s, u"reservationNumber=ABC123DEF45678"_s,
                   u"reservationFor.departureStation.identifier=uic:8011160"_s,
                   u"reservationFor.arrivalStation.identifier=uic:8000261"_s,
                   u"reservationFor.departureDay=2026-03-06"_s, u"reservationFor.provider.identifier=uic:1080"_s,
                   u"reservedTicket.ticketToken=aztecbin:"_s + QString::fromLatin1(ssbTicket().toBase64()) };
    }
    void ticketBarcodes()
    {
        QFETCH(QByteArray, input);
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);

        const auto r = run(args, input);
        QCOMPARE(r.exitCode, 0);
        const auto result = QJsonDocument::fromJson(r.out).array();
        if (result.size() != 1) {
            qWarning().noquote() << r.out << r.err;
        }
        QCOMPARE(result.size(), 1);
        for (const auto &pair : expected) {
            const auto at = pair.indexOf(u'=');
            if (valueAt(result[0].toObject(), pair.left(at)) != pair.mid(at + 1)) {
                qWarning().noquote() << r.out;
            }
            QCOMPARE(valueAt(result[0].toObject(), pair.left(at)), pair.mid(at + 1));
        }
    }

    // An ELB ticket gives no travel data of its own; an extractor reads the decoded ticket by its properties.
    void elbBarcodeThroughAnExtractor()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile description(dir.filePath(u"elb.json"_s));
        QVERIFY(description.open(QFile::WriteOnly));
        description.write(R"({"mimeType": "internal/era-elb",
            "filter": [ { "mimeType": "internal/era-elb", "field": "pnr", "match": "^[A-Z]{6}$", "scope": "Current" } ],
            "script": "elb.js", "function": "parse"})");
        description.close();
        QFile script(dir.filePath(u"elb.js"_s));
        QVERIFY(script.open(QFile::WriteOnly));
        script.write(R"(function parse(elb, node) {
            var res = JsonLd.newTrainReservation();
            res.reservationNumber = elb.pnr;
            res.reservationFor.trainNumber = elb.segment1.trainNumber;
            res.reservationFor.departureStation.name = elb.segment1.departureStation;
            res.reservationFor.arrivalStation.name = elb.segment1.arrivalStation;
            res.reservationFor.departureDay = elb.segment1.departureDate(node.contextDateTime);
            return res;
        })");
        script.close();

        const auto png = barcodePng(ZXing::BarcodeFormat::Aztec, elbTicket(), false);
        const auto without = run({ u"--context-date"_s, u"2024-04-01T12:00:00+02:00"_s }, png);
        QCOMPARE(without.exitCode, 0);
        QCOMPARE(QJsonDocument::fromJson(without.out).array(), QJsonArray());

        const auto r = run(
            { u"--additional-search-path"_s, dir.path(), u"--context-date"_s, u"2024-04-01T12:00:00+02:00"_s }, png);
        QCOMPARE(r.exitCode, 0);
        const auto result = QJsonDocument::fromJson(r.out).array();
        if (result.size() != 1) {
            qWarning().noquote() << r.out << r.err;
        }
        QCOMPARE(result.size(), 1);
        const auto res = result[0].toObject();
        QCOMPARE(valueAt(res, u"reservationNumber"_s), u"QXRTZA"_s);
        QCOMPARE(valueAt(res, u"reservationFor.trainNumber"_s), u"006641"_s);
        QCOMPARE(valueAt(res, u"reservationFor.departureStation.name"_s), u"FRPNO"_s);
        QCOMPARE(valueAt(res, u"reservationFor.departureDay"_s), u"2024-05-02"_s);
    }

    void badInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");

        QTest::newRow("empty input") << QStringList() << QByteArray() << 0;
        QTest::newRow("binary garbage") << QStringList() << QByteArray("\x00\xff\x13\x37garbage\x00\x01", 14) << 0;
        QTest::newRow("broken JSON") << QStringList() << QByteArray("[{\"@type\": \"FlightReservation\",") << 0;
        QTest::newRow("missing file") << QStringList { u"/nonexistent/file.pdf"_s } << QByteArray() << 1;
        QTest::newRow("invalid context date")
            << QStringList { u"--context-date"_s, u"yesterday"_s } << QByteArray("x") << 1;
        QTest::newRow("input over the limit") << QStringList() << QByteArray(10'000'001, ' ') << 1;
    }

    void badInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        const auto r = run(args, input);
        QCOMPARE(r.exitCode, exitCode);
        // Always a JSON array on standard output, and a message on standard error.
        QJsonParseError error;
        const auto doc = QJsonDocument::fromJson(r.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(doc.isArray());
        QVERIFY(doc.array().isEmpty());
        QVERIFY(!r.err.isEmpty());
    }

    void capabilities()
    {
        const auto r = run({ u"--capabilities"_s });
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("HTML support"));
        QVERIFY(r.out.endsWith("\n"));
        QVERIFY(!r.out.endsWith("\n\n"));
    }

    void inputLimit()
    {
        const auto atLimit = run({ u"-"_s }, QByteArray(10'000'000, ' '));
        QCOMPARE(atLimit.exitCode, 0);
        const auto overLimit = run({}, QByteArray(10'000'001, ' '));
        QCOMPARE(overLimit.exitCode, 1);
        QVERIFY(overLimit.err.contains("input larger than 10,000,000 bytes"));
    }

    // The extractor example of the README is this test's fixture, word for word.
    void readmeExample_data()
    {
        QTest::addColumn<QByteArray>("heading");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("description") << "The description `examplerail.json`:"_ba << u"extractors/examplerail.json"_s;
        QTest::newRow("script") << "The script `examplerail.js`:"_ba << u"extractors/examplerail.js"_s;
        QTest::newRow("document") << "turns this confirmation into a `TrainReservation`:"_ba
                                  << u"train-confirmation.txt"_s;
    }

    void readmeExample()
    {
        QFETCH(QByteArray, heading);
        QFETCH(QString, fixture);
        const auto readme = readFile(QStringLiteral(TAVIMO_TEST_DATA_DIR "/../../README.md"));
        const auto at = readme.indexOf(heading);
        QVERIFY(at >= 0);
        const auto open = readme.indexOf("```", at);
        const auto begin = readme.indexOf('\n', open) + 1;
        const auto end = readme.indexOf("```", begin);
        QVERIFY(open > 0 && begin > 0 && end > begin);
        QCOMPARE(readme.mid(begin, end - begin), readFile(dataPath(fixture)));
    }
};

QTEST_GUILESS_MAIN(ExtractorCliTest)
#include "tst_extractorcli.moc"
