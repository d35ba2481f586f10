/*
 * Stateless text functions for matching, choosing and tidying names and field values.
 * simplifyForMatching() and toAsciiApproximation() both walk the text character by character and
 * reduce an accented one to the first character of its canonical decomposition, but only the
 * former folds case and only the latter spells out umlauts. preferredSpelling() runs two spellings
 * through a fixed chain of tests built on the letter helpers below, and the first test that tells
 * them apart decides.
 */
#include "stringutil.h"

#include <glyphor/glyphorcharsets.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace Tavimo;

QString StringUtil::simplifyForMatching(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        // Folding comes first, so "É" and "é" both reach the switch as "é" and leave it as "e".
        const QChar f = c.toCaseFolded();
        switch (f.decompositionTag()) {
        case QChar::Canonical:
            out.append(f.decomposition().at(0));
            break;
        case QChar::Compat:
            // Only Latin ligatures and the like; compatibility forms of other scripts keep their meaning.
            if (f.isLetter() && f.script() == QChar::Script_Latin) {
                // Appends the whole decomposition, so the single character "ﬁ" becomes "fi". A
                // superscript two is no letter and stays as it is.
                out.append(f.decomposition());
            } else {
                out.append(f);
            }
            break;
        default:
            out.append(f);
            break;
        }
    }
    return out;
}

namespace {
bool isLetterChar(QChar c)
{
    if (c.unicode() < 0x80) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    }
    return c.isLetter();
}

bool isUpperChar(QChar c)
{
    if (c.unicode() < 0x80) {
        return c >= u'A' && c <= u'Z';
    }
    // Title case letters are a category of their own and so count as other letters in
    // isMixedCase().
    return c.category() == QChar::Letter_Uppercase;
}

bool hasNonAscii(QStringView s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() > 0x7F; });
}

// Some upper case letters, but not only upper case letters.
bool isMixedCase(QStringView s)
{
    bool anyUpper = false;
    bool anyOtherLetter = false;
    for (const QChar c : s) {
        if (isUpperChar(c)) {
            anyUpper = true;
        } else if (isLetterChar(c)) {
            anyOtherLetter = true;
        }
    }
    return anyUpper && anyOtherLetter;
}

// A character that is not upper case, including a space or digit, ends the run: "McDONALD" gives
// 6.
qsizetype longestUpperRun(QStringView s)
{
    qsizetype best = 0;
    qsizetype run = 0;
    for (const QChar c : s) {
        run = isUpperChar(c) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}
} // namespace

// The result is a view into one of the arguments and is valid only as long as that text.
QStringView StringUtil::preferredSpelling(QStringView lhs, QStringView rhs)
{
    if (lhs.isEmpty()) {
        return rhs;
    }
    if (rhs.isEmpty()) {
        return lhs;
    }

    // A spelling with non-ASCII characters has kept its diacritics.
    const bool lhsNonAscii = hasNonAscii(lhs);
    if (lhsNonAscii != hasNonAscii(rhs)) {
        return lhsNonAscii ? lhs : rhs;
    }

    // Mixed case carries more information than all capitals or all lower case.
    const bool lhsMixed = isMixedCase(lhs);
    const bool rhsMixed = isMixedCase(rhs);
    if (lhsMixed != rhsMixed) {
        return lhsMixed ? lhs : rhs;
    }

    // Both sides are mixed or both are not by now, so testing lhsMixed covers both. Mixed
    // spellings prefer the shorter run of capitals: "Mueller" (1) beats "MUELLer" (5). Otherwise
    // the longer run wins: "MUELLER" (7) beats "mueller" (0).
    if (lhs.size() == rhs.size()) {
        const auto lhsRun = longestUpperRun(lhs);
        const auto rhsRun = longestUpperRun(rhs);
        if (lhsRun != rhsRun) {
            if (lhsMixed) {
                return lhsRun < rhsRun ? lhs : rhs;
            }
            return lhsRun > rhsRun ? lhs : rhs;
        }
    }

    // The longer spelling wins. On equal length rhs is returned, so the argument order matters for
    // a full tie.
    return lhs.size() > rhs.size() ? lhs : rhs;
}

float StringUtil::commonPrefixRatio(QStringView lhs, QStringView rhs)
{
    // Two empty texts also give 0, which keeps the division below from being 0/0.
    if (lhs.isEmpty() || rhs.isEmpty()) {
        return 0.0f;
    }
    const auto len = std::min(lhs.size(), rhs.size());
    qsizetype common = 0;
    while (common < len && lhs[common].toCaseFolded() == rhs[common].toCaseFolded()) {
        ++common;
    }
    // Dividing by the longer length makes extra text count against the match: "Berlin" and "Berlin
    // Hbf" share 6 of 10 characters, giving 0.6.
    return float(common) / float(std::max(lhs.size(), rhs.size()));
}

QString StringUtil::cleanText(const QString &s)
{
    // References are resolved first so that white space they stand for is collapsed as well.
    return Glyphor::GlyphorCharsets::resolveEntities(s).simplified();
}

namespace {
struct Transliteration
{
    char16_t c;
    const char16_t *replacement;
};

// Sorted by code; lower case only.
constexpr Transliteration transliterationTable[] = {
    { u'\u00E4', u"ae" },
    { u'\u00F6', u"oe" },
    { u'\u00F8', u"oe" },
    { u'\u00FC', u"ue" },
    { u'\u0151', u"oe" },
};
// The binary search in toAsciiApproximation() relies on this order; a misplaced or duplicate entry
// stops the build.
static_assert(std::is_sorted(std::begin(transliterationTable), std::end(transliterationTable),
    [](const Transliteration &a, const Transliteration &b) { return a.c < b.c; }));
} // namespace

QString StringUtil::toAsciiApproximation(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        const auto it = std::lower_bound(std::begin(transliterationTable), std::end(transliterationTable), c.unicode(),
            [](const Transliteration &t, char16_t key) { return t.c < key; });
        // The table goes before the decomposition, which would turn "ü" into "u" instead of "ue".
        // Characters covered by neither are kept, so the result can still hold non-ASCII text.
        if (it != std::end(transliterationTable) && it->c == c.unicode()) {
            out.append(QStringView(it->replacement));
        } else if (c.decompositionTag() == QChar::Canonical) {
            out.append(c.decomposition().at(0));
        } else {
            out.append(c);
        }
    }
    return out;
}

bool StringUtil::startsWithAfterSpace(const QByteArray &data, const char *prefix)
{
    const auto prefixLen = prefix ? qsizetype(std::strlen(prefix)) : 0;
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || (data[i] >= 0x09 && data[i] <= 0x0D))) {
        ++i;
    }
    // Equality fails too, since at least one byte must follow the prefix. This also keeps memcmp()
    // within the data.
    if (data.size() - i <= prefixLen) {
        return false;
    }
    return prefixLen == 0 || std::memcmp(data.constData() + i, prefix, size_t(prefixLen)) == 0;
}

QString StringUtil::dropPunctuationOnly(const QString &s)
{
    // Only dashes and the "other" punctuation category count: "-." is dropped, while "()" and "-
    // -" are kept, the latter for its space.
    const bool punctuationOnly = std::all_of(s.begin(), s.end(), [](QChar c) {
        const auto cat = c.category();
        return cat == QChar::Punctuation_Dash || cat == QChar::Punctuation_Other;
    });
    if (punctuationOnly) { // also true for an empty text
        return {};
    }
    return s.simplified();
}

// A text of zeros only becomes empty: "007" gives "7", "000" gives "".
QString StringUtil::stripLeadingZeros(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u'0') {
        ++i;
    }
    return s.mid(i);
}
