#include "engine/extractorresult.h"
#include "model/event.h"

#include <QJsonObject>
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
        QTest::newRow("onto an empty result both forms are taken over")
            << Form::Empty << Form::Both << qsizetype(2) << qsizetype(1) << qsizetype(2);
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
        QCOMPARE(r.size(), size);
        QCOMPARE(r.jsonLdResult().size(), jsonSize);
        QCOMPARE(r.result().size(), valueSize);
    }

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
