/*
 * Finds clock times and dates in free text and reports them with their offsets, merging a date and
 * the time right behind it into one local date-time. scan() works in a fixed order: times, then
 * dates only if a time was found, then a sort by start and the merge, which relies on neighbours
 * in the list being neighbours in the text. The steps share m_results, which each scan() replaces,
 * so a reference from results() shows the latest scan.
 */
#include "timescanner.h"

#include "regexsubject_p.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <limits>

using namespace Tavimo;

namespace {

// The array size is part of the type, so the pattern lists and the accessors' return types have to
// agree on the count. optimize() compiles each expression here instead of during the first
// matches.
template<std::size_t N>
std::array<QRegularExpression, N> compiled(const std::array<QString, N> &patterns)
{
    std::array<QRegularExpression, N> result;
    for (std::size_t i = 0; i < N; ++i) {
        result[i].setPattern(patterns[i]);
        result[i].optimize();
    }
    return result;
}

// The patterns are per thread: matching takes a lock inside the expression, which
// would serialise engines running on several threads.

// Tried in this order; the first one found in a text is the only one used for the rest of it.
const std::array<QRegularExpression, 7> &timePatterns()
{
    // The colon form with a Chinese marker stands before the plain one, which would match the same
    // digits and lose the marker in front of them. The dotted form refuses a following dot, so
    // "12.05" in "12.05.2024" is not taken for a time.
    thread_local const auto patterns = compiled<7>({
        QStringLiteral(u"(?<hour>\\d?\\d)\u6642(?<min>\\d\\d)\u5206"),
        QStringLiteral(u"(?:(?<am>\uC624\uC804)|(?<pm>\uC624\uD6C4) ?)?(?<hour>\\d?\\d)\uC2DC ?(?<min>\\d?\\d)\uBD84"),
        QStringLiteral(u"(?:(?<am>\u4E0A\u5348)|(?<pm>\u4E0B\u5348))?(?<hour>\\d?\\d)\u9EDE(?<min>\\d?\\d)\u5206"),
        QStringLiteral(u"(?:(?<am>\u4E0A\u5348)|(?<pm>\u4E0B\u5348))(?<hour>\\d?\\d):(?<min>\\d?\\d)"),
        QStringLiteral(u"\\b(?<hour>\\d?\\d)[:h](?<min>\\d\\d)"),
        QStringLiteral(u"\\b(?<hour>\\d\\d)\\.(?<min>\\d\\d)(?=$|[^.])"),
        QStringLiteral(u"\\b(?<hour>\\d\\d)(?<min>\\d\\d) Hrs"),
    });
    return patterns;
}

// 12-hour markers; Arabic and Greek forms included.
const std::array<QRegularExpression, 4> &suffixPatterns()
{
    // Longer markers come before the bare letters: if "p" were tried first on "7:30pm", the "m"
    // left over would make endsTime() reject the time.
    thread_local const auto patterns = compiled<4>({
        QStringLiteral(u"(?<pm> ?(?:pm|PM|p\\.m\\.|\u0645|\u03BC\\.\u03BC\\.))"),
        QStringLiteral(u"(?<am> ?(?:am|AM|a\\.m\\.|\u0635|\u03C0\\.\u03BC\\.))"),
        QStringLiteral(u"(?<pm>p)"),
        QStringLiteral(u"(?<am>a)"),
    });
    return patterns;
}

const std::array<QRegularExpression, 2> &datePatterns()
{
    thread_local const auto patterns = compiled<2>({
        QStringLiteral(u"(?<day>\\d\\d)\\.(?<mon>\\d\\d)\\.(?<year>\\d{4})"),
        QStringLiteral(u"(?<day>\\d\\d) (?<mon>[A-Z][a-zA-Z]{2}) (?<year>\\d{4})"),
    });
    return patterns;
}

int toNumber(QStringView s)
{
    return s.toInt(); // 0 when it does not convert
}

// Accepts "05" as well as "May", in any case and with English names whatever the system locale. An
// unknown name gives 0, which makes the QDate invalid, so scanDates() drops it.
int monthNumber(QStringView s)
{
    bool ok = false;
    const auto month = s.toInt(&ok);
    if (ok) {
        return month;
    }
    const auto c = QLocale::c();
    for (int i = 1; i <= 12; ++i) {
        if (s.compare(c.monthName(i, QLocale::ShortFormat), Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return 0;
}

// Refuses longer constructs that merely begin like a time: "10:30:15" is dropped because of the
// second colon, and "05.20" out of "12.05.2024" because a digit follows.
bool endsTime(QChar c)
{
    return !c.isDigit() && !c.isLetter() && c != QLatin1Char(':');
}

} // namespace

void TimeScanner::scan(QStringView text)
{
    m_results.clear();
    // offsets are int; nothing of that size is a booking document anyway
    text = text.first(std::min<qsizetype>(text.size(), std::numeric_limits<int>::max()));
    if (text.isEmpty()) {
        return;
    }
    const Internal::RegexSubject subject(text);
    scanTimes(subject);
    if (m_results.empty()) {
        return;
    }
    scanDates(subject);
    // The times were all added before the dates, so without sorting a date would not stand next to
    // the time that follows it.
    std::stable_sort(
        m_results.begin(), m_results.end(), [](const auto &lhs, const auto &rhs) { return lhs.start < rhs.start; });
    joinDateAndTime();
}

void TimeScanner::scanTimes(const Internal::RegexSubject &subject)
{
    const auto text = subject.view();
    const QRegularExpression *chosen = nullptr;
    qsizetype c = 0;
    while (c < text.size()) {
        QRegularExpressionMatch m;
        if (!chosen) {
            for (const auto &rx : timePatterns()) {
                // Each pattern is tried on the whole text, so an earlier pattern wins even if a
                // later one would match nearer the start.
                m = subject.match(rx, 0);
                if (m.hasMatch()) {
                    chosen = &rx;
                    break;
                }
            }
            if (!chosen) {
                return;
            }
        } else {
            m = subject.match(*chosen, c);
            if (!m.hasMatch()) {
                return;
            }
        }

        auto e = m.capturedEnd(0);
        QRegularExpressionMatch suffix;
        for (const auto &rx : suffixPatterns()) {
            // Anchoring ties the marker to this time; an unanchored search would pick up one
            // belonging to a later time.
            suffix = subject.match(rx, e, QRegularExpression::AnchorAtOffsetMatchOption);
            if (suffix.hasMatch()) {
                e = suffix.capturedEnd(0);
                break;
            }
        }
        // Advancing before the checks guarantees progress when one of them discards the hit and
        // continues.
        c = e + 1;

        if (e < text.size() && !endsTime(text.at(e))) {
            continue;
        }
        const auto hour = toNumber(m.capturedView(u"hour"));
        const auto minute = toNumber(m.capturedView(u"min"));
        if (hour > 23 || minute > 59) {
            continue;
        }
        // The marker may stand behind the digits or, in the Korean and Chinese forms, in front of
        // them. A group the expression lacks reads as empty.
        const auto marked
            = [&](QStringView name) { return !suffix.capturedView(name).isEmpty() || !m.capturedView(name).isEmpty(); };
        const bool pm = marked(u"pm");
        const bool am = marked(u"am");
        if (pm && am) {
            continue;
        }
        // 7 pm becomes 19 and 12 am becomes 0, while 12 pm stays 12. An hour above 12 is kept
        // whatever its marker, so "19:30 pm" is 19:30.
        int hourOfDay = hour;
        if (hour < 12 && pm) {
            hourOfDay = hour + 12;
        } else if (hour == 12 && am) {
            hourOfDay = 0;
        }
        m_results.push_back({ int(m.capturedStart(0)), int(e), QTime(hourOfDay, minute) });
    }
}

// Unlike scanTimes(), uses every pattern over the full text, so both date forms may occur side by
// side. Impossible dates such as 31.02.2024 are skipped.
void TimeScanner::scanDates(const Internal::RegexSubject &subject)
{
    const auto text = subject.view();
    for (const auto &rx : datePatterns()) {
        qsizetype c = 0;
        while (c < text.size()) {
            const auto m = subject.match(rx, c);
            if (!m.hasMatch()) {
                break;
            }
            c = m.capturedEnd(0) + 1;
            const QDate date(toNumber(m.capturedView(u"year")), monthNumber(m.capturedView(u"mon")),
                toNumber(m.capturedView(u"day")));
            if (date.isValid()) {
                m_results.push_back({ int(m.capturedStart(0)), int(m.capturedEnd(0)), date });
            }
        }
    }
}

void TimeScanner::joinDateAndTime()
{
    // compacting in place keeps this linear however many pairs a text holds
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_results.size(); ++i) {
        auto p = std::move(m_results[i]);
        if (i + 1 < m_results.size()) {
            const auto &n = m_results[i + 1];
            // Exactly one character, whatever it is, may lie between the two, and the date has to
            // come first. In "12.05.2024 10:30" the date ends at 10 and the time starts at 11, so
            // they merge into one match from 0 to 16.
            if (n.start == p.end + 1 && p.value.metaType().id() == QMetaType::QDate
                && n.value.metaType().id() == QMetaType::QTime) {
                p.value = QDateTime(p.value.toDate(), n.value.toTime(), Qt::LocalTime);
                p.end = n.end;
                ++i;
            }
        }
        // The write position never passes the read position, so no unread match is overwritten.
        m_results[out++] = std::move(p);
    }
    m_results.resize(out);
}

const std::vector<TimeScanner::Match> &TimeScanner::results() const
{
    return m_results;
}

// Gives a null QTime unless the text holds one time and nothing else that scan() reports; a time
// merged with its date does not count. The stored results are replaced as with any scan().
QTime TimeScanner::scanSingleTime(QStringView text)
{
    scan(text);
    if (m_results.size() == 1 && m_results.front().value.metaType().id() == QMetaType::QTime) {
        return m_results.front().value.toTime();
    }
    return {};
}
