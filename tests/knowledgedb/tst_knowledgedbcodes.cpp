/*
 * Checks how station, airport and country codes are packed into small integers and back, plus
 * coordinate validity and enum reflection. The code types parse text on construction and fall back
 * to the value 0 when it does not fit, which isValid() and toString() then report as invalid and
 * empty. The expected numbers spell out the bit layout, so a change of layout shows up here even
 * if both directions still agree.
 */
#include <knowledgedb/alphaid.h>
#include <knowledgedb/knowledgedb.h>
#include <knowledgedb/stationidentifier.h>

#include <QMetaEnum>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Tavimo;
using namespace Tavimo::KnowledgeDb;

class KnowledgeDbCodesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testAlphaId_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("letters");
        QTest::addColumn<uint>("packed");

        // Five bits per letter with A as 1: F is 6 and R is 18, so 6144 + 576 + 1 = 6721, the
        // value checked again further down.
        QTest::newRow("FRA packs first letter highest") << u"FRA"_s << 3 << ((6u << 10) | (18u << 5) | 1u);
        // Counting letters from 1 keeps the smallest code at 1057, clear of the 0 that marks
        // invalid text.
        QTest::newRow("AAA is the smallest three-letter code") << u"AAA"_s << 3 << ((1u << 10) | (1u << 5) | 1u);
        QTest::newRow("DE as country code") << u"DE"_s << 2 << ((4u << 5) | 5u);
        QTest::newRow("lower case gives 0") << u"fra"_s << 3 << 0u;
        QTest::newRow("two letters for three gives 0") << u"FR"_s << 3 << 0u;
        QTest::newRow("four letters for three gives 0") << u"FRAN"_s << 3 << 0u;
        QTest::newRow("digit gives 0") << u"FR1"_s << 3 << 0u;
        QTest::newRow("non-ASCII letter gives 0") << u"ÄBC"_s << 3 << 0u;
        QTest::newRow("empty gives 0") << QString() << 3 << 0u;
        QTest::newRow("zero letters gives 0") << QString() << 0 << 0u;
    }
    void testAlphaId()
    {
        QFETCH(QString, text);
        QFETCH(int, letters);
        QFETCH(uint, packed);
        QCOMPARE(Internal::alphaIdFromString(text, letters), packed);
        // Zero stands for rejected input, which cannot be turned back into the text it came from.
        if (packed) {
            QCOMPARE(Internal::alphaIdToString(packed, letters), text);
        }
    }

    void testAlphaIdOrderAndNull()
    {
        QVERIFY(Internal::alphaIdToString(0, 3).isNull());
        QVERIFY(IataCode("AAA") < IataCode("AAB"));
        // With the first letter in the highest bits, numeric order is alphabetical order: AZZ is
        // 1882 and BAA is 2081.
        QVERIFY(IataCode("AZZ") < IataCode("BAA"));
        QCOMPARE(IataCode("FRA").value(), 6721u);
        QCOMPARE(IataCode("FRA").toString(), u"FRA"_s);
        QVERIFY(!IataCode("fra").isValid());
        QCOMPARE(ViaRailStationCode("TRTO").toString(), u"TRTO"_s);
        QVERIFY(ViaRailStationCode("ZZZZ").value() < (1u << 20));
    }

    void testUicIdentifier_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("value");

        QTest::newRow("seven digits") << u"8000105"_s << 8000105u;
        // Dropping the last digit of 80001055 leaves 8000105, so both spellings name the same
        // station.
        QTest::newRow("eighth digit is a check digit") << u"80001055"_s << 8000105u;
        QTest::newRow("not a number") << u"80o0105"_s << 0u;
        QTest::newRow("negative") << u"-8000105"_s << 0u;
        QTest::newRow("2^32") << u"4294967296"_s << 0u;
        QTest::newRow("empty") << QString() << 0u;
        // nine digits stay above 24 bits after the check digit is dropped:
        // truncated they would name an unrelated station
        QTest::newRow("too wide for three bytes") << u"800010555"_s << 0u;
    }
    void testUicIdentifier()
    {
        QFETCH(QString, text);
        QFETCH(uint, value);
        QCOMPARE(UICIdentiferBase(text).value(), value);
        QCOMPARE(IBNR(text).value(), value);
        QCOMPARE(UICStation(text).value(), value);
    }

    void testFiveAlphaId_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");

        QTest::newRow("SNCF code") << u"FRPNO"_s << true;
        QTest::newRow("largest") << u"ZZZZZ"_s << true;
        QTest::newRow("smallest") << u"AAAAA"_s << true;
        QTest::newRow("digit") << u"FRPN0"_s << false;
        QTest::newRow("lower case") << u"FRPNo"_s << false;
        QTest::newRow("four letters") << u"FRPN"_s << false;
        QTest::newRow("six letters") << u"FRPNOX"_s << false;
    }
    void testFiveAlphaId()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const SncfStationId id(text);
        QCOMPARE(id.isValid(), valid);
        QCOMPARE(id.toString(), valid ? text : QString());
        if (valid) {
            // Five letters at five bits each would need 25 bits. The 26^5 = 11881376 combinations
            // do fit into three bytes, which hold 16777216 values, so the packing has to be denser
            // than for the shorter codes.
            QVERIFY(id.value() <= 0xFFFFFFu);
        }
    }

    void testVrStationCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("value");

        // Six bits per letter, the first at bit 18: 8, 11 and 9 give 2097152 + 45056 + 576 =
        // 2142784. Unused low bits stay 0, which is how a shorter code is told from a longer one.
        QTest::newRow("HKI") << u"HKI"_s << 2142784u;
        QTest::newRow("two letters") << u"TL"_s << ((20u << 18) | (12u << 12));
        // Ä and Ö follow Z as 27 and 28.
        QTest::newRow("A umlaut") << u"ÄHT"_s << ((27u << 18) | (8u << 12) | (20u << 6));
        QTest::newRow("O umlaut") << u"KÖÖ"_s << ((11u << 18) | (28u << 12) | (28u << 6));
        QTest::newRow("four letters") << u"ABCD"_s << ((1u << 18) | (2u << 12) | (3u << 6) | 4u);
        QTest::newRow("one letter") << u"H"_s << 0u;
        QTest::newRow("five letters") << u"HKIAB"_s << 0u;
        QTest::newRow("lower case") << u"hki"_s << 0u;
        QTest::newRow("lower-case umlaut") << u"äht"_s << 0u;
    }
    void testVrStationCode()
    {
        QFETCH(QString, text);
        QFETCH(uint, value);
        const VRStationCode code(text);
        QCOMPARE(code.value(), value);
        QCOMPARE(code.toString(), value ? text : QString());
    }

    void testCoordinate()
    {
        QVERIFY(!Coordinate().isValid());
        // One NaN is enough to make the pair invalid.
        QVERIFY(!Coordinate(8.6f, NAN).isValid());
        QVERIFY(!Coordinate(NAN, 50.1f).isValid());
        QVERIFY(Coordinate(8.6f, 50.1f).isValid());
    }

    void testEnumsByReflection()
    {
        const auto side = QMetaEnum::fromType<DrivingSide>();
        QCOMPARE(side.valueToKey(int(DrivingSide::Left)), "Left");
        const auto plugs = QMetaEnum::fromType<PowerPlugTypes>();
        QVERIFY(plugs.isFlag());
        // A combination of flags has no single key, so valueToKeys() joins the names with a bar;
        // this needs the type to be registered as a flag.
        QCOMPARE(plugs.valueToKeys(TypeC | TypeF), QByteArray("TypeC|TypeF"));
    }
};

QTEST_GUILESS_MAIN(KnowledgeDbCodesTest)

#include "tst_knowledgedbcodes.moc"
