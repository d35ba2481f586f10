/*
 * Checks how a result converts, appends and cuts its elements when it holds them as JSON, as
 * values or in both forms. Helpers build a result in a chosen state, and the tests read it back
 * through size(), jsonLdResult() and result(). Reading a form that the result lacks converts the
 * other one, so a read can change what is held and the order of calls in a test matters.
 */
#include "engine/extractorresult.h"
#include "model/event.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace Tavimo;

namespace {
QJsonObject eventJson(const QString &name)
{
    return { { QLatin1String("@type"), QLatin1String("Event") }, { QLatin1String("name"), name } };
}

QVariant eventValue(const QString &name)
{
    Event e;
    e.setName(name);
    return QVariant::fromValue(e);
}

// A result whose two forms differ: the base type "Reservation" reads as nothing.
ExtractorResult bothForms()
{
    ExtractorResult r(QJsonArray {
        eventJson(QStringLiteral("json")), QJsonObject { { QLatin1String("@type"), QLatin1String("Reservation") } } });
    // Reading the values once makes the result hold them beside the JSON: 2 JSON objects but 1
    // value, since the second object yields none. The different lengths let a test tell which form
    // it is looking at.
    r.result();
    return r;
}

enum class Form
{
    Empty,
    Json,
    Values,
    Both
};

// The name goes into the Json and Values cases. Empty has no element and Both brings its own fixed
// event, so the name is ignored there.
ExtractorResult make(Form form, const QString &name)
{
    switch (form) {
    case Form::Empty:
        return {};
    case Form::Json:
        return QJsonArray { eventJson(name) };
    case Form::Values:
        return QList<QVariant> { eventValue(name) };
    case Form::Both:
        return bothForms();
    }
    return {};
}
} // namespace

class ExtractorResultTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testConversionIsKept()
    {
        const ExtractorResult r(QJsonArray { eventJson(QStringLiteral("a")), eventJson(QStringLiteral("b")) });
        QCOMPARE(r.size(), 2);
        const auto first = r.result();
        QCOMPARE(first.size(), 2);
        QCOMPARE(first.at(1).value<Event>().name(), QStringLiteral("b"));
        // Equal addresses show that the second read returned the stored list and did not convert
        // again. The first list is still alive here, so a new one could not have been given its
        // address.
        QCOMPARE(r.result().constData(), first.constData());
    }

    void testAppend_data()
    {
        QTest::addColumn<Form>("target");
        QTest::addColumn<Form>("appended");
        QTest::addColumn<qsizetype>("jsonSize");
        QTest::addColumn<qsizetype>("valueSize");
        QTest::addColumn<qsizetype>("size");

        // A form that the append left empty is converted in full when read; one that
        // had wrongly grown would hold only the appended part.
        QTest::newRow("values onto JSON grow only the JSON")
            << Form::Json << Form::Values << qsizetype(2) << qsizetype(2) << qsizetype(2);
        QTest::newRow("JSON onto values grows only the values")
            << Form::Values << Form::Json << qsizetype(2) << qsizetype(2) << qsizetype(2);
        // With 2 JSON objects and 1 value, a size of 2 shows that size() counts the JSON when both
        // forms are held.
        QTest::newRow("onto an empty result both forms are taken over")
            << Form::Empty << Form::Both << qsizetype(2) << qsizetype(1) << qsizetype(2);
        // JSON goes from 2 to 3 and the values from 1 to 2: the appended JSON is also converted
        // for the value side, because that form is already present.
        QTest::newRow("both forms grow together")
            << Form::Both << Form::Json << qsizetype(3) << qsizetype(2) << qsizetype(3);
        QTest::newRow("an empty result adds nothing")
            << Form::Json << Form::Empty << qsizetype(1) << qsizetype(1) << qsizetype(1);
    }

    void testAppend()
    {
        QFETCH(Form, target);
        QFETCH(Form, appended);
        QFETCH(qsizetype, jsonSize);
        QFETCH(qsizetype, valueSize);
        QFETCH(qsizetype, size);

        auto r = make(target, QStringLiteral("first"));
        r.append(make(appended, QStringLiteral("second")));
        // The size is read first, while the forms are as the append left them. The two reads below
        // may fill in a missing form.
        QCOMPARE(r.size(), size);
        QCOMPARE(r.jsonLdResult().size(), jsonSize);
        QCOMPARE(r.result().size(), valueSize);
    }

    void testFirstElementsKept_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("leftOut");

        QTest::newRow("JSON at the limit") << Form::Json << 10000 << 0 << 0;
        QTest::newRow("JSON beyond the limit") << Form::Json << 10004 << 0 << 4;
        QTest::newRow("values beyond the limit") << Form::Values << 10002 << 0 << 2;
        QTest::newRow("JSON appended beyond the limit") << Form::Json << 6000 << 6000 << 2000;
        QTest::newRow("values appended beyond the limit") << Form::Values << 9999 << 3 << 2;
    }

    // What a document yields is cut to its first 10,000 elements, with one warning.
    void testFirstElementsKept()
    {
        QFETCH(Form, form);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, leftOut);
        const auto events = [form](int from, int count) -> ExtractorResult {
            QJsonArray json;
            QList<QVariant> values;
            for (int i = from; i < from + count; ++i) {
                json.push_back(eventJson(QString::number(i)));
                values.push_back(eventValue(QString::number(i)));
            }
            return form == Form::Json ? ExtractorResult(json) : ExtractorResult(values);
        };
        if (leftOut > 0) {
            // The message has to be announced before the elements are added, and the test fails if
            // it does not come. The announcement covers one occurrence, so a second warning would
            // run into failOnWarning() below.
            QTest::ignoreMessage(QtWarningMsg,
                qPrintable(QStringLiteral("More than 10000 elements in one document, %1 left out").arg(leftOut)));
        }
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        auto r = events(0, first);
        // The names continue from the first part: 6000 and 6000 elements are called 0 to 11999, so
        // the cut must fall after 9999 and drop the end, not the start.
        if (second > 0) {
            r.append(events(first, second));
        }
        const auto kept = r.result();
        QCOMPARE(kept.size(), 10000);
        QCOMPARE(r.jsonLdResult().size(), 10000);
        QCOMPARE(kept.first().value<Event>().name(), QStringLiteral("0"));
        QCOMPARE(kept.last().value<Event>().name(), QStringLiteral("9999"));
    }

    // The opposite direction to testConversionIsKept(): a result built from values has to produce
    // the JSON.
    void testValuesToJson()
    {
        const ExtractorResult r(QList<QVariant> { eventValue(QStringLiteral("x")) });
        const auto json = r.jsonLdResult();
        QCOMPARE(json.size(), 1);
        QCOMPARE(json.at(0).toObject().value(QLatin1String("name")).toString(), QStringLiteral("x"));
    }
};

QTEST_GUILESS_MAIN(ExtractorResultTest)

#include "tst_extractorresult.moc"
