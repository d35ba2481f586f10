/*
 * Checks the element layout and the postal code pattern the repository yields for a country code,
 * and that a filled Address still renders as a geo URI query. Expected layouts are spelled out as
 * element lists and compared whole, so a changed order, separator or literal fails the row. The
 * tables run the Qt Test way: a _data slot fills rows and the slot of the same name runs once per
 * row, fetching columns by name. Another slot works without a table and walks the two-letter
 * codes, to catch a bad pattern in a country that no row names.
 */
#include <addrela/address.h>
#include <addrela/addressformatrepository.h>

#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Addrela;

// addColumn() and QFETCH look a column's type up in Qt's meta-type system, which is how a whole
// element list can be a table cell.
Q_DECLARE_METATYPE(QList<Addrela::AddressFormatElement>)

using E = AddressFormatElement;

class AddressFormatTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testElements_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<AddressFormatScriptPreference>("script");
        QTest::addColumn<QList<AddressFormatElement>>("elements");

        // The factory is static, so its plain address serves as a short function for the rows
        // below.
        const auto f = &E::fieldElement;
        const auto sep = E::separatorElement();
        QTest::newRow("DE") << u"DE"_s << AddressFormatScriptPreference::Local
                            << QList<E> { f(AddressFormatField::Name), sep, f(AddressFormatField::Organization), sep,
                                   f(AddressFormatField::StreetAddress), sep, f(AddressFormatField::PostalCode),
                                   E::literalElement(u" "_s), f(AddressFormatField::Locality) };
        // The default layout has no postal code, so a lookup that missed on lower case and fell
        // back to the default would fail this row.
        QTest::newRow("lower-case code") << u"de"_s << AddressFormatScriptPreference::Local
                                         << QList<E> { f(AddressFormatField::Name), sep,
                                                f(AddressFormatField::Organization), sep,
                                                f(AddressFormatField::StreetAddress), sep,
                                                f(AddressFormatField::PostalCode), E::literalElement(u" "_s),
                                                f(AddressFormatField::Locality) };
        QTest::newRow("US, literal between fields")
            << u"US"_s << AddressFormatScriptPreference::Local
            << QList<E> { f(AddressFormatField::Name), sep, f(AddressFormatField::Organization), sep,
                   f(AddressFormatField::StreetAddress), sep, f(AddressFormatField::Locality),
                   E::literalElement(u", "_s), f(AddressFormatField::Region), E::literalElement(u" "_s),
                   f(AddressFormatField::PostalCode) };
        // The list starts with a literal rather than a field, and the order runs from postal code
        // down to name, the reverse of the Latin row below. Together the two rows show that the
        // script argument selects the layout.
        QTest::newRow("JP local, non-ASCII literal")
            << u"JP"_s << AddressFormatScriptPreference::Local
            << QList<E> { E::literalElement(u"〒"_s), f(AddressFormatField::PostalCode), sep,
                   f(AddressFormatField::Region), sep, f(AddressFormatField::StreetAddress), sep,
                   f(AddressFormatField::Organization), sep, f(AddressFormatField::Name) };
        QTest::newRow("JP Latin") << u"JP"_s << AddressFormatScriptPreference::Latin
                                  << QList<E> { f(AddressFormatField::Name), sep, f(AddressFormatField::Organization),
                                         sep, f(AddressFormatField::StreetAddress), E::literalElement(u", "_s),
                                         f(AddressFormatField::Region), sep, f(AddressFormatField::PostalCode) };
        // QQ lies in the range ISO 3166 leaves to private use, so no real country can claim it
        // later.
        QTest::newRow("unknown country: default layout")
            << u"QQ"_s << AddressFormatScriptPreference::Local
            << QList<E> { f(AddressFormatField::Name), sep, f(AddressFormatField::Organization), sep,
                   f(AddressFormatField::StreetAddress), sep, f(AddressFormatField::Locality) };
        // A single letter is not a country code at all, yet it must give the same layout as an
        // unknown one, not an empty list.
        QTest::newRow("malformed code: default layout")
            << u"D"_s << AddressFormatScriptPreference::Local
            << QList<E> { f(AddressFormatField::Name), sep, f(AddressFormatField::Organization), sep,
                   f(AddressFormatField::StreetAddress), sep, f(AddressFormatField::Locality) };
    }
    void testElements()
    {
        QFETCH(QString, country);
        QFETCH(AddressFormatScriptPreference, script);
        QFETCH(QList<AddressFormatElement>, elements);
        QCOMPARE(
            AddressFormatRepository::formatForCountry(country, script, AddressFormatPreference::Generic).elements(),
            elements);
    }

    // An empty pattern cell means the pattern's text is not compared, and an empty postalCode cell
    // means the country must have no pattern. GB uses the first case: its pattern is tested just
    // by matching.
    void testPostalCodePattern_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("postalCode");

        QTest::newRow("DE") << u"DE"_s << uR"(\d{5})"_s << u"10115"_s;
        // The sample takes the optional +4 branch. The pattern brings two capture groups of its
        // own, which matters for how the result is read in the test.
        QTest::newRow("US with ZIP+4") << u"US"_s << uR"((\d{5})(?:[ \-](\d{4}))?)"_s << u"95014-1010"_s;
        // For 317 the branch 1[0-2] fails on the 3, then [1-9] takes 3 and \d{2} takes 17.
        QTest::newRow("BH anchors stripped") << u"BH"_s << uR"((?:|\b)(?:1[0-2]|[1-9])\d{2}(?:|\b))"_s << u"317"_s;
        QTest::newRow("GB") << u"GB"_s << QString() << u"SW1A 1AA"_s;
        QTest::newRow("no postal codes") << u"AE"_s << QString() << QString();
        QTest::newRow("unknown country") << u"QQ"_s << QString() << QString();
    }
    void testPostalCodePattern()
    {
        QFETCH(QString, country);
        QFETCH(QString, pattern);
        QFETCH(QString, postalCode);
        const auto re = AddressFormatRepository::formatForCountry(
            country, AddressFormatScriptPreference::Local, AddressFormatPreference::Generic)
                            .postalCodeRegularExpression();
        if (!pattern.isEmpty()) {
            QCOMPARE(re, pattern);
        }
        if (postalCode.isEmpty()) {
            QVERIFY(re.isEmpty());
            return;
        }
        // embedded as the post-processor does, between other text
        const QRegularExpression embedded(u"^(?<postalCode>"_s + re + u") (?<locality>\\S.*)"_s);
        QVERIFY2(embedded.isValid(), qPrintable(embedded.pattern()));
        // For DE the subject is "10115 Town": the pattern takes 10115, the literal space follows,
        // and locality gets Town. For GB the pattern must consume the inner space of "SW1A 1AA"
        // and leave the next one.
        const auto m = embedded.match(postalCode + u" Town"_s);
        QVERIFY(m.hasMatch());
        // Read by name because groups inside the pattern shift the numbers: with the US pattern
        // locality is group 4, not 2. The whole code must be captured, 95014-1010 and not just
        // 95014.
        QCOMPARE(m.captured(u"postalCode"), postalCode);
    }

    // every country's pattern must embed: no anchors or flags of its own, valid
    void testAllPatternsEmbeddable()
    {
        // Counts the non-empty patterns, since the loop skips countries without one.
        int patterns = 0;
        for (char a = 'A'; a <= 'Z'; ++a) {
            for (char b = 'A'; b <= 'Z'; ++b) {
                const auto re
                    = AddressFormatRepository::formatForCountry(QString(QChar::fromLatin1(a)) + QChar::fromLatin1(b),
                        AddressFormatScriptPreference::Local, AddressFormatPreference::Generic)
                          .postalCodeRegularExpression();
                if (re.isEmpty()) {
                    continue;
                }
                ++patterns;
                // An unbalanced parenthesis would clash with the surrounding group and make the
                // expression invalid.
                QVERIFY2(QRegularExpression(u"x(?:"_s + re + u")y"_s).isValid(), qPrintable(re));
                QVERIFY2(!re.startsWith(u"(?i"_s) && !re.startsWith(u'^') && !re.endsWith(u'$'), qPrintable(re));
            }
        }
        // Without this lower bound a lookup that returned nothing would skip all 676 codes and
        // pass. It is a minimum rather than an exact count, so added patterns do not break it.
        QVERIFY(patterns >= 180);
    }

    // The line breaks of the DE layout come out as ", ", the literal space between postal code and
    // locality stays, and the country code is appended. Name and organization are unset and must
    // leave no stray separators behind.
    void testAddressStillFormats()
    {
        Address a;
        QVERIFY(a.isEmpty());
        a.setStreet(u"Main Street 1"_s);
        a.setPostalCode(u"10115"_s);
        a.setLocality(u"Berlin"_s);
        a.setCountry(u"DE"_s);
        QCOMPARE(a.formatted(AddressFormatStyle::GeoUriQuery, {}, {}), u"Main Street 1, 10115 Berlin, DE"_s);
    }
};

QTEST_GUILESS_MAIN(AddressFormatTest)

#include "tst_addressformat.moc"
