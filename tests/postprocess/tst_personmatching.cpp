/*
 * Checks when MergeUtil::isSamePerson() treats two names as one person. Persons are built either
 * with a full name alone or with separate given and family names, because the two forms are
 * matched by different rules. The rows cover titles, case, diacritics, spelled-out umlauts,
 * shortened given names and swapped order, and the test asks about each pair in both directions.
 */
#include "model/person.h"
#include "postprocess/mergeutil.h"

#include <QTest>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {
// Given and family name stay unset, so the comparison has nothing but the full name to work with.
Person fullName(const QString &name)
{
    Person p;
    p.setName(name);
    return p;
}

Person splitName(const QString &given, const QString &family, const QString &name = {})
{
    Person p;
    p.setGivenName(given);
    p.setFamilyName(family);
    p.setName(name);
    return p;
}
} // namespace

class PersonMatchingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testIsSamePerson_data()
    {
        QTest::addColumn<Person>("lhs");
        QTest::addColumn<Person>("rhs");
        QTest::addColumn<bool>("same");

        QTest::newRow("boarding-pass name with title")
            << fullName(u"SMITH/JOHN MR"_s) << fullName(u"Smith/John"_s) << true;
        QTest::newRow("boarding-pass name with longer title")
            << fullName(u"SMITH/JOHN MRS"_s) << fullName(u"Smith/John"_s) << true;
        QTest::newRow("boarding-pass name with MS")
            << fullName(u"SMITH/JANE MS"_s) << fullName(u"Smith/Jane"_s) << true;
        QTest::newRow("diacritics removed") << fullName(u"Jöhn Smith"_s) << fullName(u"John Smith"_s) << true;
        QTest::newRow("case only") << fullName(u"JOHN SMITH"_s) << fullName(u"john smith"_s) << true;
        // The "h" of "John" has no counterpart, and a leftover letter means another person. Two
        // rows below, the leftover "2." is accepted because it holds no letters.
        QTest::newRow("a letter left over") << fullName(u"John Smith"_s) << fullName(u"Jon Smith"_s) << false;
        QTest::newRow("different people") << fullName(u"John Smith"_s) << fullName(u"Jane Doe"_s) << false;
        QTest::newRow("digits and punctuation left over")
            << fullName(u"John Smith 2."_s) << fullName(u"John Smith"_s) << true;

        QTest::newRow("given and family names")
            << splitName(u"John"_s, u"Smith"_s) << splitName(u"JOHN"_s, u"SMITH"_s) << true;
        QTest::newRow("different family names")
            << splitName(u"John"_s, u"Smith"_s) << splitName(u"John"_s, u"Smyth"_s) << false;
        // "Jo" is the start of "Johannes", which is enough when the family names agree. "Hannes"
        // is contained in it too, but at the end, and is refused.
        QTest::newRow("abbreviated given name")
            << splitName(u"Johannes"_s, u"Smith"_s) << splitName(u"Jo"_s, u"Smith"_s) << true;
        QTest::newRow("given name not a prefix")
            << splitName(u"Johannes"_s, u"Smith"_s) << splitName(u"Hannes"_s, u"Smith"_s) << false;
        QTest::newRow("family name against a full name")
            << splitName(u"Johannes"_s, u"Smith"_s) << fullName(u"SMITH"_s) << true;
        // umlauts spelled out in ASCII by one source
        QTest::newRow("transliterated family name")
            << splitName(u"Jürgen"_s, u"Müller"_s) << splitName(u"Juergen"_s, u"Mueller"_s) << true;
        QTest::newRow("transliterated full name")
            << fullName(u"Jürgen Müller"_s) << fullName(u"Juergen Mueller"_s) << true;

        QTest::newRow("full names in other order") << fullName(u"Smith John"_s) << fullName(u"John Smith"_s) << true;
        QTest::newRow("other order, case ignored") << fullName(u"SMITH JOHN"_s) << fullName(u"john smith"_s) << true;
        // Order is forgiven but spacing is not: the extra space stops the swapped match.
        QTest::newRow("other order with a doubled space")
            << fullName(u"Smith  John"_s) << fullName(u"John Smith"_s) << false;

        // Two persons without names must not match, or unrelated bookings lacking a name would be
        // taken for one traveller's.
        QTest::newRow("no names at all") << Person() << Person() << false;
        QTest::newRow("one without name") << Person() << fullName(u"John Smith"_s) << false;
    }
    void testIsSamePerson()
    {
        QFETCH(Person, lhs);
        QFETCH(Person, rhs);
        QFETCH(bool, same);
        QCOMPARE(MergeUtil::isSamePerson(lhs, rhs), same);
        // Asked again with the sides exchanged, since the answer must not depend on which source
        // came first.
        QCOMPARE(MergeUtil::isSamePerson(rhs, lhs), same);
    }
};

QTEST_GUILESS_MAIN(PersonMatchingTest)

#include "tst_personmatching.moc"
