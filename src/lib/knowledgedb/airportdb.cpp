/*
 * Answers questions about an airport from its code, and finds candidate codes for an airport name
 * given as free text. The code lookups share one row search and return default-constructed values
 * for unknown codes. A name is split and normalised, then matched against words that identify one
 * airport and, if none hits, against words that several airports share. Further attempts with
 * altered words replace the candidates only when they narrow them down, and a code written in the
 * name can pick one of them. Candidate lists stay sorted and free of duplicates throughout.
 */
#include "knowledgedb/airportdb.h"
#include "knowledgedb/tables_p.h"
#include "knowledgedb/timezonedb.h"
#include "knowledgedb/wordtokenizer.h"

#include "postprocess/stringutil.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace Tavimo::KnowledgeDb {

static const Internal::AirportRow *airportRow(IataCode iataCode)
{
    if (!iataCode.isValid()) {
        return nullptr;
    }
    return Internal::findRecord(Internal::airportTable, Internal::airportTable + Internal::airportTableSize,
        iataCode.value(), [](const Internal::AirportRow &r) { return uint32_t(r.iataCode); });
}

Coordinate coordinateForAirport(IataCode iataCode)
{
    const auto row = airportRow(iataCode);
    return row ? Coordinate(row->longitude, row->latitude) : Coordinate();
}

CountryId countryForAirport(IataCode iataCode)
{
    const auto row = airportRow(iataCode);
    return row ? CountryId(row->country) : CountryId();
}

QTimeZone timezoneForAirport(IataCode iataCode)
{
    const auto row = airportRow(iataCode);
    if (!row) {
        return {};
    }
    // The latitude comes first here, whereas Coordinate takes the longitude first.
    return timezoneForLocation(row->latitude, row->longitude, CountryId(row->country).toString(), {});
}

// Plain byte order of the UTF-8 words; a prefix sorts first.
static bool wordLess(QByteArrayView lhs, QByteArrayView rhs)
{
    // The common length is compared first and the size breaks a tie, so "ber" sorts before
    // "berlin". Empty views skip memcmp, as their data pointer may be null.
    const auto n = std::min(lhs.size(), rhs.size());
    const auto c = n > 0 ? std::memcmp(lhs.data(), rhs.data(), size_t(n)) : 0;
    return c < 0 || (c == 0 && lhs.size() < rhs.size());
}

static QByteArrayView uniqueWord(const Internal::UniqueNameRecord &r)
{
    const auto offset = r.offset();
    // A record that reaches past the pool yields an empty word instead of a read outside it.
    if (offset + r.length > Internal::uniqueNamePoolSize) {
        return {};
    }
    return QByteArrayView(Internal::uniqueNamePool + offset, r.length);
}

static QByteArrayView sharedWord(const Internal::SharedNameRecord &r)
{
    if (size_t(r.offset) + r.length > Internal::sharedNamePoolSize) {
        return {};
    }
    return QByteArrayView(Internal::sharedNamePool + r.offset, r.length);
}

// The records must be sorted by their words in the order of wordLess. The equality check is needed
// because the search also stops at the next larger word.
template<typename Record, typename WordOf>
static const Record *findWord(const Record *begin, const Record *end, QByteArrayView word, WordOf wordOf)
{
    const auto it = std::lower_bound(
        begin, end, word, [&wordOf](const Record &r, QByteArrayView w) { return wordLess(wordOf(r), w); });
    return (it != end && wordOf(*it) == word) ? it : nullptr;
}

static IataCode codeOfRow(uint16_t row)
{
    return row < Internal::airportTableSize ? IataCode(Internal::airportTable[row].iataCode) : IataCode();
}

// iataCodesFromName runs a binary search on the list, which depends on this order.
static void insertSorted(std::vector<IataCode> &codes, IataCode code)
{
    const auto it = std::lower_bound(codes.begin(), codes.end(), code);
    if (it == codes.end() || *it != code) {
        codes.insert(it, code);
    }
}

QString Internal::normalizeNameWord(QStringView word)
{
    auto s = StringUtil::simplifyForMatching(word);
    // Both spellings have to end up as one word, also because iataCodesFromWords treats
    // "international" specially.
    if (s == "intl"_L1) {
        return u"international"_s;
    }
    return s;
}

IataCode Internal::iataCodeForUniqueName(QStringView word)
{
    const auto utf8 = word.toUtf8();
    const auto r = findWord(uniqueNameIndex, uniqueNameIndex + uniqueNameIndexSize, QByteArrayView(utf8), uniqueWord);
    return r ? codeOfRow(r->row) : IataCode();
}

// Expects codes to be empty on entry, since anything in it would suppress the search by shared
// words. Two words that are unique to different airports yield both codes.
void Internal::iataCodesFromWords(const QStringList &words, std::vector<IataCode> &codes)
{
    for (const auto &w : words) {
        const auto code = iataCodeForUniqueName(w);
        if (code.isValid()) {
            insertSorted(codes, code);
        }
    }
    if (!codes.empty()) {
        return;
    }

    // rows of the airports all words so far have in common; empty until the first shared word
    std::vector<uint16_t> rows;
    bool haveRows = false;
    for (const auto &w : words) {
        const auto utf8 = w.toUtf8();
        const auto r
            = findWord(sharedNameIndex, sharedNameIndex + sharedNameIndexSize, QByteArrayView(utf8), sharedWord);
        // A word that is not in the index is ignored; it does not empty the intersection.
        if (!r || size_t(r->first) + r->count > airportRowListSize) {
            continue;
        }
        std::vector<uint16_t> wordRows(airportRowList + r->first, airportRowList + r->first + r->count);
        if (!std::is_sorted(wordRows.begin(), wordRows.end())) { // the generator sorts them, but need not
            std::sort(wordRows.begin(), wordRows.end());
        }
        if (!haveRows || rows.empty()) {
            rows = std::move(wordRows);
            haveRows = true;
            continue;
        }
        std::vector<uint16_t> common;
        // Both inputs must be sorted, and the output is too. Rows {3, 7, 9} and {7, 9, 12} leave
        // {7, 9}, which the next known word narrows further.
        std::set_intersection(rows.begin(), rows.end(), wordRows.begin(), wordRows.end(), std::back_inserter(common));
        if (common.empty()) {
            // "international" names so many airports that it says little
            if (w == "international"_L1) {
                continue;
            }
            // The words contradict each other, so the name gives no candidates; codes is still
            // empty at this point.
            return;
        }
        rows = std::move(common);
    }
    for (const auto row : rows) {
        insertSorted(codes, codeOfRow(row));
    }
}

// Takes the new result when it is non-empty and narrows the current one down.
static void adoptIfNarrower(std::vector<IataCode> &current, std::vector<IataCode> &&candidate)
{
    // On equal size the earlier result stays: two candidates replace five, but not another two.
    if (!candidate.empty() && (current.empty() || current.size() > candidate.size())) {
        current = std::move(candidate);
    }
}

static bool isUpperCaseLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c.unicode() > 127 && c.category() == QChar::Letter_Uppercase);
}

// A code written in the name selects one of the name candidates.
static IataCode explicitCode(const QStringList &words)
{
    IataCode candidate;
    for (const auto &w : words) {
        // Needs the words as written, because normalising them may lose the case: "BER" qualifies
        // as a code, "Ber" does not.
        if (w.size() != 3 || !std::all_of(w.begin(), w.end(), isUpperCaseLetter)) {
            continue;
        }
        const IataCode code(w);
        // Once a code is found, any different word of three capitals makes the name ambiguous,
        // even if no airport has that code.
        if (candidate.isValid() && code != candidate) {
            return {};
        }
        if (airportRow(code)) {
            candidate = code;
        }
        // The same three letters may also be a word that identifies another airport, in which case
        // neither reading is preferred.
        const auto nameCode = Internal::iataCodeForUniqueName(Internal::normalizeNameWord(w));
        if (nameCode.isValid() && candidate.isValid() && nameCode != candidate) {
            return {};
        }
    }
    return candidate;
}

std::vector<IataCode> iataCodesFromName(QStringView name)
{
    const auto words = Internal::WordTokenizer(name).toStringList();
    QStringList normalized;
    normalized.reserve(words.size());
    for (const auto &w : words) {
        normalized.push_back(Internal::normalizeNameWord(w));
    }

    std::vector<IataCode> codes;
    Internal::iataCodesFromWords(normalized, codes);

    for (auto &w : normalized) {
        // Reduces spelled-out umlauts to the base letter, so "duesseldorf" becomes "dusseldorf".
        // This also damages words such as "queenstown", which turns into "quenstown", so the
        // result of the unaltered words is kept unless this one is narrower.
        w.replace("ae"_L1, "a"_L1).replace("oe"_L1, "o"_L1).replace("ue"_L1, "u"_L1);
    }
    std::vector<IataCode> replaced;
    Internal::iataCodesFromWords(normalized, replaced);
    adoptIfNarrower(codes, std::move(replaced));

    const auto code = explicitCode(words);
    // The code only selects among the candidates and never adds one: with {LGW, LHR} found by
    // name, a written "LHR" leaves {LHR}.
    if (code.isValid() && std::binary_search(codes.begin(), codes.end(), code)) {
        return { code };
    }

    const auto terminal = normalized.indexOf("terminal"_L1);
    if (terminal >= 0) {
        // Drops "terminal" and all that follows, so "berlin terminal 1" is searched as "berlin".
        // If it is the first word, the list becomes empty and the candidates stay as they are.
        normalized.erase(normalized.begin() + terminal, normalized.end());
        std::vector<IataCode> beforeTerminal;
        Internal::iataCodesFromWords(normalized, beforeTerminal);
        adoptIfNarrower(codes, std::move(beforeTerminal));
    }
    return codes;
}
} // namespace Tavimo::KnowledgeDb
