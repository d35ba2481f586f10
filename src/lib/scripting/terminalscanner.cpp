/*
 * Searches a text for a terminal designation by trying a fixed list of expressions, each built in
 * the constructor from the caller's prefix, one terminal pattern and the caller's suffix. The list
 * order decides, not the position in the text: scan() returns the first hit of the first
 * expression that matches. Expressions that fail to compile are logged once and then skipped.
 */
#include "terminalscanner.h"

#include "engine/logging.h"
#include "regexsubject_p.h"

#include <limits>

using namespace Tavimo;

namespace {
constexpr struct
{
    const char16_t *pattern;
    QRegularExpression::PatternOptions options;
} terminalPatterns[] = {
    { u" ?\\((?:terminal|aerogare) (?<name>\\w.*)\\)", QRegularExpression::CaseInsensitiveOption },
    { u" ?\\((?<name>\\w.*) (?:terminal|aerogare)\\)", QRegularExpression::CaseInsensitiveOption },
    { u"(?:, | ?- ?| )(?:terminal|aerogare) (?<name>\\w.*?)", QRegularExpression::CaseInsensitiveOption },
    // "T" alone is only a terminal in capitals
    { u" T-?(?<name>\\d[A-Z]?)", QRegularExpression::NoPatternOption },
    { u" ?\\(T(?<name>\\d[A-Z]?)\\)", QRegularExpression::NoPatternOption },
};
static_assert(std::size(terminalPatterns) == std::tuple_size_v<std::array<QRegularExpression, 5>>);
} // namespace

TerminalScanner::TerminalScanner(QStringView prefix, QStringView suffix)
{
    for (std::size_t i = 0; i < m_patterns.size(); ++i) {
        auto &rx = m_patterns[i];
        // The outer group lets scan() report the designation without prefix and suffix. With
        // prefix "CDG" and suffix "$", "Paris CDG Terminal 2E" gives start 9, end 21 and name
        // "2E". Neither argument may define a group called "terminal" or "name", as a duplicate
        // name makes the expression invalid.
        rx.setPattern(prefix + QLatin1StringView("(?<terminal>") + QStringView(terminalPatterns[i].pattern)
            + QLatin1Char(')') + suffix);
        // The options cover the whole expression, so case is also ignored in the prefix and suffix
        // of the first three.
        rx.setPatternOptions(terminalPatterns[i].options);
        // compiled once here; scan() then only reads the expressions, from any thread
        rx.optimize();
        if (!rx.isValid()) {
            qCWarning(logCategory) << "Invalid terminal pattern:" << rx.errorString() << rx.pattern();
        }
    }
}

TerminalScanner::~TerminalScanner() = default;

TerminalScanner::Match TerminalScanner::scan(QStringView text) const
{
    text = text.first(std::min<qsizetype>(text.size(), std::numeric_limits<int>::max()));
    // a lone surrogate anywhere would otherwise make every expression fail
    const Internal::RegexSubject subject(text);
    for (const auto &rx : m_patterns) {
        if (!rx.isValid()) {
            continue;
        }
        const auto m = subject.match(rx, 0);
        if (m.hasMatch()) {
            return { int(m.capturedStart(u"terminal")), int(m.capturedEnd(u"terminal")), m.captured(u"name") };
        }
    }
    return {};
}
