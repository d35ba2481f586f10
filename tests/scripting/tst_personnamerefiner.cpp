/*
 * Checks how raw, mostly upper-case person names are matched against free text and replaced by the
 * spelling found there. The tests climb from the letter and honorific checks through the search
 * for one name to a whole person, and finally to values that contain persons. A _data slot fills a
 * table, and Qt Test then runs the slot of the same name without the suffix once per row, which
 * reads the columns with QFETCH. Inputs and expected values are built side by side in the rows, so
 * one row does not depend on another.
 */
#include "scripting/personnamerefiner.h"

#include "model/flightreservation.h"
#include "model/person.h"
#include "model/ticket.h"

#include <QTest>

using namespace Tavimo;

namespace {
// The family name comes first, and swapped arguments would compile without complaint. Leaving out
// name passes an empty string, which suits persons that have just a family and a given name.
Person makePerson(const QString &family, const QString &given, const QString &name = {})
{
    Person p;
    p.setFamilyName(family);
    p.setGivenName(given);
    p.setName(name);
    return p;
}
} // namespace

// Qt Test finds the private slots through the meta-object, hence Q_OBJECT and the moc file
// included at the end. QFETCH looks up a column by its name at run time, so a renamed or retyped
// column has to be changed in both slots of a pair.
class PersonNameRefinerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testIsSameLetter_data()
    {
        QTest::addColumn<QChar>("a");
        QTest::addColumn<QChar>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("equal") << QChar(u'a') << QChar(u'a') << true;
        // An accent may be missing on either side, as here and in the next row. With é against è
        // both letters carry one and the two differ, so that pair must not match.
        QTest::newRow("accent against plain") << QChar(u'é') << QChar(u'e') << true;
        QTest::newRow("plain against accent") << QChar(u'u') << QChar(u'ü') << true;
        QTest::newRow("two different accents") << QChar(u'é') << QChar(u'è') << false;
        QTest::newRow("different letters") << QChar(u'a') << QChar(u'b') << false;
        // U+FB01 is the fi ligature. It breaks up into f and i by a compatibility decomposition,
        // which must not be taken for a letter losing its accent.
        QTest::newRow("compatibility decomposition") << QChar(u'\uFB01') << QChar(u'f') << false;
        // Unicode gives ø no decomposition into o plus a mark, so the pair counts as two different
        // letters.
        QTest::newRow("letter without decomposition") << QChar(u'ø') << QChar(u'o') << false;
    }
    void testIsSameLetter()
    {
        QFETCH(QChar, a);
        QFETCH(QChar, b);
        QFETCH(bool, same);
        QCOMPARE(PersonNameRefiner::isSameLetter(a.unicode(), b.unicode()), same);
    }

    void testIsHonorific_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("honorific");
        QTest::newRow("MR") << QStringLiteral("MR") << true;
        // White space around the word is ignored, but the word itself has to match exactly, case
        // included.
        QTest::newRow("MRS with white space") << QStringLiteral(" MRS ") << true;
        QTest::newRow("DR") << QStringLiteral("DR") << true;
        QTest::newRow("MS") << QStringLiteral("MS") << true;
        QTest::newRow("case-sensitive") << QStringLiteral("Mr") << false;
        QTest::newRow("other word") << QStringLiteral("MISS") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void testIsHonorific()
    {
        QFETCH(QString, text);
        QFETCH(bool, honorific);
        QCOMPARE(PersonNameRefiner::isHonorific(text), honorific);
    }

    // The comparison ignores case and the result is the text's own spelling. Where nothing fits,
    // the name comes back as it was passed in, so an expected SMITH means that no replacement took
    // place.
    void testFindSpelling_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spelling");
        QTest::newRow("diacritic tolerated")
            << QStringLiteral("Müller, John") << QStringLiteral("MULLER") << QStringLiteral("Müller");
        // MR stands in the name but not in the text. The name may match without it, and the result
        // then has no title either.
        QTest::newRow("honorific missing at the text's end")
            << QStringLiteral("Müller, John") << QStringLiteral("JOHN MR") << QStringLiteral("John");
        QTest::newRow("honorific missing before more text")
            << QStringLiteral("John Smith") << QStringLiteral("JOHN MR") << QStringLiteral("John");
        // Here the text has the title as well, yet the result stops before it.
        QTest::newRow("trailing honorific dropped from the text")
            << QStringLiteral("Smith MR") << QStringLiteral("SMITH MR") << QStringLiteral("Smith");
        // A hit has to end where the word ends: Smith is followed by the s of son, so it does not
        // count. The next row asks the same of the start, where the d of Gold precedes.
        QTest::newRow("letter follows") << QStringLiteral("Smithson") << QStringLiteral("SMITH")
                                        << QStringLiteral("SMITH");
        QTest::newRow("letter precedes") << QStringLiteral("Goldsmith") << QStringLiteral("SMITH")
                                         << QStringLiteral("SMITH");
        // The first hit is spelled exactly like the name and brings nothing new, so the search has
        // to go on to the later Smith.
        QTest::newRow("same spelling passed over")
            << QStringLiteral("SMITH booked for Smith") << QStringLiteral("SMITH") << QStringLiteral("Smith");
        // The name has no space but the text does. The space is skipped while comparing, yet kept
        // in the result, which ends before Heide.
        QTest::newRow("space in the text passed over")
            << QStringLiteral("Von Der Heide") << QStringLiteral("VONDER") << QStringLiteral("Von Der");
        QTest::newRow("space passed over before a missing honorific")
            << QStringLiteral("Von Der, Hans") << QStringLiteral("VONDER MR") << QStringLiteral("Von Der");
        // The second letter is at odds, é against È, while the later è and È agree. One such clash
        // is enough to reject the hit.
        QTest::newRow("different accent")
            << QStringLiteral("Hélène") << QStringLiteral("HÈLÈNE") << QStringLiteral("HÈLÈNE");
        QTest::newRow("not in the text") << QStringLiteral("Jane Doe") << QStringLiteral("SMITH")
                                         << QStringLiteral("SMITH");
        // The text runs out after three of the five letters, so the comparison has to stop there
        // and report no hit.
        QTest::newRow("text ends inside the name")
            << QStringLiteral("Smi") << QStringLiteral("SMITH") << QStringLiteral("SMITH");
        QTest::newRow("one character") << QStringLiteral("X y") << QStringLiteral("X") << QStringLiteral("X");
        QTest::newRow("empty text") << QString() << QStringLiteral("SMITH") << QStringLiteral("SMITH");
    }
    void testFindSpelling()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, spelling);
        QCOMPARE(PersonNameRefiner::findSpelling(text, name), spelling);
    }

    void testRefinePerson_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Person>("person");
        QTest::addColumn<Person>("refined");
        QTest::newRow("family and given name") << QStringLiteral("Passenger: Müller, John")
                                               << makePerson(QStringLiteral("MULLER"), QStringLiteral("JOHN MR"))
                                               << makePerson(QStringLiteral("Müller"), QStringLiteral("John"));
        // The 16 letters of the family name and the 3 of ALE make 19 characters, enough for the
        // given name to count as cut short. It is extended to the whole word that stands beside
        // the family name.
        QTest::newRow("cut-short given name completed")
            << QStringLiteral("Alejandro Martinezgonzalez")
            << makePerson(QStringLiteral("MARTINEZGONZALEZ"), QStringLiteral("ALE"))
            << makePerson(QStringLiteral("Martinezgonzalez"), QStringLiteral("Alejandro"));
        // The text has the family name in capitals too, so it stays as it is, while the given name
        // is still found behind the slash.
        QTest::newRow("completed after a slash")
            << QStringLiteral("MARTINEZGONZALEZ / Alejandro")
            << makePerson(QStringLiteral("MARTINEZGONZALEZ"), QStringLiteral("ALE"))
            << makePerson(QStringLiteral("MARTINEZGONZALEZ"), QStringLiteral("Alejandro"));
        QTest::newRow("completed after a comma")
            << QStringLiteral("Martinezgonzalez, Alejandro")
            << makePerson(QStringLiteral("MARTINEZGONZALEZ"), QStringLiteral("ALE"))
            << makePerson(QStringLiteral("Martinezgonzalez"), QStringLiteral("Alejandro"));
        // 0xDC00 is a low surrogate with no high one before it, so the text is not valid UTF-16.
        // The names after it must be found all the same.
        QTest::newRow("completed in a text with a lone surrogate")
            << (QChar(0xDC00) + QStringLiteral(" Alejandro Martinezgonzalez"))
            << makePerson(QStringLiteral("MARTINEZGONZALEZ"), QStringLiteral("ALE"))
            << makePerson(QStringLiteral("Martinezgonzalez"), QStringLiteral("Alejandro"));
        // The surrogate counts as one QChar, so the length is again 16 + 3 = 19, but no word in
        // the text begins with these three units and the given name stays unchanged.
        QTest::newRow("lone surrogate in a cut-short given name")
            << QStringLiteral("Alejandro Martinezgonzalez")
            << makePerson(QStringLiteral("MARTINEZGONZALEZ"), QStringLiteral("AL") + QChar(0xD800))
            << makePerson(QStringLiteral("Martinezgonzalez"), QStringLiteral("AL") + QChar(0xD800));
        // 16 + 2 = 18 is one character less than in the rows above, so AL stays although Alejandro
        // begins with it.
        QTest::newRow("not cut short at 18 characters")
            << QStringLiteral("Alejandro Martinezgonzalez")
            << makePerson(QStringLiteral("MARTINEZGONZALEZ"), QStringLiteral("AL"))
            << makePerson(QStringLiteral("Martinezgonzalez"), QStringLiteral("AL"));
        QTest::newRow("name only") << QStringLiteral("Ticket for John Smith")
                                   << makePerson({}, {}, QStringLiteral("JOHN SMITH"))
                                   << makePerson({}, {}, QStringLiteral("John Smith"));
        // The full name is refined when it stands alone, as in the row above. Beside a given and a
        // family name it keeps its capitals, even though the text offers a better spelling.
        QTest::newRow("name kept beside given and family name")
            << QStringLiteral("John Smith")
            << makePerson(QStringLiteral("SMITH"), QStringLiteral("JOHN"), QStringLiteral("JOHN SMITH"))
            << makePerson(QStringLiteral("Smith"), QStringLiteral("John"), QStringLiteral("JOHN SMITH"));
        // The text has no match, but the spaces around the family name are removed nevertheless.
        QTest::newRow("unknown name trimmed")
            << QStringLiteral("Jane Doe") << makePerson(QStringLiteral(" SMITH "), QStringLiteral("X"))
            << makePerson(QStringLiteral("SMITH"), QStringLiteral("X"));
    }
    void testRefinePerson()
    {
        // Has to come before the call under test, because it acts on warnings logged from here on.
        // A warning fails the row, so the rows with lone surrogates must also pass silently.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QFETCH(QString, text);
        QFETCH(Person, person);
        QFETCH(Person, refined);
        const auto r = PersonNameRefiner::refinePerson(text, person);
        QCOMPARE(r.familyName(), refined.familyName());
        QCOMPARE(r.givenName(), refined.givenName());
        QCOMPARE(r.name(), refined.name());
    }

    void testRefineAll_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("refined");

        const auto text = QStringLiteral("Passenger: Müller, John");
        const auto raw = makePerson(QStringLiteral("MULLER"), QStringLiteral("JOHN"));
        const auto fine = makePerson(QStringLiteral("Müller"), QStringLiteral("John"));

        QTest::newRow("person") << QVariant::fromValue(raw) << QVariant::fromValue(fine);

        Ticket ticket;
        ticket.setUnderName(raw);
        // The same raw list ends up in the input and in the expected ticket, so a refineAll that
        // went into lists would fail the row.
        ticket.setSubjectOf({ QVariant::fromValue(raw) });
        FlightReservation res;
        res.setUnderName(QVariant::fromValue(raw));
        res.setReservedTicket(QVariant::fromValue(ticket));
        // The order matters: res has taken the ticket while its person was raw, and the ticket is
        // now changed and reused for the expected reservation. Done earlier, this would put the
        // refined person into the input as well.
        ticket.setUnderName(fine);
        FlightReservation refinedRes;
        refinedRes.setUnderName(QVariant::fromValue(fine));
        refinedRes.setReservedTicket(QVariant::fromValue(ticket)); // the list keeps its raw person
        QTest::newRow("reservation and its ticket, not lists")
            << QVariant::fromValue(res) << QVariant::fromValue(refinedRes);

        // The explicit QVariant around the braces makes the list itself the value under test.
        QTest::newRow("list untouched") << QVariant(QVariantList { QVariant::fromValue(raw) })
                                        << QVariant(QVariantList { QVariant::fromValue(raw) });
        QTest::newRow("string untouched") << QVariant(QStringLiteral("MULLER")) << QVariant(QStringLiteral("MULLER"));
        // Both columns hold the same pointer, cast so that the variant stores a QObject pointer
        // and not one to the test class.
        QTest::newRow("QObject untouched")
            << QVariant::fromValue(static_cast<QObject *>(this)) << QVariant::fromValue(static_cast<QObject *>(this));
        QTest::newRow("null") << QVariant() << QVariant();
    }
    void testRefineAll()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, refined);
        QCOMPARE(PersonNameRefiner::refineAll(QStringLiteral("Passenger: Müller, John"), value), refined);
    }
};

// Supplies a main() with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(PersonNameRefinerTest)

#include "tst_personnamerefiner.moc"
