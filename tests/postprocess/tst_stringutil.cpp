/*
 * Data-driven Qt tests that fix the exact behaviour of the StringUtil text helpers, edge cases
 * included. Each check comes as a pair: a slot ending in _data fills a table of named rows, and Qt
 * Test then runs the slot of the same name once per row. QFETCH looks columns up by name and type,
 * so the two halves of a pair must agree on both. The pairs share no state and can run alone or in
 * any order.
 */
#include "postprocess/stringutil.h"

#include <QTest>

using namespace Tavimo;

class StringUtilTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Together the rows draw the line between what is reduced and what is kept: diacritics go and
    // case is folded, Latin ligatures are expanded, but other compatibility forms stay as they
    // are.
    void testSimplifyForMatching_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("umlaut loses diaeresis, case folded") << u"Zürich-Flughafen"_qs << u"zurich-flughafen"_qs;
        QTest::newRow("dotted capital I keeps plain capital I") << u"İzmir"_qs << u"Izmir"_qs;
        QTest::newRow("sharp s has no decomposition") << u"Straße"_qs << u"straße"_qs;
        QTest::newRow("o with stroke has no decomposition") << u"Ørsted"_qs << u"ørsted"_qs;
        // One code unit becomes two here, so the result can be longer than the input.
        QTest::newRow("Latin ligature expanded") << u"\uFB01nal"_qs << u"final"_qs;
        QTest::newRow("accented capital folded and stripped") << u"ÉCOLE"_qs << u"ecole"_qs;
        QTest::newRow("superscript stays") << u"m\u00B2"_qs << u"m\u00B2"_qs;
        // Expanding the fraction would turn 1½ into 11⁄2, which reads as eleven halves.
        QTest::newRow("fraction stays") << u"1\u00BD"_qs << u"1\u00BD"_qs;
        // U+FF21 becomes U+FF41, the wide small letter, and not the ASCII letter a.
        QTest::newRow("wide form folded but stays wide") << u"\uFF21"_qs << u"\uFF41"_qs;
        QTest::newRow("Latin compatibility ligature folded and expanded") << u"\u0132sselmeer"_qs << u"ijsselmeer"_qs;
        QTest::newRow("compatibility form of a symbol stays") << u"20\u2103"_qs << u"20\u2103"_qs;
        QTest::newRow("compatibility form of a Thai letter stays") << u"\u0E33"_qs << u"\u0E33"_qs;
        QTest::newRow("Greek accent stripped") << u"Ά"_qs << u"α"_qs;
        // U+1F686 takes two UTF-16 code units. Both halves have to come through, in order, when
        // the string is handled unit by unit.
        QTest::newRow("astral character kept intact") << u"a\U0001F686b"_qs << u"a\U0001F686b"_qs;
        QTest::newRow("lone surrogate passes through") << QString(QChar(0xD800)) << QString(QChar(0xD800));
        QTest::newRow("empty") << QString() << QString();
    }
    void testSimplifyForMatching()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(StringUtil::simplifyForMatching(input), expected);
    }

    // The rows rank the criteria: an empty side loses, then text with non-ASCII letters beats pure
    // ASCII, then mixed case beats uniform case, and capitals beat lower case. Run length of
    // capitals and total length separate what is still tied, and a full tie gives rhs.
    void testPreferredSpelling_data()
    {
        QTest::addColumn<QString>("lhs");
        QTest::addColumn<QString>("rhs");
        QTest::addColumn<QString>("expected");

        QTest::newRow("mixed case wins among non-ASCII") << u"MÜNCHEN"_qs << u"München"_qs << u"München"_qs;
        QTest::newRow("mixed case wins, either side") << u"München"_qs << u"MÜNCHEN"_qs << u"München"_qs;
        QTest::newRow("non-ASCII wins over mixed ASCII") << u"Munchen"_qs << u"München"_qs << u"München"_qs;
        // The left side is all lower case and the right side mixed, so this row shows that
        // non-ASCII letters outrank case.
        QTest::newRow("non-ASCII wins on the left") << u"münchen"_qs << u"Munchen"_qs << u"münchen"_qs;
        QTest::newRow("capitals win over lower case") << u"BERLIN HBF"_qs << u"berlin hbf"_qs << u"BERLIN HBF"_qs;
        QTest::newRow("capitals win over lower case, right")
            << u"berlin hbf"_qs << u"BERLIN HBF"_qs << u"BERLIN HBF"_qs;
        // The longest run of capitals is 1 in "Berlin Hbf" and 6 in "BERLIN Hbf".
        QTest::newRow("shorter capital run wins when both mixed")
            << u"Berlin Hbf"_qs << u"BERLIN Hbf"_qs << u"Berlin Hbf"_qs;
        QTest::newRow("shorter capital run wins, right") << u"BERLIN Hbf"_qs << u"Berlin Hbf"_qs << u"Berlin Hbf"_qs;
        QTest::newRow("mixed wins over longer all-capitals") << u"PARIS NORD"_qs << u"Paris"_qs << u"Paris"_qs;
        QTest::newRow("longer wins") << u"abc"_qs << u"abcd"_qs << u"abcd"_qs;
        // Both sides are mixed with a longest capital run of 1, so length decides: 13 characters
        // against 9.
        QTest::newRow("longer wins on the left") << u"Frankfurt Hbf"_qs << u"Frankfurt"_qs << u"Frankfurt Hbf"_qs;
        QTest::newRow("equal lower case gives rhs") << u"abcd"_qs << u"efgh"_qs << u"efgh"_qs;
        QTest::newRow("equal runs of mixed gives rhs") << u"Ab Cd"_qs << u"Ef Gh"_qs << u"Ef Gh"_qs;
        QTest::newRow("empty lhs") << QString() << u"x"_qs << u"x"_qs;
        QTest::newRow("empty rhs") << u"x"_qs << QString() << u"x"_qs;
        // If Ö counted as lower case, ÖSTERREICH would look mixed and Österreich all lower case,
        // and the choice would turn round.
        QTest::newRow("non-ASCII capital counts as upper case")
            << u"ÖSTERREICH"_qs << u"Österreich"_qs << u"Österreich"_qs;
        // The digit must not make "A1" look mixed or caseless. It counts as all capitals and so
        // beats "a1", although a tie would have given rhs.
        QTest::newRow("digits are not letters") << u"A1"_qs << u"a1"_qs << u"A1"_qs;
    }
    void testPreferredSpelling()
    {
        QFETCH(QString, lhs);
        QFETCH(QString, rhs);
        QFETCH(QString, expected);
        // The result is a view into lhs or rhs, so both strings must stay alive and unchanged
        // while it is used; toString() makes the copy for the comparison.
        const auto result = StringUtil::preferredSpelling(lhs, rhs);
        QCOMPARE(result.toString(), expected);
        // The result refers to one of the arguments, not to a copy.
        QVERIFY(result.data() == lhs.constData() || result.data() == rhs.constData());
    }

    // The expected values are the length of the shared prefix divided by the length of the longer
    // string. The f suffix matters, because a double streamed into a float column fails the type
    // check of the test table.
    void testCommonPrefixRatio_data()
    {
        QTest::addColumn<QString>("lhs");
        QTest::addColumn<QString>("rhs");
        QTest::addColumn<float>("expected");

        // The 7 letters of "bahnhof" are shared and the longer string has 14, hence 7 / 14 = 0.5.
        QTest::newRow("prefix relative to longer, case folded") << u"Bahnhof"_qs << u"bahnhofstrasse"_qs << 0.5f;
        QTest::newRow("symmetric") << u"bahnhofstrasse"_qs << u"Bahnhof"_qs << 0.5f;
        QTest::newRow("identical") << u"Berlin"_qs << u"Berlin"_qs << 1.0f;
        QTest::newRow("identical but case") << u"BERLIN"_qs << u"berlin"_qs << 1.0f;
        QTest::newRow("nothing in common") << u"abc"_qs << u"xyz"_qs << 0.0f;
        QTest::newRow("empty lhs") << QString() << u"abc"_qs << 0.0f;
        QTest::newRow("empty rhs") << u"abc"_qs << QString() << 0.0f;
        // Two empty strings would mean 0 / 0; the defined answer is 0, not 1 as for other
        // identical strings.
        QTest::newRow("both empty") << QString() << QString() << 0.0f;
        // The match ends at ü against u, so just the Z counts: 1 of 6.
        QTest::newRow("diacritics are not folded") << u"Zürich"_qs << u"Zurich"_qs << 1.0f / 6.0f;
    }
    void testCommonPrefixRatio()
    {
        QFETCH(QString, lhs);
        QFETCH(QString, rhs);
        QFETCH(float, expected);
        // QCOMPARE compares floats with a relative tolerance, which absorbs rounding in 1/6, while
        // an expected 0 has to be met exactly.
        QCOMPARE(StringUtil::commonPrefixRatio(lhs, rhs), expected);
    }

    void testCleanText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("named entity") << u"Caf&eacute; &amp; Bar"_qs << u"Café & Bar"_qs;
        QTest::newRow("decimal reference") << u"K&#246;ln"_qs << u"Köln"_qs;
        QTest::newRow("hex reference") << u"K&#xF6;ln"_qs << u"Köln"_qs;
        // The entity has to be resolved before white space is collapsed. In the other order the
        // non-breaking space would be left next to the ordinary one.
        QTest::newRow("non-breaking space collapses with white space") << u"Gate&nbsp; A12"_qs << u"Gate A12"_qs;
        QTest::newRow("white space trimmed and collapsed") << u"  Berlin \n\t Hbf  "_qs << u"Berlin Hbf"_qs;
        // Entities are resolved in a single pass: "&amp;amp;" gives "&amp;", and a second pass
        // would wrongly reduce that to "&".
        QTest::newRow("entity producing an ampersand is not resolved again") << u"&amp;amp;"_qs << u"&amp;"_qs;
        QTest::newRow("unknown entity stays") << u"a &foo; b"_qs << u"a &foo; b"_qs;
        QTest::newRow("plain text unchanged") << u"Platform 7"_qs << u"Platform 7"_qs;
        QTest::newRow("empty") << QString() << QString();
    }
    void testCleanText()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(StringUtil::cleanText(input), expected);
    }

    // Some small letters are spelled out with an added e, and remaining letters merely lose their
    // diacritics. Letters that have neither a spelling nor a decomposition stay, so the result can
    // still contain non-ASCII characters.
    void testToAsciiApproximation_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("umlauts spelled out") << u"äöü"_qs << u"aeoeue"_qs;
        QTest::newRow("o with stroke spelled out") << u"øre"_qs << u"oere"_qs;
        QTest::newRow("o with double acute spelled out") << u"Győr"_qs << u"Gyoer"_qs;
        QTest::newRow("capital O with stroke unchanged") << u"Øresund"_qs << u"Øresund"_qs;
        // The spelling-out covers ä but not Ä, so this gives "Arger" and not "Aerger".
        QTest::newRow("capital umlaut only loses its diaeresis") << u"Ärger"_qs << u"Arger"_qs;
        QTest::newRow("acute dropped") << u"Café"_qs << u"Cafe"_qs;
        QTest::newRow("sharp s unchanged") << u"Straße"_qs << u"Straße"_qs;
        QTest::newRow("case kept") << u"Zürich"_qs << u"Zuerich"_qs;
        QTest::newRow("empty") << QString() << QString();
    }
    void testToAsciiApproximation()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(StringUtil::toAsciiApproximation(input), expected);
    }

    void testStartsWithAfterSpace_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<bool>("expected");

        // The data left after the white space must be longer than the prefix, not just equal to
        // it: "{" against "{" fails, while "{x" in the next row passes.
        QTest::newRow("white space then only the prefix") << QByteArray("  {") << QByteArray("{") << false;
        QTest::newRow("white space, prefix and more") << QByteArray("  {x") << QByteArray("{") << true;
        QTest::newRow("no white space") << QByteArray("[1]") << QByteArray("[") << true;
        QTest::newRow("tab, newline, vertical tab, form feed, CR")
            << QByteArray("\t\n\v\f\r<html>") << QByteArray("<html") << true;
        QTest::newRow("other byte before prefix") << QByteArray("x{}") << QByteArray("{") << false;
        // The explicit size is needed because a QByteArray built from a plain C string would end
        // at the NUL and be empty.
        QTest::newRow("NUL is not white space") << QByteArray("\0{}", 3) << QByteArray("{") << false;
        QTest::newRow("prefix differs") << QByteArray("  <x") << QByteArray("{") << false;
        QTest::newRow("only white space") << QByteArray("   ") << QByteArray("{") << false;
        QTest::newRow("empty data") << QByteArray() << QByteArray("{") << false;
        QTest::newRow("data shorter than prefix") << QByteArray(" <ht") << QByteArray("<html") << false;
        // These two bytes are a non-breaking space in UTF-8. The check works on single bytes and
        // skips ASCII white space only.
        QTest::newRow("byte above 0x7F") << QByteArray("\xC2\xA0{}") << QByteArray("{") << false;
    }
    void testStartsWithAfterSpace()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, prefix);
        QFETCH(bool, expected);
        QCOMPARE(StringUtil::startsWithAfterSpace(data, prefix.constData()), expected);
    }

    void testDropPunctuationOnly_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // A null and an empty QString compare equal, so whether the result is null needs a column
        // and a check of its own.
        QTest::addColumn<bool>("isNull");

        QTest::newRow("two hyphens") << u"--"_qs << QString() << true;
        QTest::newRow("single slash") << u"/"_qs << QString() << true;
        QTest::newRow("en dash and full stop") << u"\u2013."_qs << QString() << true;
        QTest::newRow("empty") << u""_qs << QString() << true;
        // The spaces are not punctuation, so the input as a whole is not punctuation only. It is
        // then simplified to "-", which is kept although "--" gives null.
        QTest::newRow("hyphen between spaces kept") << u" - "_qs << u"-"_qs << false;
        QTest::newRow("white space simplified") << u"  A  12 "_qs << u"A 12"_qs << false;
        QTest::newRow("brackets are not dropped") << u"()"_qs << u"()"_qs << false;
        QTest::newRow("text with punctuation kept") << u"12-A"_qs << u"12-A"_qs << false;
    }
    void testDropPunctuationOnly()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QFETCH(bool, isNull);
        const auto result = StringUtil::dropPunctuationOnly(input);
        QCOMPARE(result, expected);
        QCOMPARE(result.isNull(), isNull);
    }

    void testStripLeadingZeros_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("leading zeros removed") << u"0042"_qs << u"42"_qs;
        // A value of zero leaves nothing behind, so callers cannot tell "000" from an empty input
        // by the result.
        QTest::newRow("zeros only become empty") << u"000"_qs << QString();
        QTest::newRow("empty stays empty") << QString() << QString();
        QTest::newRow("inner and trailing zeros kept") << u"1020"_qs << u"1020"_qs;
        QTest::newRow("only leading zeros, not after other characters") << u" 007"_qs << u" 007"_qs;
    }
    void testStripLeadingZeros()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(StringUtil::stripLeadingZeros(input), expected);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(StringUtilTest)

#include "tst_stringutil.moc"
