/*
 * Starts the extractor program as a child process and checks its exit code, its JSON on standard
 * output and its messages on standard error. Static helpers build the inputs in memory: boarding
 * passes and rail tickets, barcode images placed in synthetic photos and screenshots, JSON-LD, and
 * e-mails. Each data-driven slot takes its rows from the slot of the same name ending in _data,
 * passes them through run(), and compares parsed JSON, often by dotted path through valueAt(). The
 * last slots apply the same approach to the wrapper script and to the examples printed in the
 * README.
 */
#include "shared/bitwriter.h"
#include "shared/ticketdocuments.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace Qt::Literals::StringLiterals;

// Runs the installed program the way users and the separate-process mode do:
// document on standard input or as a file, JSON-LD on standard output.
class ExtractorCliTest : public QObject
{
    Q_OBJECT
private:
    // The macro must be a string literal, as it is joined with "/data/" at compile time. Names may
    // climb out of the folder with "..", as the rows for the bundled sample and the README's
    // application do.
    static QString dataPath(const QString &name) { return QStringLiteral(TAVIMO_TEST_DATA_DIR "/data/") + name; }

    // A file that cannot be opened gives a warning and empty bytes, not a test failure, so a
    // caller has to make sure that empty content cannot pass for a match.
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
        // Stays -1 when the program does not start or runs into the time limit, so a comparison
        // with 0 or 1 fails in both cases.
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };

    // The defaults run the extractor itself with an empty pipe on standard input. Only
    // extractScript() replaces the program and fills the last three fields.
    struct Invocation
    {
        QString program = QStringLiteral(TAVIMO_EXTRACTOR_PROGRAM);
        QStringList args;
        QByteArray input; // written to a pipe unless inputFile is given
        QString inputFile;
        QString pathPrefix; // folders searched for commands first
        QString buildDir;
    };

    // Everything set on the process before start() shapes the child: environment and input
    // redirection have no effect on one that is already running. A failed start and a timeout both
    // return a default Run.
    static Run run(const Invocation &call)
    {
        QProcess proc;
        proc.setProgram(call.program);
        proc.setArguments(call.args);
        auto env = QProcessEnvironment::systemEnvironment();
        // Pins the child's local time zone, so that results do not depend on the setting of the
        // machine running the test.
        env.insert(u"TZ"_s, u"Europe/Berlin"_s);
        // Keep the user's own extractors out of the test.
        env.insert(u"XDG_DATA_HOME"_s, u"/nonexistent"_s);
        env.insert(u"XDG_DATA_DIRS"_s, u"/nonexistent"_s);
        // Standard error holds the program's own messages only.
        env.remove(u"QT_LOGGING_RULES"_s);
        if (!call.pathPrefix.isEmpty()) {
            // The prefix goes in front of the inherited PATH: stubs hide the real commands of the
            // same name, while the shell's other tools are still found.
            env.insert(u"PATH"_s, call.pathPrefix + u':' + env.value(u"PATH"_s));
        }
        if (!call.buildDir.isEmpty()) {
            env.insert(u"TAVIMO_BUILD_DIR"_s, call.buildDir);
        }
        proc.setProcessEnvironment(env);
        if (!call.inputFile.isEmpty()) {
            // With a redirected file there is no pipe to write to, which is why the write below is
            // skipped in that case.
            proc.setStandardInputFile(call.inputFile);
        }
        proc.start();
        if (!proc.waitForStarted(5000)) {
            return {};
        }
        if (call.inputFile.isEmpty()) {
            proc.write(call.input);
            // Marks the end of the input. Without it a child that reads up to end of file would
            // wait until the time limit below.
            proc.closeWriteChannel();
        }
        if (!proc.waitForFinished(60000)) {
            proc.kill();
            return {};
        }
        return { proc.exitCode(), proc.readAllStandardOutput(), proc.readAllStandardError() };
    }

    // Shorthand for the extractor itself. Without @p input the child gets a pipe that is closed at
    // once, not the terminal or input of the test run.
    static Run run(const QStringList &args, const QByteArray &input = {})
    {
        Invocation call;
        call.args = args;
        call.input = input;
        return run(call);
    }

    // A one-leg boarding pass FRA-LHR, LH 902 on day 123, issued on day 120 of a year ending in 4.
    static QByteArray boardingPass() { return TestSupport::oneLegBoardingPass().toUtf8(); }

    // The same format, size and margin argument as code() uses for PDF417, but kept as a bit
    // matrix, which is what pdfWithBarcode() takes.
    static ZXing::BitMatrix pdf417(const QByteArray &text)
    {
        return BarcodeImage::encode(ZXing::BarcodeFormat::PDF417, text, false, QSize(600, 200), 10);
    }

    // The plain case: the barcode fills the image, with none of the surroundings that picture()
    // adds. @p binary is true for ssbTicket(), whose bytes are not text.
    static QByteArray barcodePng(ZXing::BarcodeFormat format, const QByteArray &payload, bool binary)
    {
        return BarcodeImage::png(code(format, payload, binary));
    }

    enum class Scene
    {
        Photo, // uneven light, sensor noise and print around the code, saved as JPEG
        Screenshot, // flat panels of an app or a desktop, saved as PNG
    };

    /** A picture of size @p size holding @p code at @p where: the share of the free room
     *  around the code, from the top left. */
    static QByteArray picture(Scene scene, QSize size, const QImage &code, QPointF where)
    {
        QImage image(size, QImage::Format_Grayscale8);
        // The seed comes from the size, so a row meets the same noise and bars from run to run and
        // a failure can be repeated. A 640 by 480 picture is seeded with 640 * 7919 + 480 =
        // 5068640.
        QRandomGenerator random(quint32(size.width() * 7919 + size.height()));
        for (int y = 0; y < size.height(); ++y) {
            auto line = image.scanLine(y);
            for (int x = 0; x < size.width(); ++x) {
                if (scene == Scene::Photo) {
                    // Brightness grows to the right and downwards. The largest sum is 180 + 39 +
                    // 19 + 7 = 245, so it fits a byte without wrapping around to black.
                    line[x] = uchar(180 + 40 * x / size.width() + 20 * y / size.height() + random.bounded(8));
                } else {
                    // A dark bar of 60 rows across the top, then a slightly darker side panel over
                    // the left fifth: columns 0 to 215 of a picture 1080 wide.
                    line[x] = y < 60 ? 50 : x < size.width() / 5 ? 225 : 245;
                }
            }
        }
        // Lines of text: dark bars of words, where the code does not cover them.
        for (int i = 0; i < 80; ++i) {
            // A bar may start below the picture or run past its right edge; the loop conditions
            // clip it. Bars are drawn before the code, which then overwrites its whole rectangle,
            // so none of them crosses it.
            const QRect bar(random.bounded(size.width()), 80 + random.bounded(size.height()), 20 + random.bounded(200),
                6 + random.bounded(10));
            for (int y = bar.top(); y <= bar.bottom() && y < size.height(); ++y) {
                for (int x = bar.left(); x <= bar.right() && x < size.width(); ++x) {
                    image.scanLine(y)[x] = 60;
                }
            }
        }
        constexpr int margin = 30;
        // Only the room left beside the code and two margins is shared out. For a picture 1400
        // wide, a code 600 wide and a share of 0.9 the left edge is 30 + 0.9 * 740 = 696. The
        // picture must be at least 60 pixels larger than the code in both directions, since the
        // offset is not clamped.
        const QPoint at(margin + qRound(where.x() * (size.width() - code.width() - 2 * margin)),
            margin + qRound(where.y() * (size.height() - code.height() - 2 * margin)));
        // Converting to one byte per pixel makes the width also the number of bytes to copy. The
        // copy goes row by row because scan lines are padded and the two images have different
        // strides.
        const auto grey = code.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < grey.height(); ++y) {
            std::memcpy(image.scanLine(at.y() + y) + at.x(), grey.constScanLine(y), size_t(grey.width()));
        }

        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        // JPEG adds its compression losses to the edges of the code, while PNG keeps the pixels
        // exact, so the two scenes test the reader differently.
        image.save(&buffer, scene == Scene::Photo ? "JPEG" : "PNG", 90);
        return data;
    }

    // PDF417 is a wide symbol and gets a 3:1 area; the other formats used here are square.
    static QImage code(ZXing::BarcodeFormat format, const QByteArray &payload, bool binary)
    {
        const auto size = format == ZXing::BarcodeFormat::PDF417 ? QSize(600, 200) : QSize(300, 300);
        return BarcodeImage::image(BarcodeImage::encode(format, payload, binary, size, 10));
    }

    // ERA SSB version 3 reservation ticket from UIC station 8011160 to 8000261, 6 March 2026.
    static QByteArray ssbTicket()
    {
        TestSupport::BitWriter w;
        // Fields are written at absolute bit positions, so a value can be changed without moving
        // the ones after it. The tests compare the whole buffer with the ticket token, so its
        // length matters too.
        w.padToBytes(114);
        w.writeAt(0, 3, 4);
        w.writeAt(4, 1080, 14);
        w.writeAt(22, 1, 5);
        w.writeAt(42, 2, 6);
        const QByteArray reference = "ABC123DEF45678";
        for (int i = 0; i < reference.size(); ++i) {
            // Six bits per character, counted from the space: 'A' is 65 - 32 = 33 and '1' is 49 -
            // 32 = 17. Only codes 32 to 95 fit, so the reference cannot hold lower-case letters.
            // Its 14 characters take 84 bits, from bit 48 up to the next field at 132.
            w.writeAt(48 + 6 * i, reference[i] - 32, 6);
        }
        w.writeAt(132, 6, 4);
        w.writeAt(136, 60, 9);
        // The two station numbers, like the 1080 above, come back as "uic:" identifiers in the
        // railway expectations of ticketBarcodes_data(), so they have to be changed together.
        w.writeAt(152, 8011160, 28);
        w.writeAt(180, 8000261, 28);
        w.writeAt(208, 5, 9);
        return w.data();
    }

    // An ELB ticket, one segment FRPNO-FRLYS on train 006641, day 123.
    static QByteArray elbTicket()
    {
        // The pieces are joined without separators, so a replacement value should keep its length.
        // elbBarcodeThroughAnExtractor() expects QXRTZA, FRPNO and 006641 from this text.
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
        // Booking number, flight and day match the boarding pass (2 May is day 123 of the leap
        // year 2024), which lets the two be merged. The airline's name and the departure time are
        // given only here, and the seat only on the pass, so a merged result shows that both were
        // used.
        return R"({"@context":"http://schema.org","@type":"FlightReservation","reservationNumber":"ABC123",)"
               R"("underName":{"@type":"Person","name":"John Doe"},"reservationFor":{"@type":"Flight",)"
               R"("flightNumber":"902","airline":{"@type":"Airline","iataCode":"LH","name":"Lufthansa"},)"
               R"("departureAirport":{"@type":"Airport","iataCode":"FRA"},)"
               R"("arrivalAirport":{"@type":"Airport","iataCode":"LHR"},)"
               R"("departureTime":"2024-05-02T10:00:00+02:00","arrivalTime":"2024-05-02T10:45:00+01:00"}})";
    }

    // Without an attachment the message is still multipart, with the HTML as its only part. The
    // Date header names the same day, 1 April 2024, that other rows pass as the context date.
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
            // MIME limits base64 lines to 76 characters: 200 characters become lines of 76, 76 and
            // 48.
            for (qsizetype i = 0; i < encoded.size(); i += 76) {
                mail += encoded.mid(i, 76) + "\r\n";
            }
        }
        return mail + "--BOUNDARY--\r\n";
    }

    // @p body is inserted as markup, not escaped, so that a row can embed an image tag in it.
    static QByteArray htmlWithJsonLd(const QByteArray &body = "Your flight to London")
    {
        return "<html><head><script type=\"application/ld+json\">" + flightJsonLd() + "</script></head><body>" + body
            + "</body></html>";
    }

    // The value at a dotted @p path of @p object, as text.
    static QString valueAt(const QJsonObject &object, const QString &path)
    {
        // A missing key, or a step into something that is not an object, gives an undefined value
        // and in the end an empty string, so a wrong path shows up as a mismatch and not as a
        // crash. Array elements cannot be reached.
        QJsonValue value = object;
        for (const auto &key : path.split(u'.')) {
            value = value.toObject().value(key);
        }
        // A date-time in a named zone is an object; its text is what the other forms compare with.
        if (value.isObject()) {
            value = value.toObject().value(u"@value"_s);
        }
        // Numbers are turned into text so that expectations can be plain strings. Booleans and
        // arrays come out empty.
        return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
    }

private Q_SLOTS:
    // Input and expected output are file names below the data folder. Several rows share an input
    // and differ only in the arguments, as the two on mixed-completeness.jsonld do to show the
    // effect of --no-validation.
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
        // The extractor comes from the test's own data folder, not from the program, and the fixed
        // context date keeps the result the same whenever the test is run.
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
        // The file's bytes go through the pipe here and no name is given, so the program has to
        // recognise the format from the content alone.
        const auto fromStdin = run(args, readFile(dataPath(input)));
        QCOMPARE(fromFile.exitCode, 0);
        QCOMPARE(fromStdin.exitCode, 0);

        const auto want = QJsonDocument::fromJson(readFile(dataPath(expected))).array();
        // A missing or broken expectation file parses to an empty array, which would equal the
        // output of a program that found nothing.
        QVERIFY(!want.isEmpty());
        // Comparing parsed JSON ignores white space and the order of keys, but not the order of
        // the elements, on which the row with the four legs depends.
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

        // Supplies the year that a day number lacks: in 2024 the first four months have 121 days,
        // so day 123 is 2 May.
        const QStringList context { u"--context-date"_s, u"2024-04-01T12:00:00+02:00"_s };
        const QStringList flight { u"@type=FlightReservation"_s, u"reservationNumber=ABC123"_s,
            u"reservationFor.departureAirport.iataCode=FRA"_s, u"reservationFor.arrivalAirport.iataCode=LHR"_s,
            u"reservationFor.airline.iataCode=LH"_s, u"reservationFor.flightNumber=902"_s,
            u"reservationFor.departureDay=2024-05-02"_s, u"airplaneSeat=12A"_s };
        QTest::newRow("PDF417 boarding pass in a PNG")
            << barcodePng(ZXing::BarcodeFormat::PDF417, boardingPass(), false) << context << flight;
        QTest::newRow("boarding pass on a PDF page")
            << TestSupport::pdfWithBarcode(pdf417(boardingPass()), "Boarding pass") << context << flight;

        // Adds two facts that only the JSON-LD states to those of the pass. Together with the
        // check for a single result this tells a merge from one source simply winning.
        const auto merged = flight
            + QStringList { u"reservationFor.airline.name=Lufthansa"_s,
                  u"reservationFor.departureTime=2024-05-02T10:00:00+02:00"_s };
        const auto png = barcodePng(ZXing::BarcodeFormat::PDF417, boardingPass(), false);
        QTest::newRow("e-mail with JSON-LD and the boarding pass attached becomes one reservation")
            << email(htmlWithJsonLd(), png) << QStringList() << merged;
        // The image travels inside the HTML as a data URI, so the mail needs no attachment part.
        const QByteArray embedded = "<img src=\"data:image/png;base64," + png.toBase64() + "\">";
        QTest::newRow("e-mail with JSON-LD and the boarding pass embedded becomes one reservation")
            << email(htmlWithJsonLd(embedded), {}) << QStringList() << merged;

        const QStringList railContext { u"--context-date"_s, u"2026-01-10T12:00:00+01:00"_s };
        // The token is "aztecbin:" plus the base64 of the raw ticket, which checks that the binary
        // payload, zero bytes included, comes through the barcode unchanged.
        const QStringList railway { u"@type=TrainReservation"_s, u"reservationNumber=ABC123DEF45678"_s,
            u"reservationFor.departureStation.identifier=uic:8011160"_s,
            u"reservationFor.arrivalStation.identifier=uic:8000261"_s, u"reservationFor.departureDay=2026-03-06"_s,
            u"reservationFor.provider.identifier=uic:1080"_s,
            u"reservedTicket.ticketToken=aztecbin:"_s + QString::fromLatin1(ssbTicket().toBase64()) };
        QTest::newRow("ERA SSB barcode in a PNG")
            << barcodePng(ZXing::BarcodeFormat::Aztec, ssbTicket(), true) << railContext << railway;

        // Photos and screenshots of tickets: the code anywhere, the picture of any shape.
        using enum ZXing::BarcodeFormat;
        // The codes are encoded once and reused in the rows below, which vary only the picture
        // around them.
        const auto pdf417Pass = code(PDF417, boardingPass(), false);
        const auto aztecPass = code(Aztec, boardingPass(), false);
        const auto qrPass = code(QRCode, boardingPass(), false);
        const auto railTicket = code(Aztec, ssbTicket(), true);
        // The values have to be streamed in the order of the columns declared above: input,
        // arguments, expected pairs.
        const auto row = [](const char *name, const QByteArray &picture, const QStringList &args,
                             const QStringList &expected) { QTest::newRow(name) << picture << args << expected; };
        row("boarding-pass PDF417 in a photo, lower right",
            picture(Scene::Photo, QSize(1400, 900), pdf417Pass, { 0.9, 0.85 }), context, flight);
        row("boarding-pass PDF417 in a photo, upper left",
            picture(Scene::Photo, QSize(1400, 900), pdf417Pass, { 0.1, 0.1 }), context, flight);
        // A quarter turn swaps the code's width and height, so its long side runs down the
        // portrait picture.
        row("boarding-pass PDF417 turned a quarter in a portrait photo",
            picture(Scene::Photo, QSize(900, 1400), pdf417Pass.transformed(QTransform().rotate(90)), { 0.5, 0.7 }),
            context, flight);
        row("boarding-pass PDF417 at the foot of a phone screenshot",
            picture(Scene::Screenshot, QSize(1080, 2340), pdf417Pass, { 0.5, 0.9 }), context, flight);
        row("boarding-pass Aztec code in a phone screenshot",
            picture(Scene::Screenshot, QSize(1080, 2340), aztecPass, { 0.5, 0.6 }), context, flight);
        row("boarding-pass QR code in a phone screenshot",
            picture(Scene::Screenshot, QSize(1170, 2532), qrPass, { 0.5, 0.3 }), context, flight);
        row("boarding-pass QR code on a wide image",
            picture(Scene::Screenshot, QSize(1600, 500), qrPass, { 0.85, 0.5 }), context, flight);
        row("boarding-pass QR code in the middle of a square photo",
            picture(Scene::Photo, QSize(1000, 1000), qrPass, { 0.5, 0.5 }), context, flight);
        // Shares of 1 put the code against the margin, 30 pixels from the right and bottom edges.
        row("railway Aztec code in the corner of a desktop screenshot",
            picture(Scene::Screenshot, QSize(1920, 1080), railTicket, { 1, 1 }), railContext, railway);
        // Shares of 0 put the top left corner at (30, 30), so the code begins within the dark bar
        // of 60 rows and has dark and light surroundings at once.
        row("railway Aztec code in the corner of a laptop screenshot",
            picture(Scene::Screenshot, QSize(1366, 768), railTicket, { 0, 0 }), railContext, railway);
        row("railway Aztec code in a photo, away from the centre",
            picture(Scene::Photo, QSize(1200, 1200), railTicket, { 0.2, 0.7 }), railContext, railway);
        row("railway Aztec code on a wide banner",
            picture(Scene::Screenshot, QSize(1800, 450), railTicket, { 0.05, 0.5 }), railContext, railway);
        row("railway Aztec code in the middle of a small photo",
            picture(Scene::Photo, QSize(640, 480), railTicket, { 0.5, 0.5 }), railContext, railway);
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
        // Exactly one result is required: a second one would mean that the mail and its barcode
        // were not merged, and with none the access to result[0] below would be out of range.
        QCOMPARE(result.size(), 1);
        for (const auto &pair : expected) {
            // Splits at the first '=' only, so a value may itself contain that character. The key
            // "@type" is looked up like the others.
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
        // The extractor is written to a temporary folder, which is removed when the slot returns,
        // so the folder has to outlive the second run.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile description(dir.filePath(u"elb.json"_s));
        QVERIFY(description.open(QFile::WriteOnly));
        // The filter lets the script run only if the decoded pnr is six capital letters: QXRTZA
        // passes, a value such as ABC123 would not. The script's file name and function have to
        // match what is written below.
        description.write(R"({"mimeType": "internal/era-elb",
            "filter": [ { "mimeType": "internal/era-elb", "field": "pnr", "match": "^[A-Z]{6}$", "scope": "Current" } ],
            "script": "elb.js", "function": "parse"})");
        // Closing flushes the text to disk; the child process would otherwise find an empty or
        // partial file.
        description.close();
        QFile script(dir.filePath(u"elb.js"_s));
        QVERIFY(script.open(QFile::WriteOnly));
        // The ticket gives only a day number, so the script passes the node's context time to
        // departureDate(): day 123 with a context in April 2024 gives 2 May.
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
        // The run without the folder comes first as a control: an empty array with exit code 0
        // shows that the reservation found afterwards is the script's doing.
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
        // The leading zeros show that the train number stayed text; as a JSON number it would read
        // 6641 here.
        QCOMPARE(valueAt(res, u"reservationFor.trainNumber"_s), u"006641"_s);
        QCOMPARE(valueAt(res, u"reservationFor.departureStation.name"_s), u"FRPNO"_s);
        QCOMPARE(valueAt(res, u"reservationFor.departureDay"_s), u"2024-05-02"_s);
    }

    // Rows with exit code 0 are documents that were read but gave nothing, or brought just a
    // warning. Exit code 1 stands for a run that could not be done as asked: a bad argument, an
    // unreadable file or too much input.
    void badInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("message");

        // A booking with nothing but its number can be recognised but does not pass validation,
        // which separates "found, none kept" from "no travel data found". The second text has two
        // such elements to check the plural of the message.
        const QByteArray incomplete = R"([{"@context":"http://schema.org","@type":"FlightReservation","reservationNumber":"X"}])";
        const QByteArray twoIncomplete = R"([{"@context":"http://schema.org","@type":"FlightReservation","reservationNumber":"X"},)"
                                         R"({"@context":"http://schema.org","@type":"TrainReservation","reservationNumber":"Y"}])";
        QTest::newRow("empty input") << QStringList() << QByteArray() << 0 << "no travel data found"_ba;
        // The explicit length is needed because the data starts with a NUL; as a plain C string it
        // would be empty and repeat the row above.
        QTest::newRow("binary garbage") << QStringList() << QByteArray("\x00\xff\x13\x37garbage\x00\x01", 14) << 0
                                        << "no travel data found"_ba;
        QTest::newRow("broken JSON") << QStringList() << QByteArray("[{\"@type\": \"FlightReservation\",") << 0
                                     << "no travel data found"_ba;
        QTest::newRow("found, but rejected by validation")
            << QStringList() << incomplete << 0
            << "1 element found, none kept by validation (--no-validation prints them)"_ba;
        QTest::newRow("two found, both rejected by validation")
            << QStringList() << twoIncomplete << 0
            << "2 elements found, none kept by validation (--no-validation prints them)"_ba;
        QTest::newRow("missing file") << QStringList { u"/nonexistent/file.pdf"_s } << QByteArray() << 1
                                      << "cannot open /nonexistent/file.pdf"_ba;
        // An empty argument is an error of its own: the program must not fall back to the "x"
        // waiting on standard input.
        QTest::newRow("empty file name") << QStringList { QString() } << QByteArray("x") << 1 << "empty file name"_ba;
        QTest::newRow("invalid context date")
            << QStringList { u"--context-date"_s, u"yesterday"_s } << QByteArray("x") << 1
            << "invalid context date yesterday"_ba;
        QTest::newRow("unknown extractor") << QStringList { u"--extractors"_s, u"nosuch"_s } << incomplete << 1
                                           << "unknown extractor nosuch"_ba;
        // The first name is found in the given folder, yet the unknown second one fails the whole
        // run.
        QTest::newRow("one of two extractors unknown")
            << QStringList { u"--additional-search-path"_s, dataPath(u"extractors"_s), u"--extractors"_s,
                   u"examplerail;nosuch"_s }
            << incomplete << 1 << "unknown extractor nosuch"_ba;
        QTest::newRow("missing extractor folder: a warning, the document is still read")
            << QStringList { u"--additional-search-path"_s, u"/nonexistent/extractors"_s } << QByteArray() << 0
            << "warning: --additional-search-path /nonexistent/extractors is not a folder"_ba;
        // One byte more than the limit; inputLimit() covers the size that is still accepted.
        QTest::newRow("input over the limit") << QStringList() << QByteArray(10'000'001, ' ') << 1
                                              << "input larger than 10,000,000 bytes"_ba;
    }

    void badInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        const auto r = run(args, input);
        QCOMPARE(r.exitCode, exitCode);
        // Always a JSON array on standard output, and the program's own messages on standard error.
        QJsonParseError error;
        // The parse error is checked as well, because empty output would also give an empty
        // document. Even a failing run has to print a valid, empty array.
        const auto doc = QJsonDocument::fromJson(r.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QVERIFY(doc.isArray());
        QVERIFY(doc.array().isEmpty());
        const QByteArray line = "tavimo-extractor: " + message;
        if (!r.err.contains(line)) {
            qWarning().noquote() << r.err;
        }
        // Searches for the message anywhere in standard error, since a run may report more than
        // one line, such as a warning followed by the result.
        QVERIFY(r.err.contains(line));
        // Each line must carry the program's prefix, so a stray message from a library fails the
        // test. Standard error is known not to be empty here, as the expected line was just found.
        for (const auto &line : r.err.trimmed().split('\n')) {
            QVERIFY2(line.startsWith("tavimo-extractor: "), line.constData());
        }
    }

    // Ticket barcodes give the day of the year only; the year comes from the context date.
    void contextDate_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QDate>("earliest");
        QTest::addColumn<QDate>("latest");

        // LH 902 on day 123, without the date of issue that would tell its year.
        const auto text = TestSupport::boardingPass(u"DOE/JOHN"_s, { TestSupport::BoardingPassLeg() }).toUtf8();
        const auto png = barcodePng(ZXing::BarcodeFormat::PDF417, text, false);
        // Without a context date the result depends on the day of the test run, and the row does
        // not fix which neighbouring year is chosen, so a window of one year either way is
        // accepted.
        const auto today = QDate::currentDate();
        QTest::newRow("text without a context date: the current time's")
            << text << QStringList() << today.addYears(-1) << today.addYears(1);
        QTest::newRow("image without a context date: the current time's")
            << png << QStringList() << today.addYears(-1) << today.addYears(1);
        // The argument is present but empty, which differs from leaving it out: the year is then
        // 1970. That is no leap year, so the first four months have 120 days and day 123 is 3 May.
        QTest::newRow("an empty context date is none")
            << text << QStringList { u"--context-date"_s, QString() } << QDate(1970, 5, 3) << QDate(1970, 5, 3);
        // 2024 is a leap year, so the same day number falls one day earlier than in the row above,
        // on 2 May.
        QTest::newRow("a given context date")
            << text << QStringList { u"--context-date"_s, u"2024-04-01T12:00:00+02:00"_s } << QDate(2024, 5, 2)
            << QDate(2024, 5, 2);
    }

    void contextDate()
    {
        QFETCH(QByteArray, input);
        QFETCH(QStringList, args);
        QFETCH(QDate, earliest);
        QFETCH(QDate, latest);

        const auto r = run(args, input);
        QCOMPARE(r.exitCode, 0);
        const auto result = QJsonDocument::fromJson(r.out).array();
        if (result.size() != 1) {
            qWarning().noquote() << r.out << r.err;
        }
        QCOMPARE(result.size(), 1);
        const auto day = QDate::fromString(valueAt(result[0].toObject(), u"reservationFor.departureDay"_s), Qt::ISODate);
        QVERIFY2(day >= earliest && day <= latest, qPrintable(day.toString(Qt::ISODate)));
        // The current time is not when the document was received.
        QCOMPARE(result[0].toObject().contains(u"modifiedTime"_s), args.size() == 2 && !args[1].isEmpty());
    }

    void capabilities_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("extractors");
        // The order counts: the comparison is between whole lists, with the extractors of a search
        // path after the built-in ones.
        const QStringList builtIn { u"<ActivityPub>"_s, u"<Generic PDF Boarding Pass>"_s };
        QTest::newRow("the library's own") << QStringList() << builtIn;
        QTest::newRow("with a search path") << QStringList { u"--additional-search-path"_s, dataPath(u"extractors"_s) }
                                            << builtIn + QStringList { u"examplerail"_s };
    }

    void capabilities()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, extractors);
        const auto r = run(args + QStringList { u"--capabilities"_s });
        QCOMPARE(r.exitCode, 0);
        // Together with the next check this asks for exactly one newline at the end. Chopping it
        // off below keeps split() from producing an empty last name.
        QVERIFY(r.out.endsWith("\n"));
        QVERIFY(!r.out.endsWith("\n\n"));
        // The capabilities text, then the extractors' names.
        const auto lines = QString::fromUtf8(r.out).chopped(1).split(u'\n');
        QVERIFY(lines.size() > 8);
        QVERIFY(lines[0].startsWith(u"Engine version      : "_s));
        QVERIFY(lines[2].startsWith(u"HTML support        : "_s));
        QVERIFY(lines[7].startsWith(u"Extractors          : "_s));
        QCOMPARE(lines.mid(8), extractors);
    }

    void inputLimit()
    {
        // The limit is inclusive: 10,000,000 spaces are read and merely hold no travel data. This
        // run names standard input with "-" and the next one leaves it out, so both ways of
        // reading it are covered.
        const auto atLimit = run({ u"-"_s }, QByteArray(10'000'000, ' '));
        QCOMPARE(atLimit.exitCode, 0);
        const auto overLimit = run({}, QByteArray(10'000'001, ' '));
        QCOMPARE(overLimit.exitCode, 1);
        QVERIFY(overLimit.err.contains("input larger than 10,000,000 bytes"));
    }

    // True only if all bytes were accepted. The file is closed and flushed when the function
    // returns, so a child process started afterwards can read it.
    static bool writeFile(const QString &path, const QByteArray &data)
    {
        QFile f(path);
        return f.open(QFile::WriteOnly) && f.write(data) == data.size();
    }

    // scripts/extract runs the program alone when it was built after the last change to
    // the sources; the cmake found first here fails, so a build attempt shows.
    void extractScript_data()
    {
        QTest::addColumn<QString>("input"); // "pipe", "file" or the null device
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("upToDate");
        QTest::addColumn<QString>("reservationNumber"); // empty: a build is started

        const QStringList none;
        // Q7XK2P is the booking number in the sample document and differs from ABC123 in the
        // test's own, so it shows which of the two was read.
        QTest::newRow("no terminal, nothing on standard input: the sample")
            << QProcess::nullDevice() << none << true << u"Q7XK2P"_s;
        QTest::newRow("data piped in") << u"pipe"_s << none << true << u"ABC123"_s;
        QTest::newRow("a file on standard input") << u"file"_s << none << true << u"ABC123"_s;
        QTest::newRow("'-' reads standard input") << u"pipe"_s << QStringList { u"-"_s } << true << u"ABC123"_s;
        // FILE is a placeholder: the document lies in a temporary folder that exists only once
        // extractScript() runs, and its path is put in there.
        QTest::newRow("a file argument") << QProcess::nullDevice() << QStringList { u"FILE"_s } << true << u"ABC123"_s;
        QTest::newRow("options and a file")
            << QProcess::nullDevice() << QStringList { u"--context-date"_s, u"2024-04-01T12:00:00+02:00"_s, u"FILE"_s }
            << true << u"ABC123"_s;
        // The empty booking number switches extractScript() to its other branch, where a started
        // build and no output are expected.
        QTest::newRow("sources changed since the build: built again")
            << QProcess::nullDevice() << none << false << QString();
    }

    void extractScript()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, args);
        QFETCH(bool, upToDate);
        QFETCH(QString, reservationNumber);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto document = dir.filePath(u"flight.jsonld"_s);
        QVERIFY(writeFile(document, flightJsonLd()));
        const auto stubs = dir.filePath(u"stubs"_s);
        QVERIFY(QDir().mkpath(stubs));
        // The stub leaves its mark on standard error and fails, so a build attempt can be detected
        // and ends at once without compiling anything.
        QVERIFY(writeFile(stubs + u"/cmake"_s, "#!/bin/sh\necho \"cmake stub called\" >&2\nexit 1\n"));
        // Every package counts as installed: the test installs nothing.
        QVERIFY(writeFile(stubs + u"/dpkg-query"_s, "#!/bin/sh\nprintf 'install ok installed'\n"));
        for (const auto &stub : { u"/cmake"_s, u"/dpkg-query"_s }) {
            // The shell passes over files in PATH that are not executable; without this bit the
            // real commands would be run.
            QFile(stubs + stub).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const auto build = dir.filePath(u"build"_s);
        QVERIFY(QDir().mkpath(build + u"/bin"_s));
        // A link makes the temporary folder look like a finished build that holds the program
        // under test, without copying it.
        QVERIFY(QFile::link(QStringLiteral(TAVIMO_EXTRACTOR_PROGRAM), build + u"/bin/tavimo-extractor"_s));
        QFile stamp(build + u"/extract.stamp"_s);
        QVERIFY(stamp.open(QFile::WriteOnly));
        if (!upToDate) {
            // A stamp created just now is newer than the sources. Setting it back to the year 2000
            // makes it older than they are, so the build counts as out of date. The file has to be
            // open for setFileTime(), hence the order with close().
            QVERIFY(stamp.setFileTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
        }
        stamp.close();

        Invocation call;
        call.program = QStringLiteral(TAVIMO_TEST_DATA_DIR "/../../scripts/extract");
        // Replaces the placeholder wherever it occurs within an argument, so other arguments must
        // not contain the text FILE.
        call.args = args.replaceInStrings(u"FILE"_s, document);
        if (input == u"pipe"_s) {
            call.input = flightJsonLd();
        } else {
            // Both remaining cases redirect standard input from a path: the document itself, or
            // the null device, whose name the row gives directly.
            call.inputFile = input == u"file"_s ? document : input;
        }
        call.pathPrefix = stubs;
        call.buildDir = build;
        const auto r = run(call);

        if (reservationNumber.isEmpty()) {
            QVERIFY(r.exitCode != 0);
            // The exit code alone would not prove a build attempt, as a script that failed to
            // start also leaves a value other than 0.
            QVERIFY(r.err.contains("cmake stub called"));
            QVERIFY(r.out.isEmpty());
            return;
        }
        if (r.exitCode != 0) {
            qWarning().noquote() << r.err;
        }
        QCOMPARE(r.exitCode, 0);
        // A correct result is not enough: the script must also have left cmake alone when the
        // build is up to date.
        QVERIFY(!r.err.contains("cmake stub called"));
        const auto result = QJsonDocument::fromJson(r.out).array();
        QCOMPARE(result.size(), 1);
        QCOMPARE(valueAt(result[0].toObject(), u"reservationNumber"_s), reservationNumber);
    }

    // The extractor example of the README is this test's fixture, word for word.
    void readmeExample_data()
    {
        // Each heading is a phrase searched for in the README, so rewording the text there means
        // changing it here as well.
        QTest::addColumn<QByteArray>("heading");
        QTest::addColumn<QString>("fixture");
        QTest::newRow("description") << "The description `examplerail.json`:"_ba << u"extractors/examplerail.json"_s;
        QTest::newRow("script") << "The script `examplerail.js`:"_ba << u"extractors/examplerail.js"_s;
        QTest::newRow("document") << "turns this confirmation into a `TrainReservation`:"_ba
                                  << u"train-confirmation.txt"_s;
        QTest::newRow("application") << "prints the same JSON-LD:"_ba << u"../../install/consumer/myapp.cpp"_s;
    }

    void readmeExample()
    {
        QFETCH(QByteArray, heading);
        QFETCH(QString, fixture);
        const auto readme = readFile(QStringLiteral(TAVIMO_TEST_DATA_DIR "/../../README.md"));
        const auto at = readme.indexOf(heading);
        QVERIFY(at >= 0);
        const auto open = readme.indexOf("```", at);
        // Skips the rest of the opening fence's line, which may name a language. If no newline is
        // found, -1 + 1 gives 0, which the check below rejects.
        const auto begin = readme.indexOf('\n', open) + 1;
        const auto end = readme.indexOf("```", begin);
        QVERIFY(open > 0 && begin > 0 && end > begin);
        // The block runs up to the closing fence and so includes its last newline; the fixture has
        // to end with one too. The comparison is byte for byte.
        QCOMPARE(readme.mid(begin, end - begin), readFile(dataPath(fixture)));
    }
};

// Needs no display: the images are drawn with QImage, which works without a GUI application
// object.
QTEST_GUILESS_MAIN(ExtractorCliTest)
#include "tst_extractorcli.moc"
