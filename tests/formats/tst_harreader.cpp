/*
 * Checks how HAR archives and network replies are turned into HttpResponse values. Small helpers
 * assemble archive text from JSON fragments, and data-driven tests feed it to
 * HarReader::readResponses() and compare URL, content and request time entry by entry. Valid JSON
 * of an unexpected shape must still give a predictable list, while text that does not parse must
 * give an empty list and a warning. The remaining tests build a response from an in-memory reply
 * and read the fields back through the meta-object system.
 */
#include "formats/harreader.h"
#include "formats/httpresponse.h"

#include <QBuffer>
#include <QJsonObject>
#include <QMetaProperty>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>

using namespace Tavimo;
using namespace Qt::StringLiterals;

namespace {

/** A finished reply that serves a fixed body, as a network access manager would. */
class FixedReply : public QNetworkReply
{
public:
    FixedReply(const QUrl &url, const QByteArray &body)
        : m_body(body)
    {
        // The device has to be open before anything can be read from it. Unbuffered mode keeps
        // QIODevice from reading ahead, so m_pos follows what the caller has taken.
        setUrl(url);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    void abort() override { }
    // The base class counts only what QIODevice holds itself, so the unread rest of m_body is
    // added. The sum reaches 0 once the body is consumed, which fromNetworkReply() checks.
    qint64 bytesAvailable() const override { return m_body.size() - m_pos + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Capped at the unread rest, so a large request gets a short read and a request at the end
        // copies nothing and returns 0.
        const auto n = std::min<qint64>(maxSize, m_body.size() - m_pos);
        memcpy(data, m_body.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }

private:
    QByteArray m_body;
    qint64 m_pos = 0;
};

// JSON fixtures are written with single quotes.
QByteArray json(const char *text)
{
    // Every single quote is replaced, so a fixture cannot contain an apostrophe as text.
    return QByteArray(text).replace('\'', '"');
}

// Inserts the entries verbatim: callers put the commas between them, and may pass nothing for an
// empty array or something that is not an object, such as 42.
QByteArray archive(const QByteArray &entries)
{
    return json("{'log':{'version':'1.2','creator':{'name':'test','version':'1'},'entries':[") + entries + "]}}";
}

// Only the fixed fragments go through json() here. The URL, content and time are inserted
// unescaped, so content must already be valid JSON with double quotes.
QByteArray entry(
    const QByteArray &url, const QByteArray &content, const QByteArray &started = "2026-12-21T10:15:30.123+01:00")
{
    return json("{'startedDateTime':'") + started + json("','request':{'method':'GET','url':'") + url
        + json("'},'response':{'status':200,'content':") + content + "}}";
}

} // namespace

// Qt Test runs the private slots as test functions and calls a slot with the suffix _data first to
// fill the table for the slot of the same name. Both must therefore be renamed together.
class HarReaderTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readResponses_data()
    {
        QTest::addColumn<QByteArray>("har");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QByteArrayList>("contents");
        // One element per expected response, like the two columns before it. A null string means
        // that the request time must be invalid.
        QTest::addColumn<QStringList>("times");

        const QString time = u"2026-12-21T10:15:30.123+01:00"_s;
        QTest::newRow("entries in archive order")
            << archive(entry("https://booking.example/a", json("{'mimeType':'text/html','text':'<p>A</p>'}")) + ","
                   + entry("https://booking.example/b", json("{'mimeType':'application/json','text':'{}'}"),
                       "2026-12-21T10:16:00.000Z"))
            << QStringList { u"https://booking.example/a"_s, u"https://booking.example/b"_s }
            << QByteArrayList { "<p>A</p>", "{}" } << QStringList { time, u"2026-12-21T10:16:00.000Z"_s };
        // AAH+ decodes to 00 01 FE and /w== to FF. The leading zero byte and the bytes that are
        // not valid UTF-8 show that the body is handled as binary data, not as a string.
        QTest::newRow("base64 body is decoded")
            << archive(entry("https://x.example/pass", json("{'text':'AAH+/w==','encoding':'base64'}")))
            << QStringList { u"https://x.example/pass"_s } << QByteArrayList { "\x00\x01\xFE\xFF"_ba }
            << QStringList { time };
        // Dropping the asterisk leaves SGVs and bG8=, which decode to "Hel" and "lo".
        QTest::newRow("invalid base64 characters are skipped")
            << archive(entry("https://x.example/", json("{'text':'SGVs*bG8=','encoding':'base64'}")))
            << QStringList { u"https://x.example/"_s } << QByteArrayList { "Hello" } << QStringList { time };
        QTest::newRow("encoding name is case-sensitive")
            << archive(entry("https://x.example/", json("{'text':'SGVsbG8=','encoding':'Base64'}")))
            << QStringList { u"https://x.example/"_s } << QByteArrayList { "SGVsbG8=" } << QStringList { time };
        QTest::newRow("other encodings keep the text")
            << archive(entry("https://x.example/", json("{'text':'SGVsbG8=','encoding':'gzip'}")))
            << QStringList { u"https://x.example/"_s } << QByteArrayList { "SGVsbG8=" } << QStringList { time };
        // The arrow reaches the parser as a JSON escape and the umlaut as raw UTF-8; both must
        // come out as UTF-8 bytes.
        QTest::newRow("text is encoded as UTF-8")
            << archive(entry("https://x.example/", json("{'text':'Zürich \\u2192 Chur'}")))
            << QStringList { u"https://x.example/"_s } << QByteArrayList { u"Zürich → Chur"_s.toUtf8() }
            << QStringList { time };
        // Spaces in both path and query are accepted and show up as %20 in the fully encoded form
        // that the test compares.
        QTest::newRow("URL is read tolerantly")
            << archive(entry("https://x.example/a b?q=1 2", json("{'text':''}")))
            << QStringList { u"https://x.example/a%20b?q=1%202"_s } << QByteArrayList { "" } << QStringList { time };
        QTest::newRow("time without milliseconds")
            << archive(entry("https://x.example/", json("{'text':''}"), "2026-12-21T10:15:30Z"))
            << QStringList { u"https://x.example/"_s } << QByteArrayList { "" }
            << QStringList { u"2026-12-21T10:15:30.000Z"_s };
        QTest::newRow("malformed time is invalid")
            << archive(entry("https://x.example/", json("{'text':''}"), "yesterday"))
            << QStringList { u"https://x.example/"_s } << QByteArrayList { "" } << QStringList { QString() };
        // An unusable entry still produces a response, so the result keeps one element per archive
        // entry.
        QTest::newRow("entry without members gives an empty response")
            << archive("{}") << QStringList { QString() } << QByteArrayList { QByteArray() }
            << QStringList { QString() };
        QTest::newRow("entry that is no object gives an empty response")
            << archive("42") << QStringList { QString() } << QByteArrayList { QByteArray() }
            << QStringList { QString() };
        // Here request is a string instead of an object, while text and startedDateTime are
        // numbers. None of them is converted: 7 does not become the content "7".
        QTest::newRow("members of the wrong type are empty")
            << archive(json("{'request':'https://x.example/','response':{'content':{'text':7}},'startedDateTime':1}"))
            << QStringList { QString() } << QByteArrayList { QByteArray() } << QStringList { QString() };
        QTest::newRow("empty entries") << archive({}) << QStringList() << QByteArrayList() << QStringList();
        // The entries array counts only inside the log object; at the top level it is ignored,
        // even though it has an element.
        QTest::newRow("no log object") << json("{'entries':[{}]}") << QStringList() << QByteArrayList()
                                       << QStringList();
        QTest::newRow("JSON array at the top") << "[1,2]"_ba << QStringList() << QByteArrayList() << QStringList();
    }

    void readResponses()
    {
        QFETCH(QByteArray, har);
        QFETCH(QStringList, urls);
        QFETCH(QByteArrayList, contents);
        QFETCH(QStringList, times);

        const auto responses = HarReader::readResponses(har);
        // Ends the test function on a mismatch, so the indexed access to the expected lists below
        // stays in range.
        QCOMPARE(responses.size(), urls.size());
        for (qsizetype i = 0; i < responses.size(); ++i) {
            const auto &r = responses.at(i);
            QCOMPARE(r.url().toString(QUrl::FullyEncoded), urls.at(i));
            QCOMPARE(r.content(), contents.at(i));
            QCOMPARE(r.requestDateTime().isValid(), !times.at(i).isNull());
            if (r.requestDateTime().isValid()) {
                // Date-times compare equal when they denote the same instant, so this does not
                // prove that the UTC offset of the archive was kept.
                QCOMPARE(r.requestDateTime(), QDateTime::fromString(times.at(i), Qt::ISODateWithMs));
            }
        }
    }

    void malformedArchive_data()
    {
        QTest::addColumn<QByteArray>("har");

        QTest::newRow("not JSON") << "<html></html>"_ba;
        // Removes the closing "]}}", so the one complete entry sits in an unterminated array. It
        // must not be returned as a partial result.
        QTest::newRow("cut off") << archive(entry("https://x.example/", json("{'text':'abc'}"))).chopped(3);
        QTest::newRow("empty data") << QByteArray();
    }

    void malformedArchive()
    {
        QFETCH(QByteArray, har);

        // Has to be registered before the call. It also makes the warning mandatory, as Qt Test
        // fails the function if no matching message arrives: a quoted non-empty text, a space and
        // a number.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^\".+\" \\d+$"_s));
        QVERIFY(HarReader::readResponses(har).isEmpty());
    }

    void fromNetworkReply()
    {
        FixedReply reply(QUrl(u"https://booking.example/confirmation?id=1"_s), "<html>booked</html>");
        // A reply brings no start time along as an archive entry does, so the expected request
        // time is the moment of conversion, bracketed by two clock readings.
        const auto before = QDateTime::currentDateTime();
        const auto response = HttpResponse::fromNetworkReply(&reply);
        const auto after = QDateTime::currentDateTime();

        QCOMPARE(response.url(), QUrl(u"https://booking.example/confirmation?id=1"_s));
        QCOMPARE(response.content(), "<html>booked</html>"_ba);
        QCOMPARE(reply.bytesAvailable(), 0);
        QVERIFY(before <= response.requestDateTime() && response.requestDateTime() <= after);
        QCOMPARE(response.requestDateTime().timeSpec(), Qt::LocalTime);

        // A null reply is a permitted argument and yields empty content.
        QCOMPARE(HttpResponse::fromNetworkReply(nullptr).content(), QByteArray());
    }

    // Extractor filters and scripts reach the fields by property name.
    void properties()
    {
        const auto responses = HarReader::readResponses(archive(entry("https://x.example/t", json("{'text':'body'}"))));
        QCOMPARE(responses.size(), 1);
        const QVariant v = responses.at(0);
        // The registered type name includes the namespace; code that looks the type up by name
        // depends on this exact spelling.
        QCOMPARE(v.metaType().name(), "Tavimo::HttpResponse");

        const auto &mo = HttpResponse::staticMetaObject;
        // Reads from the value stored inside v, so v must outlive the calls. An unknown property
        // name gives an invalid QVariant, which converts to an empty value and makes the
        // comparison below fail.
        const auto read = [&](const char *name) {
            const auto idx = mo.indexOfProperty(name);
            return idx < 0 ? QVariant() : mo.property(idx).readOnGadget(v.constData());
        };
        QCOMPARE(read("url").toUrl(), QUrl(u"https://x.example/t"_s));
        QCOMPARE(read("content").toByteArray(), "body"_ba);
        QCOMPARE(read("requestDateTime").toDateTime(),
            QDateTime::fromString(u"2026-12-21T10:15:30.123+01:00"_s, Qt::ISODateWithMs));
    }
};

// Runs with a QCoreApplication only, so no display or GUI platform plugin is needed.
QTEST_GUILESS_MAIN(HarReaderTest)

#include "tst_harreader.moc"
