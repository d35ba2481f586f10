/*
 * Builds the airport table and an index from name words to airports. Rows from the CSV are
 * filtered and collected by IATA code, then numbered in code order, and those numbers are what the
 * word index refers to. Words that belong to one airport go into one index with the row stored
 * inline; words shared by several point into a common row list. The two results are written to
 * separate source files.
 */
#include "csvfile.h"
#include "generators.h"
#include "sourcewriter.h"

#include <knowledgedb/airportdb.h>
#include <knowledgedb/alphaid.h>
#include <knowledgedb/wordtokenizer.h>

#include <QMap>
#include <QSet>

#include <map>

using namespace Tavimo;

namespace {
struct Airport
{
    KnowledgeDb::IataCode code;
    KnowledgeDb::CountryId country;
    float lat;
    float lon;
    // A set, so a word found in both name and municipality counts once and lists the airport's row
    // only once.
    QSet<QByteArray> words;
};
} // namespace

// Heliports are not where flights in documents go.
static bool keepAirport(const QString &type)
{
    return type != "heliport"_L1 && type != "closed"_L1;
}

// Names nearly every row carries tell nothing.
static bool isStopWord(const QByteArray &word)
{
    return word == "airport";
}

void generateAirports(const GeneratorPaths &paths)
{
    const CsvFile csv(paths.airportsCsv());
    std::map<uint32_t, Airport> airports; // by code, so rows come out sorted
    for (qsizetype i = 0; i < csv.size(); ++i) {
        if (!keepAirport(csv.value(i, u"type"_s))) {
            continue;
        }
        const KnowledgeDb::IataCode code(csv.value(i, u"iata_code"_s));
        // Rows without a usable IATA code are skipped silently, whereas a repeated code further
        // down is an error.
        if (!code.isValid()) {
            continue;
        }
        bool latOk = false, lonOk = false;
        Airport a { code, KnowledgeDb::CountryId(csv.value(i, u"iso_country"_s)),
            csv.value(i, u"latitude_deg"_s).toFloat(&latOk), csv.value(i, u"longitude_deg"_s).toFloat(&lonOk), {} };
        // One unreadable coordinate discards both, so a row never pairs a real latitude with a
        // made-up longitude.
        if (!latOk || !lonOk) {
            a.lat = a.lon = NAN;
        }
        for (const auto &column : { u"name"_s, u"municipality"_s, u"keywords"_s }) {
            const auto text = csv.value(i, column);
            KnowledgeDb::Internal::WordTokenizer tokenizer(text);
            while (tokenizer.hasNext()) {
                const auto word = KnowledgeDb::Internal::normalizeNameWord(tokenizer.next()).toUtf8();
                if (!isStopWord(word)) {
                    a.words.insert(word);
                }
            }
        }
        check(airports.emplace(code.value(), std::move(a)).second, u"duplicate IATA code "_s + code.toString());
    }
    // Row numbers are stored as uint16_t in the word index; more rows would make them wrap.
    check(airports.size() <= 0xFFFF, u"airport rows exceed 16 bits"_s);

    QStringList rows;
    QMap<QByteArray, QList<uint16_t>> wordRows; // sorted by UTF-8 bytes
    uint16_t row = 0;
    uint32_t previousCode = 0;
    for (const auto &[code, a] : airports) {
        check(code > previousCode, u"airport codes out of order"_s);
        previousCode = code;
        // Longitude is written before latitude, the reverse of the order in Airport. The position
        // in this list must equal the row number recorded for the words below.
        rows.push_back(
            u"{%1, %2, %3, %4}"_s.arg(code).arg(a.country.value()).arg(floatLiteral(a.lon), floatLiteral(a.lat)));
        for (const auto &w : a.words) {
            wordRows[w].push_back(row);
        }
        ++row;
    }

    QByteArray uniquePool, sharedPool;
    QStringList uniqueIndex, sharedIndex, rowList;
    qsizetype rowListSize = 0;
    QByteArray previousWord;
    for (auto it = wordRows.begin(); it != wordRows.end(); ++it) {
        // An empty word sorts first and cannot be greater than the initially empty previousWord,
        // hence the exception.
        check(it.key().isEmpty() || previousWord < it.key(), u"name words out of byte order"_s);
        previousWord = it.key();
        auto rowsOfWord = it.value();
        std::sort(rowsOfWord.begin(), rowsOfWord.end());
        check(it.key().size() <= 0xFF, u"name word longer than 255 bytes: "_s + QString::fromUtf8(it.key()));
        if (rowsOfWord.size() == 1) {
            const auto offset = uniquePool.size();
            check(offset + it.key().size() <= 0xFFFFFF, u"unique-name pool exceeds 24 bits"_s);
            uniquePool += it.key();
            // The 24-bit offset is split into its upper 16 and lower 8 bits: 70000 becomes 273 and
            // 112, as 273 * 256 + 112 = 70000. The pool has no terminators, so the length is part
            // of the record.
            uniqueIndex.push_back(
                u"{%1, %2, %3, %4}"_s.arg(offset >> 8).arg(offset & 0xFF).arg(it.key().size()).arg(rowsOfWord.front()));
        } else {
            const auto offset = sharedPool.size();
            check(offset <= 0xFFFF, u"shared-name pool exceeds 16 bits"_s);
            check(rowListSize <= 0xFFFF && rowsOfWord.size() <= 0xFFFF, u"airport-row list exceeds 16 bits"_s);
            sharedPool += it.key();
            // Stores where the word's rows start in the row list and how many there are. With 10
            // entries already listed, a word in two airports gets start 10 and count 2, and the
            // next shared word starts at 12.
            sharedIndex.push_back(
                u"{%1, %2, %3, %4}"_s.arg(offset).arg(it.key().size()).arg(rowListSize).arg(rowsOfWord.size()));
            for (const auto r : rowsOfWord) {
                rowList.push_back(QString::number(r));
            }
            rowListSize += rowsOfWord.size();
        }
    }
    std::printf(
        "airports: %zu rows, %lld unique words (%lld bytes), %lld shared words (%lld bytes), %lld row-list entries\n",
        airports.size(), qlonglong(uniqueIndex.size()), qlonglong(uniquePool.size()), qlonglong(sharedIndex.size()),
        qlonglong(sharedPool.size()), qlonglong(rowListSize));

    SourceWriter table(u"knowledgedb/tables_p.h"_s, u"Tavimo::KnowledgeDb::Internal"_s);
    table.array(u"AirportRow"_s, u"airportTable"_s, rows);
    table.write(paths.output + "/lib/knowledgedb/generated/airporttable.cpp"_L1);

    // These records hold row numbers of the table written above, so both files have to come from
    // the same run.
    SourceWriter names(u"knowledgedb/tables_p.h"_s, u"Tavimo::KnowledgeDb::Internal"_s);
    names.array(u"UniqueNameRecord"_s, u"uniqueNameIndex"_s, uniqueIndex);
    names.pool(u"uniqueNamePool"_s, uniquePool);
    names.array(u"SharedNameRecord"_s, u"sharedNameIndex"_s, sharedIndex);
    names.pool(u"sharedNamePool"_s, sharedPool);
    names.array(u"uint16_t"_s, u"airportRowList"_s, rowList);
    names.write(paths.output + "/lib/knowledgedb/generated/airportnames.cpp"_L1);
}
