/*
 * Runs sample documents through MIME type detection and compares the outcome with what the MIME
 * database says. A row checks the database's type, then the quick answer and, where that is empty,
 * whether the database has to be asked. The database may be skipped as long as the detected type
 * leads to the same processor, so the final check compares processors and not just type names. The
 * last test registers processors with an effect that lasts, so it has to stay behind the others.
 */
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/mimetypesniffer_p.h"
#include "engine/processorregistry_p.h"

#include <QTest>

using namespace Tavimo;
using namespace Tavimo::Internal;
using namespace Qt::Literals::StringLiterals;

namespace {
// The processor a detected type chooses when its data is not recognised; null for none.
const ExtractorDocumentProcessor *chosenBy(const QString &type)
{
    const auto *registry = ProcessorRegistry::instance();
    // Resolved first, because the entries are compared by their canonical type and an alias would
    // match none of them.
    const auto resolved = registry->resolveAlias(type);
    for (const auto &entry : registry->canonicalProcessors()) {
        // The check for an empty type keeps it from matching an entry that has no type of its own.
        if (!resolved.isEmpty() && entry.mimeType == resolved) {
            return entry.processor;
        }
    }
    return nullptr;
}

// The head text goes in before the title, so whatever is passed lies close to the start of the
// data, where content detection looks for signatures.
QByteArray html(const QByteArray &head)
{
    return "<!DOCTYPE html><html><head>" + head + "<title>Booking</title></head><body><p>Thank you</p></body></html>";
}

// The three image samples are just the beginnings of files: enough to be recognised, not enough to
// be decoded.
const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
const QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a46494600010100");
// QByteArrayLiteral takes the length from the literal and so keeps the zero bytes inside. The
// QByteArray constructor for a char pointer would stop at the first of them.
const QByteArray gif = QByteArrayLiteral("GIF89a\x01\x00\x01\x00\x80\x00\x00");
// The beginning of an archive up to the name of its first entry, pass.json, which is what marks a
// wallet pass when there is no file name.
const QByteArray pkpass = QByteArrayLiteral("PK\x03\x04\x14\x00\x00\x00\x08\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                            "\x00\x00\x00\x00\x00\x00\x00\x09\x00\x00\x00pass.json");
const QByteArray zip = QByteArrayLiteral("PK\x03\x04\x14\x00\x00\x00\x08\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                         "\x00\x00\x00\x00\x00\x00\x00\x08\x00\x00\x00data.txt");
const QByteArray mail = "From: Example Air <booking@example.org>\nSubject: Your booking\n\nSee you on board.\n";
const QByteArray calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
const QByteArray pdf = "%PDF-1.7\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
const QByteArray json = R"({"@context": "http://schema.org", "@type": "FlightReservation"})";
} // namespace

class MimeTypeSnifferTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testDetection_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("databaseType");
        QTest::addColumn<QString>("quickType");
        QTest::addColumn<bool>("needsDatabase");

        // HTML and e-mail are told apart by their processors: the database is never needed.
        QTest::newRow("HTML") << html({}) << QString() << u"text/html"_s << QString() << false;
        QTest::newRow("HTML by name") << html({}) << u"confirmation.html"_s << u"text/html"_s << QString() << false;
        QTest::newRow("XHTML") << QByteArray("<html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>") << QString()
                               << u"application/xhtml+xml"_s << QString() << false;
        // The database takes the PDF version for a signature and answers PDF for an HTML page.
        // Unlike the plain HTML rows, this one may therefore not skip it.
        QTest::newRow("HTML mentioning a PDF version early")
            << html("<meta name=\"x\" content=\"%PDF-1.4\">") << QString() << u"application/pdf"_s << QString() << true;
        QTest::newRow("e-mail") << mail << QString() << u"message/rfc822"_s << QString() << false;
        // With another header in front, the database no longer reports an e-mail but plain text.
        // Its answer is still not needed.
        QTest::newRow("e-mail starting with another header")
            << "MIME-Version: 1.0\n" + mail << QString() << u"text/plain"_s << QString() << false;
        QTest::newRow("e-mail by name") << mail << u"booking.eml"_s << u"message/rfc822"_s << QString() << false;
        QTest::newRow("mailbox") << "From booking@example.org Tue Mar  3 10:00:00 2026\n" + mail << QString()
                                 << u"application/mbox"_s << QString() << false;
        QTest::newRow("PDF") << pdf << QString() << u"application/pdf"_s << u"application/pdf"_s << false;
        QTest::newRow("PDF by name") << pdf << u"ticket.pdf"_s << u"application/pdf"_s << u"application/pdf"_s << false;
        // The ending counts regardless of case and before the content, which is no PDF at all.
        QTest::newRow("PDF name in capitals, other bytes")
            << QByteArray("not a document") << u"TICKET.PDF"_s << u"application/pdf"_s << u"application/pdf"_s << false;
        // Name and bytes disagree: the database follows the name, while the bytes say PDF. The
        // quick check gives no answer then and leaves the decision to the database.
        QTest::newRow("PDF bytes under a name of another kind")
            << pdf << u"ticket.txt"_s << u"text/plain"_s << QString() << true;
        QTest::newRow("PNG") << png << QString() << u"image/png"_s << u"image/png"_s << false;
        QTest::newRow("JPEG") << jpeg << QString() << u"image/jpeg"_s << u"image/jpeg"_s << false;
        QTest::newRow("GIF") << gif << QString() << u"image/gif"_s << u"image/gif"_s << false;
        QTest::newRow("the name decides over the bytes")
            << png << u"photo.jpg"_s << u"image/jpeg"_s << u"image/jpeg"_s << false;
        // A name that is present but has no ending keeps the quick check from deciding by the
        // bytes, as it does for the same data without a name.
        QTest::newRow("PNG under a name without ending") << png << u"barcode"_s << u"image/png"_s << QString() << true;
        QTest::newRow("iCalendar") << calendar << QString() << u"text/calendar"_s << u"text/calendar"_s << false;
        QTest::newRow("iCalendar by name")
            << calendar << u"event.ics"_s << u"text/calendar"_s << u"text/calendar"_s << false;
        QTest::newRow("JSON-LD") << json << QString() << u"text/plain"_s << QString() << false;
        QTest::newRow("JSON by name") << json << u"booking.json"_s << u"application/json"_s << QString() << false;
        QTest::newRow("JSON-LD by name") << json << u"booking.jsonld"_s << u"application/ld+json"_s << QString()
                                         << false;
        QTest::newRow("binary property list") << QByteArray("bplist00\xd1\x01\x02").leftJustified(48, '\0') << QString()
                                              << u"application/octet-stream"_s << QString() << false;
        QTest::newRow("plain text") << QByteArray("Your booking code is Q7XK2P.") << QString() << u"text/plain"_s
                                    << QString() << false;
        QTest::newRow("HTTP archive") << QByteArray(R"({"log": {"version": "1.2", "entries": []}})") << u"session.har"_s
                                      << u"text/plain"_s << QString() << false;
        QTest::newRow("wallet pass by name") << zip << u"boardingpass.pkpass"_s << u"application/vnd.apple.pkpass"_s
                                             << u"application/vnd.apple.pkpass"_s << false;
        QTest::newRow("wallet pass by its first entry")
            << pkpass << QString() << u"application/vnd.apple.pkpass"_s << u"application/vnd.apple.pkpass"_s << false;
        QTest::newRow("other zip archive") << zip << QString() << u"application/zip"_s << QString() << false;
        QTest::newRow("binary data") << QByteArray("\x01\x02\x03\x04\x05\x06", 6) << QString()
                                     << u"application/octet-stream"_s << QString() << false;
        // The ending alone would give a quick answer, as it does for TICKET.PDF. But README at the
        // start of a name is a pattern of the database too, so the ending is not the single match
        // and the database has to weigh them.
        QTest::newRow("a name the database also matches by its start")
            << QByteArray("Read me first.") << u"README.pdf"_s << u"application/pdf"_s << QString() << true;
    }

    void testDetection()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);
        QFETCH(QString, databaseType);
        QFETCH(QString, quickType);
        QFETCH(bool, needsDatabase);

        QCOMPARE(MimeTypeSniffer::databaseMimeType(data, fileName), databaseType);
        QCOMPARE(MimeTypeSniffer::quickMimeType(data, fileName), quickType);
        // Whether the database is needed is a question just for data without a quick answer, so
        // the column plays no part in the other rows.
        if (quickType.isEmpty()) {
            QCOMPARE(MimeTypeSniffer::needsDatabase(data, fileName), needsDatabase);
        }
        // Whatever is skipped, the detected type chooses the processor the database's would.
        const auto detected = MimeTypeSniffer::detectMimeType(data, fileName);
        // An empty type is accepted, because the database may be skipped without naming a type.
        // The next check then limits this to data for which the database's type would have chosen
        // no processor either.
        QVERIFY(detected.isEmpty() || detected == databaseType);
        QCOMPARE(chosenBy(detected), chosenBy(databaseType));
    }

    // Last: afterwards every detection asks the database.
    void testRegisteredTypeBringsBackTheDatabase()
    {
        QVERIFY(!MimeTypeSniffer::needsDatabase(zip, {}));
        ExtractorDocumentNodeFactory factory;
        // Registering a processor is not enough by itself: this type leaves the answer for the zip
        // sample as it was.
        factory.registerProcessor(std::make_unique<ExtractorDocumentProcessor>(), u"internal/x-tavimo-test");
        QVERIFY(!MimeTypeSniffer::needsDatabase(zip, {}));
        // The database can report application/zip, so from here on its answer decides about a
        // processor and may not be skipped. The effect outlasts this factory, and Qt Test runs the
        // slots in the order of their declaration, hence the place at the end.
        factory.registerProcessor(std::make_unique<ExtractorDocumentProcessor>(), u"application/zip");
        QVERIFY(MimeTypeSniffer::needsDatabase(zip, {}));
        QCOMPARE(MimeTypeSniffer::detectMimeType(zip, {}), u"application/zip"_s);
    }
};

QTEST_GUILESS_MAIN(MimeTypeSnifferTest)

#include "tst_mimetypesniffer.moc"
