/*
 * Pins down how HTML character references are replaced in a string. A reference that is malformed,
 * unknown or out of range has to come through unchanged, so those rows hold the same text in both
 * columns.
 */
#include <glyphor/glyphorcharsets.h>

#include <QTest>

using namespace Glyphor;

class GlyphorCharsetsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testResolveEntities_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("named") << u"&lt;b&gt; &amp; &quot;"_qs << u"<b> & \""_qs;
        QTest::newRow("named is case-sensitive") << u"&Auml;&auml;"_qs << u"Ää"_qs;
        QTest::newRow("named beyond Latin-1") << u"&euro;&hellip;"_qs << u"€…"_qs;
        QTest::newRow("decimal") << u"&#65;&#228;"_qs << u"Aä"_qs;
        QTest::newRow("hex, either case of x and digits") << u"&#x41;&#XE4;&#xe4;"_qs << u"Aää"_qs;
        // U+1F686 does not fit one UTF-16 unit; the QString must hold the pair D83D DE86.
        QTest::newRow("astral code point becomes a surrogate pair") << u"&#x1F686;"_qs << u"\U0001F686"_qs;
        QTest::newRow("highest code point") << u"&#x10FFFF;"_qs << u"\U0010FFFF"_qs;
        QTest::newRow("beyond U+10FFFF stays") << u"&#x110000;"_qs << u"&#x110000;"_qs;
        // 1114112 is 0x110000, one above the highest code point.
        QTest::newRow("decimal beyond U+10FFFF stays") << u"&#1114112;"_qs << u"&#1114112;"_qs;
        // The number exceeds even 64 bits; an accumulator that wrapped around could land on a
        // valid code point.
        QTest::newRow("digits overflowing 32 bits stay")
            << u"&#99999999999999999999;"_qs << u"&#99999999999999999999;"_qs;
        QTest::newRow("high surrogate stays") << u"&#xD800;"_qs << u"&#xD800;"_qs;
        // 57343 is 0xDFFF, the last low surrogate.
        QTest::newRow("low surrogate stays") << u"&#57343;"_qs << u"&#57343;"_qs;
        QTest::newRow("zero stays") << u"&#0;"_qs << u"&#0;"_qs;
        QTest::newRow("no digits stays") << u"&#; &#x;"_qs << u"&#; &#x;"_qs;
        // The whole reference stays; it must not be read as &#6; with the rest left over.
        QTest::newRow("hex digit in decimal stays") << u"&#6A;"_qs << u"&#6A;"_qs;
        QTest::newRow("unknown name stays") << u"&bogus; &amp;"_qs << u"&bogus; &"_qs;
        QTest::newRow("named without semicolon stays") << u"AT&T &amp text"_qs << u"AT&T &amp text"_qs;
        QTest::newRow("numeric without semicolon stays") << u"&#65 &#x41"_qs << u"&#65 &#x41"_qs;
        QTest::newRow("overlong name stays")
            << u"&aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;"_qs << u"&aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;"_qs;
        QTest::newRow("lone and trailing ampersands") << u"& && &"_qs << u"& && &"_qs;
        // The first ampersand stays as text, and the second must still be tried as the start of a
        // reference.
        QTest::newRow("ampersand right before a reference") << u"&&amp;"_qs << u"&&"_qs;
        // Replacement is a single pass: a second one would turn the resulting &lt; into <.
        QTest::newRow("result is not resolved again") << u"&amp;lt;"_qs << u"&lt;"_qs;
        QTest::newRow("non-ASCII in name stays") << u"&ämp;"_qs << u"&ämp;"_qs;
        QTest::newRow("no reference") << u"plain text"_qs << u"plain text"_qs;
        QTest::newRow("empty") << QString() << QString();
    }
    void testResolveEntities()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(GlyphorCharsets::resolveEntities(input), expected);
    }
};

QTEST_GUILESS_MAIN(GlyphorCharsetsTest)

#include "tst_glyphorcharsets.moc"
