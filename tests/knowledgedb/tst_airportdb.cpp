/*
 * Checks airport lookup by code, the search for airports in free text, and the sorted tables and
 * word pools both rest on. A text is split by WordTokenizer and normalised, and its words are
 * looked up in two indexes: one for words that name a single airport, one for words that several
 * airports share. Codes written in the text only choose among airports found by name. Index
 * records hold an offset and a length into a pool of UTF-8 text and lead to airports by row, so
 * the table checks guard ranges that other tests read through.
 */
#include <knowledgedb/airportdb.h>
#include <knowledgedb/tables_p.h>
#include <knowledgedb/wordtokenizer.h>

#include "postprocess/stringutil.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace Tavimo;
using namespace Tavimo::KnowledgeDb;

class AirportDbTest : public QObject
{
    Q_OBJECT
private:
    static QStringList codes(const std::vector<IataCode> &v)
    {
        QStringList l;
        for (const auto c : v) {
            l.push_back(c.toString());
        }
        return l;
    }

private Q_SLOTS:
    void testAirport_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("country");
        QTest::addColumn<float>("lat");
        QTest::addColumn<float>("lon");
        QTest::addColumn<QString>("zone");

        QTest::newRow("FRA") << u"FRA"_s << u"DE"_s << 50.033f << 8.571f << u"Europe/Berlin"_s;
        QTest::newRow("LHR") << u"LHR"_s << u"GB"_s << 51.471f << -0.462f << u"Europe/London"_s;
        QTest::newRow("CDG") << u"CDG"_s << u"FR"_s << 49.013f << 2.550f << u"Europe/Paris"_s;
        QTest::newRow("JFK") << u"JFK"_s << u"US"_s << 40.640f << -73.779f << u"America/New_York"_s;
        QTest::newRow("SVO") << u"SVO"_s << u"RU"_s << 55.973f << 37.415f << u"Europe/Moscow"_s;
        QTest::newRow("first row") << u"AAA"_s << u"PF"_s << -17.353f << -145.510f << u"Pacific/Tahiti"_s;
    }
    void testAirport()
    {
        QFETCH(QString, code);
        QFETCH(QString, country);
        QFETCH(float, lat);
        QFETCH(float, lon);
        QFETCH(QString, zone);

        const IataCode iata(code);
        const auto c = coordinateForAirport(iata);
        QVERIFY(c.isValid());
        // The slack of 0.01 degrees is about 1.1 km in latitude, so small corrections of the data
        // pass: 50.033 accepts roughly 50.024 to 50.042.
        QVERIFY(std::abs(c.latitude - lat) < 0.01f);
        QVERIFY(std::abs(c.longitude - lon) < 0.01f);
        QCOMPARE(countryForAirport(iata).toString(), country);
        QCOMPARE(timezoneForAirport(iata).id(), zone.toUtf8());
    }

    void testUnknownAirport_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("not in the table") << u"QQQ"_s;
        QTest::newRow("malformed") << u"fr"_s;
        // Well formed and the largest three-letter code, so a search ends past the last row and
        // must not read there.
        QTest::newRow("beyond the last row") << u"ZZZ"_s;
    }
    void testUnknownAirport()
    {
        QFETCH(QString, code);
        const IataCode iata(code);
        QVERIFY(!coordinateForAirport(iata).isValid());
        QVERIFY(std::isnan(coordinateForAirport(iata).latitude));
        QVERIFY(!countryForAirport(iata).isValid());
        QVERIFY(!timezoneForAirport(iata).isValid());
    }

    void testTableSorted()
    {
        for (std::size_t i = 1; i < Internal::airportTableSize; ++i) {
            // Strictly smaller rules out duplicate codes as well as disorder.
            QVERIFY(Internal::airportTable[i - 1].iataCode < Internal::airportTable[i].iataCode);
        }
        QVERIFY(Internal::airportTableSize >= 7836);
    }

    void testTokenizer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");

        // Hyphen, comma and blank separate words, and runs under three letters are dropped, here
        // "de" and the T of T2; MUC in the last row is just long enough.
        QTest::newRow("white space and punctuation")
            << u"Paris-Charles de Gaulle, T2"_s << QStringList { u"Paris"_s, u"Charles"_s, u"Gaulle"_s };
        QTest::newRow("digits split") << u"Terminal2Berlin"_s << QStringList { u"Terminal"_s, u"Berlin"_s };
        QTest::newRow("no-break space") << u"Frankfurt\u00A0Main"_s << QStringList { u"Frankfurt"_s, u"Main"_s };
        QTest::newRow("short runs only") << u"T2 A"_s << QStringList {};
        QTest::newRow("empty") << QString() << QStringList {};
        QTest::newRow("trailing word") << u"to MUC"_s << QStringList { u"MUC"_s };
    }
    void testTokenizer()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        Internal::WordTokenizer tokenizer(text);
        QCOMPARE(tokenizer.toStringList(), words);
        // toStringList() uses up the tokenizer, so the same object shows what happens past the
        // end: next() gives an empty word.
        QVERIFY(!tokenizer.hasNext());
        QVERIFY(tokenizer.next().isEmpty());
    }

    void testNameSearch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("result");

        QTest::newRow("unique word") << u"London Heathrow"_s << QStringList { u"LHR"_s };
        // The word heathrow belongs to one airport, so it decides the result and the shared word
        // paris has no say.
        QTest::newRow("unique word beats shared words") << u"Heathrow Paris"_s << QStringList { u"LHR"_s };
        QTest::newRow("unique word of CDG") << u"Paris Charles de Gaulle"_s << QStringList { u"CDG"_s };
        QTest::newRow("shared word") << u"Brussels"_s << QStringList { u"BRU"_s, u"CRL"_s };
        QTest::newRow("explicit code in the name result") << u"Brussels BRU"_s << QStringList { u"BRU"_s };
        QTest::newRow("explicit code outside the result") << u"Brussels CDG"_s << QStringList { u"BRU"_s, u"CRL"_s };
        // A code only narrows a set found by name; with no name word there is no set, and the
        // result is empty.
        QTest::newRow("explicit code alone") << u"JFK"_s << QStringList {};
        QTest::newRow("explicit code after city") << u"New York JFK"_s << QStringList { u"JFK"_s };
        // Intl is read as international. It shares no airport with the Brussels set and is ignored
        // here, but in the next row it comes first and starts the set, and Brussels then leaves
        // nothing.
        QTest::newRow("international passed over when disjoint")
            << u"Brussels Intl"_s << QStringList { u"BRU"_s, u"CRL"_s };
        QTest::newRow("international first starts the set") << u"Intl Brussels"_s << QStringList {};
        QTest::newRow("umlaut spelt out") << u"Muenchen"_s << QStringList { u"MUC"_s };
        QTest::newRow("diacritics") << u"München Flughafen"_s << QStringList { u"MUC"_s };
        QTest::newRow("case folding") << u"HEATHROW"_s << QStringList { u"LHR"_s };
        // Read as a whole, orly and heathrow name two airports. The words before Terminal give ORY
        // alone, and that shorter result is taken.
        QTest::newRow("words before terminal narrow the result")
            << u"Paris Orly Terminal 2 Heathrow"_s << QStringList { u"ORY"_s };
        // Before Terminal there is only Paris, which fits several airports, so the result for the
        // whole text stands.
        QTest::newRow("terminal pass not adopted when not narrower")
            << u"Paris Terminal 2 Orly"_s << QStringList { u"ORY"_s };
        QTest::newRow("explicit code picks from city") << u"Paris ORY"_s << QStringList { u"ORY"_s };
        QTest::newRow("explicit code picks from municipality") << u"Paris CDG"_s << QStringList { u"CDG"_s };
        QTest::newRow("short runs only") << u"T2 A"_s << QStringList {};
        QTest::newRow("nothing known") << u"Xyzzyplugh"_s << QStringList {};
        QTest::newRow("two explicit codes") << u"Brussels BRU CRL"_s << QStringList { u"BRU"_s, u"CRL"_s };
    }
    void testNameSearch()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, result);
        QCOMPARE(codes(iataCodesFromName(name)), result);
    }

    // A written code that is also the unique name word of another airport is
    // ambiguous: the check gives up and the name result stands.
    void testExplicitCodeThatIsAnotherAirportsName()
    {
        const auto word = [](const Internal::UniqueNameRecord &r) {
            return QString::fromUtf8(Internal::uniqueNamePool + r.offset(), r.length);
        };
        // The pair of airports is looked up in the tables instead of being written down, so the
        // test keeps working when the data changes.
        for (std::size_t i = 0; i < Internal::uniqueNameIndexSize; ++i) {
            const auto w = word(Internal::uniqueNameIndex[i]);
            const IataCode code(w.toUpper());
            const auto owner = IataCode(Internal::airportTable[Internal::uniqueNameIndex[i].row].iataCode);
            // Keeps a word only if in capitals it is the code of another existing airport, and if
            // normalising that code gives the word back; otherwise the search would not look it up
            // under this word.
            if (!code.isValid() || code == owner || !coordinateForAirport(code).isValid()
                || Internal::normalizeNameWord(code.toString()) != w) {
                continue;
            }
            // a unique name word of the airport the code stands for
            for (std::size_t j = 0; j < Internal::uniqueNameIndexSize; ++j) {
                const auto &r = Internal::uniqueNameIndex[j];
                const auto other = word(r);
                // Four or more letters keep this word from being taken for a code itself, and
                // plain a to z avoids letters that normalising might alter.
                if (IataCode(Internal::airportTable[r.row].iataCode) != code || other.size() < 4
                    || !std::all_of(other.begin(), other.end(), [](QChar c) { return c >= u'a' && c <= u'z'; })) {
                    continue;
                }
                // The word leads to the airport the code stands for, and the code, read as a word,
                // leads to its owner, so two airports are expected.
                const auto result = codes(iataCodesFromName(QString(other + u' ' + code.toString())));
                QVERIFY2(
                    result.size() == 2, qPrintable(other + u' ' + code.toString() + u" -> "_s + result.join(u',')));
                QVERIFY(result.contains(code.toString()));
                QVERIFY(result.contains(owner.toString()));
                return;
            }
        }
        QSKIP("no such word in the table");
    }

    void testPass()
    {
        std::vector<IataCode> result;
        // The words go in already in lower case, and the result comes out in code order: CDG
        // before LHR although heathrow was first.
        Internal::iataCodesFromWords({ u"heathrow"_s, u"gaulle"_s }, result);
        QCOMPARE(codes(result), (QStringList { u"CDG"_s, u"LHR"_s }));
        QCOMPARE(Internal::iataCodeForUniqueName(u"heathrow"), IataCode("LHR"));
        // One letter less and one letter more must both miss; a lookup that compared only the
        // shorter length would accept them.
        QVERIFY(!Internal::iataCodeForUniqueName(u"heathro").isValid());
        QVERIFY(!Internal::iataCodeForUniqueName(u"heathrowx").isValid());
        QCOMPARE(Internal::normalizeNameWord(u"Intl"), u"international"_s);
    }

    // Every word the index holds is one the search can produce: normalising it
    // again changes nothing. The normalisation takes one step only, so a
    // character it produces from another (İ gives I, ấ gives â) may change once
    // more; such a character must at least be one the normalisation yields.
    void testStoredWordsAreNormalized()
    {
        QSet<QChar> produced;
        // The counter is wider than 16 bits because a char16_t could never exceed 0xFFFF and the
        // loop would not end.
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            const QChar ch { char16_t(c) };
            for (const QChar out : StringUtil::simplifyForMatching(QStringView(&ch, 1))) {
                produced.insert(out);
            }
        }
        const auto checkWord = [&produced](QByteArrayView bytes) {
            const auto word = QString::fromUtf8(bytes);
            // A stored word must come back as a single token; one with a digit in it or only two
            // letters long could never be found by the search.
            QCOMPARE(Internal::WordTokenizer(word).toStringList(), QStringList { word });
            const auto again = StringUtil::simplifyForMatching(word);
            if (again == word) {
                return;
            }
            for (const QChar c : word) {
                QVERIFY2(produced.contains(c), qPrintable(word));
            }
        };
        for (std::size_t i = 0; i < Internal::uniqueNameIndexSize; ++i) {
            const auto &r = Internal::uniqueNameIndex[i];
            // The range is checked before the slice is read, since a failing QVERIFY leaves the
            // test at once.
            QVERIFY(r.offset() + r.length <= Internal::uniqueNamePoolSize);
            checkWord(QByteArrayView(Internal::uniqueNamePool + r.offset(), r.length));
            QVERIFY(r.row < Internal::airportTableSize);
        }
        for (std::size_t i = 0; i < Internal::sharedNameIndexSize; ++i) {
            const auto &r = Internal::sharedNameIndex[i];
            QVERIFY(std::size_t(r.offset) + r.length <= Internal::sharedNamePoolSize);
            checkWord(QByteArrayView(Internal::sharedNamePool + r.offset, r.length));
            // With fewer than two airports the word would be a unique one, which belongs in the
            // other index.
            QVERIFY(r.count >= 2);
            QVERIFY(std::size_t(r.first) + r.count <= Internal::airportRowListSize);
        }
    }

    // records beyond 64 kB of pool need the 24-bit offset
    void testWordsFarIntoThePool()
    {
        // A pool of 65536 bytes or less would fit a 16-bit offset, and this test would prove
        // nothing.
        QVERIFY(Internal::uniqueNamePoolSize > 0x10000);
        for (std::size_t i = 0; i < Internal::uniqueNameIndexSize; i += 97) {
            const auto &r = Internal::uniqueNameIndex[i];
            const auto word = QString::fromUtf8(Internal::uniqueNamePool + r.offset(), r.length);
            QCOMPARE(Internal::iataCodeForUniqueName(word).value(), uint32_t(Internal::airportTable[r.row].iataCode));
        }
    }
};

QTEST_GUILESS_MAIN(AirportDbTest)

#include "tst_airportdb.moc"
