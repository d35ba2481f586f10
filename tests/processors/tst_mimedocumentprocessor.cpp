/*
 * Builds e-mails from small pieces and checks how the message/rfc822 processor accepts them, turns
 * their parts into child nodes and matches filters against their headers. The helpers nest: part()
 * makes a leaf, multipart() joins parts, and mail() or message() puts the outer headers on top.
 * Most tests then run an engine over the bytes and compare the tree as a string, in which @
 * precedes a context date, # a location and parentheses hold the children. The rest covers inputs
 * that could go wrong silently: character sets, extreme nesting, and messages owned by the caller.
 */
#include "shared/nodetree.h"

#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorengine.h"
#include "engine/extractorfilter.h"
#include "processors/mimedocumentprocessor_p.h"

#include <letrova/message.h>

#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
const QByteArray date = "Date: Tue, 03 Mar 2026 10:00:00 +0100\n";
const QByteArray jsonLd
    = R"({"@context": "http://schema.org", "@type": "FlightReservation", "reservationNumber": "XYZ123"})";

// The line feed added after the headers is the blank line that ends them, so each header passed in
// has to bring its own line end. Empty headers are fine.
QByteArray mail(const QByteArray &headers, const QByteArray &body)
{
    return "From: Travel <booking@example.org>\nSubject: Your trip\n" + headers + "\n" + body;
}

// @p entity brings its own headers (a part or a multipart).
QByteArray message(const QByteArray &headers, const QByteArray &entity)
{
    // No blank line is added, because the entity starts with headers that belong to the message. A
    // blank line here would turn its Content-Type into body text.
    return "From: Travel <booking@example.org>\nSubject: Your trip\n" + headers + entity;
}

QByteArray part(const QByteArray &headers, const QByteArray &body)
{
    // The last line feed belongs to the boundary line that follows, not to the body, so the part's
    // content ends exactly where the given body does.
    return headers + "\n" + body + "\n";
}

// The type may carry parameters of its own, as the multipart/related rows do; the boundary is
// appended after them. The boundary is written without quotes and must not need any.
QByteArray multipart(const QByteArray &type, const QByteArray &boundary, const QList<QByteArray> &parts)
{
    QByteArray data = "Content-Type: " + type + "; boundary=" + boundary + "\n\n";
    for (const auto &p : parts) {
        data += "--" + boundary + "\n" + p;
    }
    return data + "--" + boundary + "--\n";
}

QByteArray base64Lines(const QByteArray &data)
{
    auto encoded = data.toBase64();
    // Breaks the text into lines of 60 characters. The step is 61 because each inserted line feed
    // shifts the rest by one, and the size is read again on each turn. With 130 characters the
    // breaks go in at 60 and 121, giving lines of 60, 60 and 10. Exactly 60 characters get none.
    for (qsizetype i = 60; i < encoded.size(); i += 61) {
        encoded.insert(i, '\n');
    }
    return encoded;
}

const QByteArray plainPart = part("Content-Type: text/plain; charset=utf-8\n", "Booking XYZ123 confirmed");
const QByteArray htmlPart = part("Content-Type: text/html\n", "<html><body><p>Booking XYZ123</p></body></html>");
} // namespace

class MimeDocumentProcessorTest : public QObject
{
    Q_OBJECT
private:
    ExtractorDocumentNodeFactory m_factory;

    const ExtractorDocumentProcessor *processor() const
    {
        return m_factory.createNode(QVariant(1), u"message/rfc822").processor();
    }

private Q_SLOTS:
    void testAcceptsData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("a Subject header line") << QByteArray("Subject: Your trip\n\nHello") << QString() << true;
        QTest::newRow("a header with dashes") << QByteArray("Return-Path: <a@b.c>\n") << QString() << true;
        // The name before the colon may be empty: the scan passes over letters and dashes and
        // succeeds as soon as it meets a colon.
        QTest::newRow("starting with a colon") << QByteArray(":x") << QString() << true;
        // The scan stops at the 1 in X-Spam1 and never reaches the colon. The next row has the
        // same data accepted through its file name, whose ending is compared without regard to
        // case.
        QTest::newRow("a digit in the header name ends the scan")
            << QByteArray("X-Spam1: yes\n\nHello") << QString() << false;
        QTest::newRow("a digit in the name, but an .eml file")
            << QByteArray("X-Spam1: yes\n\nHello") << u"trip.EML"_s << true;
        QTest::newRow("an .mbox file") << QByteArray("12345") << u"inbox.mbox"_s << true;
        // The space after From would end the header scan, so the separator line needs a rule of
        // its own. In lower case, as in the next row, that rule does not apply and the scan fails.
        QTest::newRow("an mbox separator line")
            << QByteArray("From someone@example.org Tue Mar  3 10:00:00 2026\n") << QString() << true;
        QTest::newRow("the separator is case-sensitive")
            << QByteArray("from someone@example.org\n") << QString() << false;
        QTest::newRow("only letters and dashes") << QByteArray("Hello-World") << QString() << false;
        QTest::newRow("a space before the colon") << QByteArray("Subject : x") << QString() << false;
        QTest::newRow("empty data") << QByteArray() << QString() << false;
    }
    void testAcceptsData()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);
        QFETCH(bool, accepted);
        QCOMPARE(processor()->acceptsData(data, fileName), accepted);
    }

    void testExpansion_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("tree");

        const auto attachedMessage = part("Content-Type: message/rfc822\n",
            "Subject: Inner\nDate: Mon, 02 Mar 2026 08:00:00 +0000\n\nBooking XYZ123 confirmed");

        // The context date is the header's time in UTC: 10:00 +0100 becomes 09:00Z.
        QTest::newRow("a plain message is one text child, dated by its Date header")
            << mail(date, "Booking XYZ123 confirmed\n") << u"message/rfc822@2026-03-03T09:00:00Z(text/plain)"_s;
        QTest::newRow("CRLF line ends") << mail(date, "Booking XYZ123 confirmed\n").replace("\n", "\r\n")
                                        << u"message/rfc822@2026-03-03T09:00:00Z(text/plain)"_s;
        QTest::newRow("an mbox separator line before the headers")
            << "From booking@example.org Tue Mar  3 10:00:00 2026\n" + mail(date, "Booking XYZ123 confirmed\n")
            << u"message/rfc822@2026-03-03T09:00:00Z(text/plain)"_s;
        QTest::newRow("without Date no context date")
            << mail({}, "Booking XYZ123 confirmed\n") << u"message/rfc822(text/plain)"_s;
        QTest::newRow("a malformed Date gives no context date")
            << mail("Date: sometime soon\n", "Booking XYZ123 confirmed\n") << u"message/rfc822(text/plain)"_s;
        // With nothing after the blank line the data is not kept as a message, and the headers end
        // up as a plain text document.
        QTest::newRow("headers without body are no e-mail") << mail(date, {}) << u"text/plain"_s;
        // The text/plain in the inner parentheses is no mail part. It is a child the HTML page
        // gets when it is expanded in turn.
        QTest::newRow("alternative: plain then HTML, both under the message")
            << message(date, multipart("multipart/alternative", "alt", { plainPart, htmlPart }))
            << u"message/rfc822@2026-03-03T09:00:00Z(text/plain text/html(text/plain))"_s;
        QTest::newRow("nested multiparts are flattened into the message")
            << message({},
                   multipart("multipart/mixed", "outer",
                       { multipart("multipart/alternative", "inner", { plainPart, htmlPart }), plainPart }))
            << u"message/rfc822(text/plain text/html(text/plain) text/plain)"_s;
        // The declared type says nothing about the content, so the JSON-LD can be recognised only
        // after the lines have been joined and decoded.
        QTest::newRow("a base64 attachment is decoded and recognised by its data") << message({},
            multipart("multipart/mixed", "m",
                { plainPart,
                    part("Content-Type: application/octet-stream\nContent-Transfer-Encoding: base64\n"
                         "Content-Disposition: attachment; filename=\"booking.bin\"\n",
                        base64Lines(jsonLd)) })) << u"message/rfc822(text/plain application/ld+json)"_s;
        QTest::newRow("a named plain-text attachment is made from its bytes, not its text")
            << message({},
                   multipart(
                       "multipart/mixed", "m", { part("Content-Type: text/plain; name=\"booking.txt\"\n", jsonLd) }))
            << u"message/rfc822(application/ld+json)"_s;
        QTest::newRow("a plain-text attachment named by its disposition") << message({},
            multipart("multipart/mixed", "m",
                { part("Content-Type: text/plain\nContent-Disposition: attachment; filename=a.txt\n", jsonLd) }))
                                                                          << u"message/rfc822(application/ld+json)"_s;
        QTest::newRow("an attached message is expanded with its own date")
            << message(date, multipart("multipart/mixed", "m", { plainPart, attachedMessage }))
            << u"message/rfc822@2026-03-03T09:00:00Z(text/plain message/rfc822@2026-03-02T08:00:00Z(text/plain))"_s;
        // The expected tree shows no date on the inner message, while the row above shows one
        // because that inner message has its own Date header.
        QTest::newRow("an attached message without Date takes the enclosing one")
            << message(date,
                   multipart("multipart/mixed", "m",
                       { part("Content-Type: message/rfc822\n", "Subject: Inner\n\nBooking XYZ123 confirmed") }))
            << u"message/rfc822@2026-03-03T09:00:00Z(message/rfc822(text/plain))"_s;
        QTest::newRow("a message that is only an attached message")
            << mail(date + "Content-Type: message/rfc822\n", "Subject: Inner\n\nBooking XYZ123 confirmed")
            << u"message/rfc822@2026-03-03T09:00:00Z(message/rfc822(text/plain))"_s;
        // The related parts come before the text/plain child that the page yields itself. The
        // location is the Content-ID without its angle brackets, and the second JSON part, which
        // has none, gets no location.
        QTest::newRow("related HTML: the other parts go below the page, located by Content-ID")
            << message({},
                   multipart("multipart/related; type=\"text/html\"", "rel",
                       { htmlPart, part("Content-Type: application/json\nContent-ID: <data@example.org>\n", jsonLd),
                           part("Content-Type: application/json\n", jsonLd) }))
            << u"message/rfc822(text/html(application/ld+json#data@example.org application/ld+json text/plain))"_s;
        // The type parameter is what makes the difference: the same kind of parts now become
        // siblings, and the Content-ID is not shown as a location.
        QTest::newRow("related without the HTML type parameter is flattened")
            << message({},
                   multipart("multipart/related", "rel",
                       { htmlPart, part("Content-Type: application/json\nContent-ID: <d@e>\n", jsonLd) }))
            << u"message/rfc822(text/html(text/plain) application/ld+json)"_s;
        QTest::newRow("related whose first part is not HTML is flattened")
            << message({},
                   multipart("multipart/related; type=\"text/html\"", "rel",
                       { plainPart, part("Content-Type: application/json\nContent-ID: <d@e>\n", jsonLd) }))
            << u"message/rfc822(text/plain application/ld+json)"_s;
        // The cut applies to the multipart alone. Its header and first part with their boundary
        // lines take 117 bytes, so 140 ends right after "text/html" in the second part's header.
        // That part has no body and gives no child, and the closing boundary is missing too.
        QTest::newRow("a truncated multipart keeps what came before the cut")
            << message({}, multipart("multipart/mixed", "m", { plainPart, htmlPart }).left(140))
            << u"message/rfc822(text/plain)"_s;
        // Without the parameter the boundary lines in the body cannot be told from text. The
        // message stays without children, and the body is not offered as text instead.
        QTest::newRow("a multipart without boundary")
            << mail("Content-Type: multipart/mixed\n", "--x\n" + plainPart + "--x--\n") << u"message/rfc822"_s;
        // A percent sign is not in the base64 alphabet, so nothing is left after decoding and no
        // child can be made.
        QTest::newRow("broken base64 yields no crash and no child") << message({},
            multipart("multipart/mixed", "m",
                { part("Content-Type: application/pdf\nContent-Transfer-Encoding: base64\n", "%%%%") }))
                                                                    << u"message/rfc822"_s;
    }
    void testExpansion()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, tree);
        ExtractorEngine engine;
        engine.setData(data);
        engine.extract();
        QCOMPARE(describeTree(engine.rootDocumentNode()), tree);
    }

    void testCharsetDecoding()
    {
        ExtractorEngine engine;
        // F6 is ö in ISO-8859-1 but not valid UTF-8 here, so a wrong charset would show. The = at
        // the line end is a soft break that disappears together with the line feed, joining "Hbf"
        // and " ab".
        engine.setData(
            mail("Content-Type: text/plain; charset=iso-8859-1\nContent-Transfer-Encoding: quoted-printable\n",
                "K=F6ln Hbf=\n ab 10:00\n"));
        engine.extract();
        const auto &children = engine.rootDocumentNode().childNodes();
        QCOMPARE(children.size(), 1);
        QCOMPARE(children.front().content().toString(), u"Köln Hbf ab 10:00\n"_s);
    }

    void testHugeNesting_data()
    {
        QTest::addColumn<QByteArray>("data");

        QByteArray multiparts;
        // Each multipart opens inside the first part of the one before and is never closed. The
        // boundaries are numbered so that every level has one of its own.
        for (int i = 0; i < 5000; ++i) {
            multiparts += "Content-Type: multipart/mixed; boundary=b" + QByteArray::number(i) + "\n\n--b"
                + QByteArray::number(i) + "\n";
        }
        QTest::newRow("multiparts in multiparts") << mail({}, multiparts + plainPart);

        QByteArray messages;
        // Each level is a complete header block whose body is the next message, so this nests
        // without any boundaries.
        for (int i = 0; i < 5000; ++i) {
            messages += "Subject: level\nContent-Type: message/rfc822\n\n";
        }
        QTest::newRow("messages in messages")
            << mail("Content-Type: message/rfc822\n", messages + "Subject: last\n\nBooking");
    }
    void testHugeNesting()
    {
        QFETCH(QByteArray, data);
        ExtractorEngine engine;
        engine.setData(data);
        engine.extract();
        // Far too deep to be real mail: the inner levels are dropped, the tree stays shallow.
        int depth = 0;
        // Following the first child is enough, since both inputs nest in a single chain. The count
        // is the number of steps below the root, so a root without children gives 0.
        for (auto node = engine.rootDocumentNode(); !node.childNodes().empty(); node = node.childNodes().front()) {
            ++depth;
        }
        QCOMPARE(engine.rootDocumentNode().mimeType(), u"message/rfc822"_s);
        QVERIFY(depth < 64);
    }

    void testFilter_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matches");

        QTest::newRow("a header of the attached message") << u"Subject"_s << u"^Inner$"_s << true;
        // The inner message of testFilter() has only a Subject, so From can be found only by going
        // up to the message around it.
        QTest::newRow("the enclosing message's header when the attached one has none")
            << u"From"_s << u"booking@example\\.org"_s << true;
        // A header that is present but does not match must not end the search: "Inner" fails the
        // pattern, and the outer Subject is tried next.
        QTest::newRow("the enclosing message when the inner header does not match")
            << u"Subject"_s << u"^Your trip$"_s << true;
        QTest::newRow("header names ignore case") << u"subject"_s << u"Inner"_s << true;
        // C3 B6 is the UTF-8 form of ö, so the encoded word in the To header reads "Jörg". The raw
        // header text would not match.
        QTest::newRow("encoded words are matched decoded") << u"To"_s << u"Jörg"_s << true;
        // The pattern matches even an empty string, so this row can only fail to match if a
        // missing header is not treated as an empty value.
        QTest::newRow("a header no part has") << u"X-Mailer"_s << u".*"_s << false;
        QTest::newRow("a value nowhere present") << u"From"_s << u"other@example\\.org"_s << false;
    }
    void testFilter()
    {
        QFETCH(QString, field);
        QFETCH(QString, pattern);
        QFETCH(bool, matches);

        ExtractorEngine engine;
        // The outer headers carry To, From and "Your trip", while the attached message brings only
        // its own Subject. Filters are then applied to the attached one, from which the outer one
        // is reached as its parent.
        engine.setData(mail("To: =?utf-8?q?J=C3=B6rg?= <j@example.org>\nContent-Type: message/rfc822\n",
            "Subject: Inner\n\nBooking XYZ123"));
        engine.extract();
        const auto root = engine.rootDocumentNode();
        QCOMPARE(root.childNodes().size(), 1);
        const auto inner = root.childNodes().front();
        QCOMPARE(inner.mimeType(), u"message/rfc822"_s);

        ExtractorFilter filter;
        filter.setMimeType(u"message/rfc822"_s);
        filter.setFieldName(field);
        filter.setPattern(pattern);
        QCOMPARE(inner.processor()->matchesFilter(filter, inner), matches);
    }

    // A QVariant remembers the exact pointer type it was given, so these are four different types
    // to the processor. Each has to be recognised by itself, even though all of them point to the
    // same object.
    void testNodeFromContent_data()
    {
        QTest::addColumn<bool>("asMessage");
        QTest::addColumn<bool>("constant");
        QTest::newRow("constant content pointer") << false << true;
        QTest::newRow("content pointer") << false << false;
        QTest::newRow("constant message pointer") << true << true;
        QTest::newRow("message pointer") << true << false;
    }
    void testNodeFromContent()
    {
        QFETCH(bool, asMessage);
        QFETCH(bool, constant);

        Letrova::Message message;
        // The content has to be set before parse(), which reads the headers and body from it. The
        // engine is handed a message that is already parsed.
        message.setContent(mail(date, "Booking XYZ123 confirmed\n"));
        message.parse();
        QVariant content;
        if (asMessage) {
            content
                = constant ? QVariant::fromValue<const Letrova::Message *>(&message) : QVariant::fromValue(&message);
        } else {
            // The type is spelled out so that the variant holds a pointer to the Content base, not
            // to the Message, and the processor has to find out that it is a message.
            content = constant ? QVariant::fromValue<const Letrova::Content *>(&message)
                               : QVariant::fromValue<Letrova::Content *>(&message);
        }
        {
            // The inner scope destroys the engine and its nodes while the message still exists. A
            // node that took ownership of the pointer would delete an object on the stack here.
            ExtractorEngine engine;
            engine.setContent(content, u"message/rfc822");
            engine.extract();
            QCOMPARE(describeTree(engine.rootDocumentNode()), u"message/rfc822@2026-03-03T09:00:00Z(text/plain)"_s);
        }
        // The caller's message outlives the engine untouched.
        QVERIFY(message.date());
    }

    void testNodeFromOtherContent()
    {
        // Neither a number nor a QString is accepted as message content, even though the string
        // reads like a valid mail and the type is named. Text has to come in as bytes or as a
        // parsed message.
        QVERIFY(m_factory.createNode(QVariant(42), u"message/rfc822").isNull());
        QVERIFY(m_factory.createNode(QVariant(u"Subject: x\n\nBody"_s), u"message/rfc822").isNull());
    }
};

QTEST_GUILESS_MAIN(MimeDocumentProcessorTest)
#include "tst_mimedocumentprocessor.moc"
