/*
 * Follows iCalendar data through its processors, from the check that accepts it, through parsing
 * and expansion into one internal/event node per event, to the JSON-LD the engine returns. Most
 * inputs come from calendar(), which wraps event bodies into a complete calendar, so a row holds
 * only the properties it is about. Some tests drive a processor by hand on a node made by the
 * shared factory, and others run a whole ExtractorEngine. The central rule is precedence: a
 * reservation stored in the event wins over the generic event, which survives only when a hint
 * asks for it.
 */
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnodefactory.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorengine.h"
#include "engine/extractorfilter.h"
#include "integration/calendarhandler.h"
#include "model/flightreservation.h"
#include "shared/json.h"
#include "shared/nodetree.h"

#include <almanex/icalformat.h>
#include <almanex/memorycalendar.h>

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Tavimo;
using namespace TestSupport;
using namespace Qt::Literals::StringLiterals;

namespace {
/** A calendar of the given VEVENT bodies, lines separated by "\n". */
QByteArray calendar(const QList<QByteArray> &events)
{
    // The header, the wrapper lines and the footer already end in CRLF, as iCalendar requires.
    // Only the bodies are converted, so they have to use bare line feeds and leave out the last
    // one.
    QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Calendar//EN\r\n";
    int uid = 0;
    for (const auto &body : events) {
        // Counting up gives each event its own UID (event-1, event-2 and so on); events sharing
        // one could be taken for the same event by the calendar that stores them.
        ics += "BEGIN:VEVENT\r\nUID:event-" + QByteArray::number(++uid) + "\r\nDTSTAMP:20260101T000000Z\r\n";
        ics += QByteArray(body).replace("\n", "\r\n") + "\r\nEND:VEVENT\r\n";
    }
    return ics + "END:VCALENDAR\r\n";
}

// Values written by iCalendar escape commas and semicolons.
const QByteArray reservationProperty
    = R"(X-HALVEX-TAVIMO-RESERVATION:[{"@context":"http://schema.org"\,"@type":"FlightReservation"\,"reservationNumber":"XYZ123"}])";
} // namespace

class IcalProcessorsTest : public QObject
{
    Q_OBJECT
private:
    ExtractorDocumentNodeFactory m_factory;

    const ExtractorDocumentProcessor *processor(const QString &mimeType) const
    {
        // The node is a temporary and is gone when this returns, so callers depend on the
        // processor living on without it. The factory is a member for that reason: it stays alive
        // for the whole test run.
        return m_factory.createNode(QVariant(42), mimeType).processor();
    }

private Q_SLOTS:
    void testAcceptsData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("calendar after blank lines") << "\r\n\n \tBEGIN:VCALENDAR\r\n"_ba << QString() << true;
        // The 15 characters of the prefix alone are refused; at least one more has to follow, as
        // the line end does in the row above.
        QTest::newRow("the bare prefix is not longer than itself") << "BEGIN:VCALENDAR"_ba << QString() << false;
        QTest::newRow("other text") << "BEGIN:VCARD\r\n"_ba << QString() << false;
        // Here the data is no calendar, so the name alone decides. Its ending is compared without
        // regard to case, and it has to be the last one, as the row with .ics.txt shows.
        QTest::newRow("ics name in capitals") << "hello"_ba << u"INVITE.ICS"_s << true;
        QTest::newRow("ical name") << "hello"_ba << u"invite.iCal"_s << true;
        QTest::newRow("other name") << "hello"_ba << u"invite.ics.txt"_s << false;
    }

    void testAcceptsData()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);
        QFETCH(bool, accepted);

        const auto p = processor(u"text/calendar"_s);
        QVERIFY(p);
        QCOMPARE(p->acceptsData(data, fileName), accepted);
    }

    void testUnparsableCalendar_data()
    {
        QTest::addColumn<QByteArray>("data");

        QTest::newRow("text accepted by name only") << "no calendar in here"_ba;
        QTest::newRow("calendar cut short") << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nSUMMARY:x\r\n"_ba;
        QTest::newRow("event without calendar") << "BEGIN:VEVENT\r\nSUMMARY:x\r\nEND:VEVENT\r\n"_ba;
        // Raw data has no terminator: the end of the calendar behind it in memory is no part of it.
        static const QByteArray memory = calendar({ "SUMMARY:x" });
        // sizeof counts the terminating null, hence the - 1, which leaves the 15 bytes of the
        // footer to cut off. fromRawData() does not copy, so the buffer is static: the row is read
        // only after this function has returned. A parser running past the given size would find
        // the missing footer and wrongly succeed.
        QTest::newRow("calendar ending only behind raw data")
            << QByteArray::fromRawData(memory.constData(), memory.size() - qsizetype(sizeof("END:VCALENDAR\r\n") - 1));
    }

    void testUnparsableCalendar()
    {
        QFETCH(QByteArray, data);
        // Naming the MIME type leaves no other processor to fall back on, so a failed parse shows
        // up as a null node.
        QVERIFY(m_factory.createNode(data, {}, u"text/calendar").isNull());
        // Recognised by name, refused by the parser, then taken as what it is.
        QCOMPARE(m_factory.createNode(data, u"INVITE.ICS").mimeType(), u"text/plain"_s);
    }

    void testEventNodes()
    {
        // The engine lives only inside the lambda. The checks below therefore also show that the
        // expanded node and the calendar it holds stay usable after the engine is destroyed.
        const auto node = [this] {
            ExtractorEngine engine;
            auto node = m_factory.createNode(calendar({ "SUMMARY:One", "SUMMARY:Two" }));
            node.processor()->expandChildren(node, &engine);
            return node;
        }();
        QCOMPARE(nodeTree(node), u"text/calendar[internal/event,internal/event]"_s);
        QCOMPARE(node.content().value<Almanex::Calendar::Ptr>()->productId(), u"-//Test//Calendar//EN"_s);
    }

    void testExtract_data()
    {
        QTest::addColumn<QByteArray>("ics");
        QTest::addColumn<bool>("keepGeneric");
        QTest::addColumn<QByteArray>("result");

        // The last line has no line feed, so rows can append further properties with a leading
        // one. The escaped comma in the summary has to come back as a plain one: the expected name
        // is "Concert, evening".
        const QByteArray oneOff
            = "SUMMARY:Concert\\, evening\nDESCRIPTION:Doors at 7\nURL:https://example.com/concert\n"
              "LOCATION:Hall\nGEO:52.5;13.25\nDTSTART:20260305T180000Z\nDTEND:20260305T220000Z";
        const QByteArray genericEvent
            = R"([{"@context":"http://schema.org","@type":"Event","description":"Doors at 7",)"
              R"("endDate":"2026-03-05T22:00:00+00:00","location":{"@type":"Place","geo":{"@type":"GeoCoordinates",)"
              R"("latitude":52.5,"longitude":13.25},"name":"Hall"},"name":"Concert, evening",)"
              R"("startDate":"2026-03-05T18:00:00+00:00","url":"https://example.com/concert"}])";

        QTest::newRow("stored reservation is the result")
            << calendar({ "SUMMARY:Flight\nDTSTART:20260305T180000Z\n" + reservationProperty }) << false
            << R"([{"@context":"http://schema.org","@type":"FlightReservation","reservationNumber":"XYZ123"}])"_ba;
        // The same calendar as in the row above, now with the hint set. The result must not
        // change: asking for generic events does not add one beside a stored reservation.
        QTest::newRow("stored reservation replaces the generic event")
            << calendar({ "SUMMARY:Flight\nDTSTART:20260305T180000Z\n" + reservationProperty }) << true
            << R"([{"@context":"http://schema.org","@type":"FlightReservation","reservationNumber":"XYZ123"}])"_ba;
        QTest::newRow("one-off event is dropped without an extractor") << calendar({ oneOff }) << false << "[]"_ba;
        QTest::newRow("one-off event is kept on request") << calendar({ oneOff }) << true << genericEvent;
        // The stored value is a single object instead of an array. It is ignored as a whole, and
        // the result equals that of the event without the property.
        QTest::newRow("stored value that is no JSON array falls back to the event")
            << calendar({ oneOff + "\nX-HALVEX-TAVIMO-RESERVATION:{\"@type\":\"FlightReservation\"}" }) << true
            << genericEvent;
        // The hint is set in this row and the next, so the empty results come from the recurrence
        // and not from the dropping of generic events.
        QTest::newRow("recurring event gives nothing")
            << calendar({ oneOff + "\nRRULE:FREQ=WEEKLY;COUNT=3" }) << true << "[]"_ba;
        QTest::newRow("exception of a recurring event gives nothing")
            << calendar({ oneOff + "\nRECURRENCE-ID:20260312T180000Z" }) << true << "[]"_ba;
        // DTEND is exclusive for dates: an end of 6 March means that 5 March is the last day,
        // which is expected as 23:59:59 on the 5th. Neither time carries a zone.
        QTest::newRow("all-day event covers its whole last day")
            << calendar({ "SUMMARY:Fair\nDTSTART;VALUE=DATE:20260305\nDTEND;VALUE=DATE:20260306" }) << true
            << R"([{"@context":"http://schema.org","@type":"Event","endDate":"2026-03-05T23:59:59",)"
               R"("name":"Fair","startDate":"2026-03-05T00:00:00"}])"_ba;
        // The end is derived from the duration, 18:00 plus one hour. A time with a named zone
        // becomes an object, because the offset +01:00 alone could not tell which zone it was.
        QTest::newRow("times keep their zone")
            << calendar({ "SUMMARY:Talk\nDTSTART;TZID=Europe/Berlin:20260305T180000\nDURATION:PT1H" }) << true
            << R"([{"@context":"http://schema.org","@type":"Event","endDate":{"@type":"QDateTime","@value":"2026-03-05T19:00:00+01:00",)"
               R"("timezone":"Europe/Berlin"},"name":"Talk","startDate":{"@type":"QDateTime",)"
               R"("@value":"2026-03-05T18:00:00+01:00","timezone":"Europe/Berlin"}}])"_ba;
        // Each unusable property is dropped on its own. Name and location still make an event,
        // without dates and without a geo object in the place.
        QTest::newRow("broken date and geo position are left out")
            << calendar({ "SUMMARY:Broken\nDTSTART:20261345T250000\nDTEND:garbage\nGEO:999;999\nLOCATION:Somewhere" })
            << true
            << R"([{"@context":"http://schema.org","@type":"Event","location":{"@type":"Place","name":"Somewhere"},"name":"Broken"}])"_ba;
        QTest::newRow("structured data that is no document adds nothing")
            << calendar({ "SUMMARY:Dinner\nDTSTART:20260305T180000Z\nX-APPLE-STRUCTURED-DATA:!!!" }) << false
            << "[]"_ba;
        // No hint is set, so the generic event is dropped and the reservation can only come from
        // the decoded property. It comes out as it was stored, without an added @context.
        QTest::newRow("structured data of another producer is extracted")
            << calendar(
                   { "SUMMARY:Dinner\nDTSTART:20260305T180000Z\nX-APPLE-STRUCTURED-DATA;VALUE=BINARY;ENCODING=BASE64:"
                       + QByteArray(R"({"@type":"FoodEstablishmentReservation","reservationNumber":"R1"})")
                             .toBase64() })
            << false << R"([{"@type":"FoodEstablishmentReservation","reservationNumber":"R1"}])"_ba;
    }

    void testExtract()
    {
        QFETCH(QByteArray, ics);
        QFETCH(bool, keepGeneric);
        QFETCH(QByteArray, result);

        ExtractorEngine engine;
        if (keepGeneric) {
            // Hints have to be in place before extract() runs, since that is where generic events
            // are kept or dropped.
            engine.setHints(ExtractorEngine::KeepGenericCalendarEvents);
        }
        engine.setData(ics);
        QCOMPARE(compact(engine.extract()), result);
    }

    // A stored value whose only element no data-model type reads is an element in its JSON form only.
    void testStoredReservationOfUnknownType_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("result");

        // The value is pasted in as it is, so commas inside it have to be escaped by the caller,
        // as in the second case below.
        const auto event = [](const QByteArray &stored) -> QByteArray {
            return calendar({ "SUMMARY:Flight\nDTSTART:20260305T180000Z\nX-HALVEX-TAVIMO-RESERVATION:" + stored });
        };
        // The mail's own lines end in a bare line feed and the calendar's in CRLF. The calendar
        // ends with a line break, which puts the closing boundary on a line of its own, where it
        // has to be to count.
        const auto inMail = [](const QByteArray &ics) -> QByteArray {
            return "From: Travel <booking@example.org>\nSubject: Your trip\nMIME-Version: 1.0\n"
                   "Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: text/plain\n\nSee you\n"
                   "--b\nContent-Type: text/calendar; charset=utf-8\n\n"
                + ics + "--b--\n";
        };
        const QList<std::tuple<const char *, QByteArray, QByteArray>> cases {
            { "type that does not exist", R"([{"@type":"NoSuchType"}])", R"([{"@type":"NoSuchType"}])" },
            { "flight reservation with one byte corrupted", R"([{"@type":"FlightReservatioN"\,"reservationNumber":"X"}])",
                R"([{"@type":"FlightReservatioN","reservationNumber":"X"}])" },
            { "object without type", R"([{"x":1}])", R"([{"x":1}])" },
        };
        for (const auto &[name, stored, result] : cases) {
            // Each case runs twice, as a bare calendar and as a mail attachment, with the same
            // expected result: being nested in a message must not lose the element.
            QTest::newRow(name) << event(stored) << result;
            QTest::newRow(QByteArray(QByteArray(name) + ", in an e-mail").constData()) << inMail(event(stored)) << result;
        }
    }

    void testStoredReservationOfUnknownType()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, result);

        // the program's own hints: the generic event would be dropped
        ExtractorEngine engine;
        engine.setData(data);
        QCOMPARE(compact(engine.extract()), result);
    }

    void testFilterAndScriptSeeTheEvent()
    {
        ExtractorEngine engine;
        // Expanding by hand stops at the event node. A full extraction would go on to produce
        // results, which are of no interest here.
        auto calendarNode = m_factory.createNode(calendar({ "SUMMARY:Boarding at gate 12\nLOCATION:Airport" }));
        calendarNode.processor()->expandChildren(calendarNode, &engine);
        QCOMPARE(calendarNode.childNodes().size(), 1u);
        const auto &node = calendarNode.childNodes()[0];

        ExtractorFilter filter;
        filter.setMimeType(u"internal/event"_s);
        filter.setFieldName(u"summary"_s);
        // The pattern needs to match only part of the field, "gate 12" within "Boarding at gate
        // 12". Switching the field to the location, "Airport", then has to fail with the same
        // pattern.
        filter.setPattern(u"gate \\d+"_s);
        QVERIFY(node.processor()->matchesFilter(filter, node));
        filter.setFieldName(u"location"_s);
        QVERIFY(!node.processor()->matchesFilter(filter, node));

        QJSEngine js;
        const auto value = node.processor()->contentAsScriptValue(node, &js);
        QCOMPARE(value.property(u"location"_s).toString(), u"Airport"_s);
    }

    void testReservationsForEvent()
    {
        auto cal = Almanex::Calendar::Ptr(new Almanex::MemoryCalendar(QTimeZone::utc()));
        QVERIFY(Almanex::ICalFormat().fromRawString(cal, calendar({ reservationProperty, "SUMMARY:none" })));
        QCOMPARE(cal->events().size(), 2);
        // The two lookups by index count on the events coming back in the order they were written:
        // the one with the stored reservation first, the one without it second.
        const auto stored = CalendarHandler::reservationsForEvent(cal->events().at(0));
        QCOMPARE(stored.size(), 1);
        // A known type comes back as a typed value, unlike the elements in
        // testStoredReservationOfUnknownType(), which remain JSON.
        QVERIFY(JsonLd::holdsType<FlightReservation>(stored.at(0)));
        QCOMPARE(JsonLd::valueAs<FlightReservation>(stored.at(0)).reservationNumber(), u"XYZ123"_s);
        QVERIFY(CalendarHandler::reservationsForEvent(cal->events().at(1)).isEmpty());
    }
};

// No GUI is needed, but the core application this macro creates is, because QJSEngine cannot be
// built without one.
QTEST_GUILESS_MAIN(IcalProcessorsTest)

#include "tst_icalprocessors.moc"
