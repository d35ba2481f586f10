/*
 * Checks the JSON-LD helpers for schema.org type names, member renaming and null detection, with
 * no state kept between cases. QTest runs a slot once for each row of the _data slot that shares
 * its name, and QFETCH reads a column by the name given in addColumn, so the two spellings and
 * types have to agree. The expected columns spell out the contract of the helpers, edge cases
 * included.
 */
#include "jsonld/jsonldutil.h"

#include "model/person.h"

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

class JsonLdUtilTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stripped");
        QTest::addColumn<bool>("schemaOrg");

        QTest::newRow("http prefix") << u"http://schema.org/Flight"_s << u"Flight"_s << true;
        QTest::newRow("https prefix") << u"https://schema.org/Flight"_s << u"Flight"_s << true;
        QTest::newRow("no prefix") << u"Flight"_s << u"Flight"_s << false;
        // The two helpers differ here: the namespace check accepts the bare IRI, while stripping
        // needs the slash and leaves the text whole instead of returning an empty name.
        QTest::newRow("IRI without slash") << u"http://schema.org"_s << u"http://schema.org"_s << true;
        QTest::newRow("other vocabulary") << u"http://example.org/Flight"_s << u"http://example.org/Flight"_s << false;
        QTest::newRow("prefix only once")
            << u"http://schema.org/http://schema.org/X"_s << u"http://schema.org/X"_s << true;
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, stripped);
        QFETCH(bool, schemaOrg);
        QCOMPARE(JsonLd::stripSchemaOrgPrefix(name), stripped);
        QCOMPARE(JsonLd::isSchemaOrgNamespace(name), schemaOrg);
        // typeName has to strip the prefix from @type exactly as stripSchemaOrgPrefix does, so the
        // same expected column serves both.
        QCOMPARE(JsonLd::typeName(QJsonObject { { "@type"_L1, name } }), stripped);
    }

    void renameProperty_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("moves") << R"({"a":1,"z":2})"_ba
                               << R"({"b":1,"z":2})"_ba;
        // Presence of the key counts, not its value: a member holding JSON null is still moved.
        QTest::newRow("moves JSON null") << R"({"a":null})"_ba
                                         << R"({"b":null})"_ba;
        // With the target name taken, the source member stays too, so neither value is lost.
        QTest::newRow("never overwrites") << R"({"a":1,"b":2})"_ba
                                          << R"({"a":1,"b":2})"_ba;
        QTest::newRow("missing source") << R"({"c":1})"_ba
                                        << R"({"c":1})"_ba;
    }

    void renameProperty()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        auto obj = QJsonDocument::fromJson(input).object();
        JsonLd::renameProperty(obj, "a"_L1, "b"_L1);
        QCOMPARE(obj, QJsonDocument::fromJson(expected).object());
    }

    void valueIsNull_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("isNull");

        QTest::newRow("NaN") << QVariant(qQNaN()) << true;
        QTest::newRow("zero") << QVariant(0.0) << false;
        QTest::newRow("float NaN") << QVariant(float(qQNaN())) << true;
        QTest::newRow("int zero") << QVariant(0) << false;
        QTest::newRow("false") << QVariant(false) << false;
        QTest::newRow("null text") << QVariant(QString()) << true;
        // An empty string that is not null counts as a value, while the empty list below counts as
        // null.
        QTest::newRow("empty text") << QVariant(u""_s) << false;
        QTest::newRow("empty list") << QVariant(QVariantList()) << true;
        QTest::newRow("list") << QVariant(QVariantList { 1 }) << false;
        QTest::newRow("invalid date") << QVariant(QDate()) << true;
        QTest::newRow("date") << QVariant(QDate(2024, 1, 1)) << false;
        QTest::newRow("null date-time") << QVariant(QDateTime()) << true;
        QTest::newRow("date-time") << QVariant(QDateTime({ 2024, 1, 1 }, {})) << false;
        QTest::newRow("invalid URL") << QVariant(QUrl()) << true;
        QTest::newRow("URL") << QVariant(QUrl(u"https://example.org"_s)) << false;
        QTest::newRow("null variant") << QVariant() << true;
        // A default-constructed value type still counts as a value, even though none of its
        // members has been set.
        QTest::newRow("default value") << QVariant(Person()) << false;
    }

    void valueIsNull()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, isNull);
        QCOMPARE(JsonLd::valueIsNull(value), isNull);
    }
};

QTEST_GUILESS_MAIN(JsonLdUtilTest)
#include "tst_jsonldutil.moc"
