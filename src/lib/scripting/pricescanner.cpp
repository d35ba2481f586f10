#include "pricescanner.h"

#include "engine/logging.h"
#include "postprocess/priceutil.h"
#include "regexsubject_p.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Tavimo;

namespace {

struct CurrencyEntry
{
    QString code;
    QString symbol; // empty when it must not be used for recognition
};

/** Currency codes and symbols of all locales the platform knows. */
struct CurrencyTable
{
    std::vector<CurrencyEntry> entries; // sorted by code, then symbol
    // lookups derived from the entries
    QSet<QString> codes;
    QHash<QString, QString> codeBySymbol; // symbols are unique
    struct PlainMatch
    {
        QString code;
        int count = 0;
    };
    QHash<QString, PlainMatch> byPlainSymbol; // symbols with accents dropped

    CurrencyTable();
};

// Full-width currency signs (as in CJK locales) become their normal forms.
void narrow(QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        // No ASCII character has a decomposition; the string is only detached to change it.
        const QChar c = s.at(i);
        if (c.unicode() >= 0x80 && c.decompositionTag() == QChar::Wide) {
            s[i] = c.decomposition().at(0);
        }
    }
}

QString narrowed(QStringView s)
{
    QString r = s.toString();
    narrow(r);
    return r;
}

QString withoutAccents(QStringView s)
{
    QString r = s.toString();
    for (auto &c : r) {
        if (c.decompositionTag() == QChar::Canonical) {
            c = c.decomposition().at(0);
        }
    }
    return r;
}

bool collides(const QString &a, const QString &b)
{
    if (a == b) {
        return true;
    }
    const auto dotted = [](const QString &longer, const QString &shorter) {
        return longer.size() == shorter.size() + 1 && longer.endsWith(QLatin1Char('.')) && longer.startsWith(shorter);
    };
    return dotted(a, b) || dotted(b, a);
}

// Symbols that collide are equal once their trailing full stops are gone.
QStringView collisionStem(QStringView symbol)
{
    while (symbol.endsWith(u'.')) {
        symbol.chop(1);
    }
    return symbol;
}

bool entryLess(const CurrencyEntry &lhs, const CurrencyEntry &rhs)
{
    if (const int c = lhs.code.compare(rhs.code); c != 0) {
        return c < 0;
    }
    return lhs.symbol < rhs.symbol;
}

bool entryEqual(const CurrencyEntry &lhs, const CurrencyEntry &rhs)
{
    return lhs.code == rhs.code && lhs.symbol == rhs.symbol;
}

CurrencyTable::CurrencyTable()
{
    const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // Most pairs come from many locales; dropping repeats at once keeps the sort short.
    QSet<std::pair<QString, QString>> seen;
    seen.reserve(locales.size());
    entries.reserve(locales.size());
    for (const auto &locale : locales) {
        CurrencyEntry e;
        e.code = locale.currencySymbol(QLocale::CurrencyIsoCode);
        if (e.code.isEmpty()) {
            continue;
        }
        e.symbol = locale.currencySymbol(QLocale::CurrencySymbol);
        narrow(e.symbol);
        // a lone letter is far too likely to be part of ordinary text
        if (e.symbol.size() == 1 && e.symbol.at(0).isLetter()) {
            e.symbol.clear();
        }
        if (const auto size = seen.size(); seen.insert({ e.code, e.symbol }), seen.size() == size) {
            continue;
        }
        entries.push_back(std::move(e));
    }
    std::sort(entries.begin(), entries.end(), entryLess);
    entries.erase(std::unique(entries.begin(), entries.end(), entryEqual), entries.end());

    // a symbol several currencies use tells us nothing
    {
        // each entry linked to the next one that might collide with it, in table order
        std::vector<qsizetype> nextOfStem(entries.size(), -1);
        QHash<QStringView, qsizetype> lastOfStem;
        lastOfStem.reserve(qsizetype(entries.size()));
        for (qsizetype i = 0; i < qsizetype(entries.size()); ++i) {
            if (entries[i].symbol.isEmpty()) {
                continue;
            }
            auto &last = lastOfStem[collisionStem(entries[i].symbol)];
            if (last > 0) {
                nextOfStem[last - 1] = i;
            }
            last = i + 1;
        }
        lastOfStem = {};
        for (qsizetype i = 0; i < qsizetype(entries.size()); ++i) {
            auto &symbol = entries[i].symbol;
            if (symbol.isEmpty()) {
                continue;
            }
            bool ambiguous = false;
            for (auto later = nextOfStem[i]; later >= 0; later = nextOfStem[later]) {
                auto &laterSymbol = entries[later].symbol;
                if (!laterSymbol.isEmpty() && collides(symbol, laterSymbol)) {
                    laterSymbol.clear();
                    ambiguous = true;
                }
            }
            if (ambiguous) {
                qCDebug(logCategory) << "Ambigious currency symbol:" << symbol;
                symbol.clear();
            }
        }
    }

    // sorted by code
    static constexpr struct
    {
        const char16_t *code;
        const char16_t *symbol;
    } overrides[] = {
        { u"BAM", u"" },
        { u"GBP", u"£" },
        { u"JPY", u"\u5186" },
    };
    for (auto &e : entries) {
        const auto o = std::lower_bound(std::begin(overrides), std::end(overrides), e.code,
            [](const auto &o, const QString &code) { return QStringView(o.code) < code; });
        if (o != std::end(overrides) && QStringView(o->code) == e.code) {
            e.symbol = QString::fromUtf16(o->symbol);
        }
    }
    // Codes are unchanged, so only the symbols of one code can be out of order now.
    for (auto first = entries.begin(); first != entries.end();) {
        const auto last = std::find_if(first, entries.end(), [&](const auto &e) { return e.code != first->code; });
        std::sort(first, last, entryLess);
        first = last;
    }
    entries.erase(std::unique(entries.begin(), entries.end(), entryEqual), entries.end());

    codes.reserve(qsizetype(entries.size()));
    codeBySymbol.reserve(qsizetype(entries.size()));
    byPlainSymbol.reserve(qsizetype(entries.size()));
    for (const auto &e : entries) {
        codes.insert(e.code);
        if (!e.symbol.isEmpty()) {
            codeBySymbol.insert(e.symbol, e.code);
            auto &plain = byPlainSymbol[withoutAccents(e.symbol)];
            plain.code = e.code;
            ++plain.count;
        }
    }
}

// Built on first use; a function-local static makes that safe against concurrent first use.
const CurrencyTable &currencyTable()
{
    static const CurrencyTable table;
    return table;
}

const QRegularExpression &pricePattern()
{
    // One per thread: matching takes a lock inside the expression, which would
    // serialise engines running on several threads.
    thread_local const QRegularExpression rx = [] {
        // A run of spaces before a number is only entered at its start (or, before a
        // currency, after no-break spaces), possessively: starting inside the run at
        // every offset would scan its rest each time, quadratic in its length.
        QRegularExpression rx(
            QStringLiteral(u"(?:(?<=\\s|[[:punct:]]|^)\u00A0*+([^\\d\\s]{1,4})[ \u00A0]*+|(?<![ "
                           u"\u00A0])(?:(?<=\\s|[[:punct:]]|^)|(?=\u00A0*+ ))[ \u00A0]*+)"
                           u"(\\d(?:[\\d,. \u00A0]*\\d)?)[ \u00A0]*([^\\d\\s]{1,4})?(?=\\s|[[:punct:]]|$)"));
        rx.optimize();
        return rx;
    }();
    return rx;
}

QStringView trimmedBoundary(QStringView s)
{
    while (!s.isEmpty() && PriceScanner::isBoundaryCharacter(s.front())) {
        s = s.sliced(1);
    }
    while (!s.isEmpty() && PriceScanner::isBoundaryCharacter(s.back())) {
        s.chop(1);
    }
    return s;
}

} // namespace

PriceScanner::PriceScanner()
{
    currencyTable();
}

PriceScanner::~PriceScanner() = default;

bool PriceScanner::isBoundaryCharacter(QChar c)
{
    if (c == QLatin1Char('-')) {
        return false;
    }
    return c.isSpace() || c.isPunct() || c.isSymbol();
}

QString PriceScanner::parseCurrency(QStringView s, bool after)
{
    if (s.isEmpty()) {
        return {};
    }
    const auto &table = currencyTable();

    const auto trimmed = trimmedBoundary(s);
    if (trimmed.size() == 3) {
        const auto code = trimmed.toString();
        if (table.codes.contains(code)) {
            return code;
        }
    }

    const auto symbol = narrowed(s);
    if (const auto it = table.codeBySymbol.constFind(symbol); it != table.codeBySymbol.constEnd()) {
        return it.value();
    }

    // Approximate matches: the same symbol with accents ignored, or the symbol with punctuation on the
    // side away from the number ("€." after it, "(€" before it). Exactly one matching pair is needed.
    int matches = 0;
    QString code;
    if (const auto it = table.byPlainSymbol.constFind(withoutAccents(symbol)); it != table.byPlainSymbol.constEnd()) {
        matches += it->count;
        code = it->code;
    }
    const auto view = QStringView(symbol);
    for (qsizetype len = 1; len < view.size(); ++len) {
        const auto boundaryIdx = after ? len : view.size() - len - 1;
        if (!isBoundaryCharacter(view.at(boundaryIdx))) {
            continue;
        }
        const auto part = after ? view.first(len) : view.last(len);
        if (const auto it = table.codeBySymbol.constFind(part.toString()); it != table.codeBySymbol.constEnd()) {
            ++matches;
            code = it.value();
        }
    }
    return matches == 1 ? code : QString();
}

double PriceScanner::parseValue(QStringView number, QStringView code)
{
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
    if (number.isEmpty() || !number.front().isDigit() || !number.back().isDigit()) {
        return nan;
    }

    qsizetype sepIdx = -1;
    for (qsizetype i = number.size() - 1; i >= 1; --i) {
        if (!number.at(i).isDigit()) {
            sepIdx = i;
            break;
        }
    }
    if (sepIdx > 0 && number.at(sepIdx).isSpace()) {
        sepIdx = -1;
    }

    const auto groupEnd = sepIdx < 0 ? number.size() : sepIdx;
    QChar groupSep;
    qsizetype lastGroupIdx = -1;
    const auto acceptGroupSeparator = [&](qsizetype i) {
        const auto c = number.at(i);
        if (lastGroupIdx >= 0 && (c != groupSep || i - lastGroupIdx != 4)) {
            return false;
        }
        groupSep = c;
        lastGroupIdx = i;
        return true;
    };
    for (qsizetype i = 0; i < groupEnd; ++i) {
        if (!number.at(i).isDigit() && !acceptGroupSeparator(i)) {
            return nan;
        }
    }

    qsizetype decimalIdx = -1;
    if (sepIdx > 0) {
        const auto sep = number.at(sepIdx);
        const auto digitsAfter = number.size() - sepIdx - 1;
        const auto decimals = PriceUtil::decimalCount(code);
        const bool hasGroups = lastGroupIdx >= 0;
        if (hasGroups && sep == groupSep) {
            if (digitsAfter != 3 || !acceptGroupSeparator(sepIdx)) {
                return nan;
            }
        } else if (digitsAfter == 3 && decimals == 3) {
            // "1.234" in a currency with three decimals could be read either way
            if (!hasGroups) {
                return nan;
            }
            decimalIdx = sepIdx;
        } else if (digitsAfter == 3) {
            if (hasGroups) {
                return nan;
            }
            acceptGroupSeparator(sepIdx);
        } else {
            if (digitsAfter > decimals) {
                return nan;
            }
            decimalIdx = sepIdx;
        }
    }

    QByteArray normalized;
    normalized.reserve(number.size());
    for (qsizetype i = 0; i < number.size(); ++i) {
        const auto c = number.at(i);
        if (i == decimalIdx) {
            normalized.append('.');
        } else if (c.isDigit()) {
            normalized.append(char('0' + c.digitValue()));
        } else if (c != groupSep) {
            return nan;
        }
    }
    bool ok = false;
    const auto value = normalized.toDouble(&ok); // always with "." and no grouping
    return ok && std::isfinite(value) ? value : nan;
}

void PriceScanner::scanAll(QStringView text, std::vector<Match> &result) const
{
    // offsets are int; nothing of that size is a booking document anyway
    text = text.first(std::min<qsizetype>(text.size(), std::numeric_limits<int>::max()));

    const Internal::RegexSubject subject(text);
    text = subject.view();
    const auto &rx = pricePattern();
    const auto initialSize = result.size();
    qsizetype offset = 0;
    while (offset < text.size()) {
        const auto m = subject.match(rx, offset);
        if (!m.hasMatch()) {
            break;
        }
        const auto numStart = m.capturedStart(2);
        const auto numEnd = m.capturedEnd(2);
        // a currency behind one number may stand before the next
        offset = numEnd;

        const auto before = parseCurrency(m.capturedView(1), false);
        const auto after = parseCurrency(m.capturedView(3), true);
        if (before.isEmpty() && after.isEmpty()) {
            continue;
        }
        if (!before.isEmpty() && !after.isEmpty() && before != after) {
            continue;
        }
        if (before.isEmpty() && numStart > 0 && !isBoundaryCharacter(text.at(numStart - 1))) {
            continue;
        }
        if (after.isEmpty() && numEnd < text.size() && !isBoundaryCharacter(text.at(numEnd))) {
            continue;
        }

        const auto &currency = before.isEmpty() ? after : before;
        const auto value = parseValue(m.capturedView(2), currency);
        if (std::isnan(value)) {
            continue;
        }
        Match price;
        price.start = int(before.isEmpty() ? numStart : m.capturedStart(0));
        price.end = int(after.isEmpty() ? numEnd : m.capturedEnd(0));
        price.currency = currency;
        price.value = value;
        result.push_back(std::move(price));
    }

    for (auto i = initialSize; i + 1 < result.size(); ++i) {
        if (result[i].end >= result[i + 1].start) {
            qCDebug(logCategory) << "overlapping price data, discarding result";
            result.erase(result.begin() + qsizetype(initialSize), result.end());
            break;
        }
    }
}

PriceScanner::Match PriceScanner::scanHighest(QStringView text) const
{
    std::vector<Match> prices;
    scanAll(text, prices);
    return pickHighest(prices);
}

bool PriceScanner::hasSingleCurrency(const std::vector<Match> &prices)
{
    if (prices.empty()) {
        return false;
    }
    return std::all_of(
        prices.begin(), prices.end(), [&](const auto &p) { return p.currency == prices.front().currency; });
}

PriceScanner::Match PriceScanner::pickHighest(std::vector<Match> &prices)
{
    if (!hasSingleCurrency(prices)) {
        return {};
    }
    std::stable_sort(
        prices.begin(), prices.end(), [](const auto &lhs, const auto &rhs) { return lhs.value > rhs.value; });
    if (prices.size() == 1) {
        return prices.front();
    }
    const auto &highest = prices[0];
    // an outlier this large is a reference number or similar, not a price
    if (prices[1].value > 0.0 && highest.value > 1000.0 * prices[1].value) {
        return {};
    }
    // totals this high in EUR are almost always misread numbers
    if (highest.currency == QLatin1StringView("EUR") && highest.value > 15000.0) {
        return {};
    }
    return highest;
}
