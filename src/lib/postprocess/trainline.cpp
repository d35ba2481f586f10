#include "trainline_p.h"

#include <QRegularExpression>
#include <QString>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace {

bool isAlphanumeric(QChar c)
{
    return c.isLetter() || c.isDigit();
}

// Walks both numbers in one direction comparing their letters and digits only. Holds when both
// are used up together, or when the longer one goes on after a space (an added destination or
// train name).
template<typename Step>
bool matchesInDirection(QStringView a, QStringView b, qsizetype i, qsizetype j, Step step)
{
    const auto inside = [](QStringView s, qsizetype pos) { return pos >= 0 && pos < s.size(); };
    while (inside(a, i) && inside(b, j)) {
        if (!isAlphanumeric(a[i])) {
            i = step(i);
            continue;
        }
        while (inside(b, j) && !isAlphanumeric(b[j])) {
            j = step(j);
        }
        if (!inside(b, j)) {
            break;
        }
        if (a[i].toCaseFolded() != b[j].toCaseFolded()) {
            return false;
        }
        i = step(i);
        j = step(j);
    }
    if (!inside(a, i) && !inside(b, j)) {
        return true;
    }
    return inside(a, i) ? a[i].isSpace() : b[j].isSpace();
}

bool matchesForward(QStringView a, QStringView b)
{
    return matchesInDirection(a, b, 0, 0, [](qsizetype pos) { return pos + 1; });
}

bool matchesBackward(QStringView a, QStringView b)
{
    return matchesInDirection(a, b, a.size() - 1, b.size() - 1, [](qsizetype pos) { return pos - 1; });
}

QString normalizedTrainType(QStringView type)
{
    QString out;
    out.reserve(type.size());
    for (const auto c : type) {
        if (isAlphanumeric(c)) {
            out.append(c.toCaseFolded());
        }
    }
    out.replace(u"intercityexpress"_s, u"ice"_s);
    out.replace(u"intercity"_s, u"ic"_s);
    return out;
}

// "IC 2027 (1234)": a line number with the number of the route it runs on, which other sources
// give as the train number.
bool matchesByPattern(QStringView a, QStringView b)
{
    static const QRegularExpression pattern(u"^(?<type>[A-Za-z-]+) (?<line>\\d+)(?: \\((?<route>\\d{4,})\\))?$"_s);
    const auto lhs = pattern.match(a);
    const auto rhs = pattern.match(b);
    if (!lhs.hasMatch() || !rhs.hasMatch()) {
        return false;
    }
    const auto lhsType = normalizedTrainType(lhs.capturedView(u"type"));
    const auto rhsType = normalizedTrainType(rhs.capturedView(u"type"));
    if (!lhsType.startsWith(rhsType) && !rhsType.startsWith(lhsType)) {
        return false;
    }
    const auto lhsLine = lhs.capturedView(u"line");
    const auto rhsLine = rhs.capturedView(u"line");
    const auto lhsRoute = lhs.capturedView(u"route");
    const auto rhsRoute = rhs.capturedView(u"route");
    if (!lhsLine.isEmpty() && lhsLine == rhsLine
        && (lhsRoute.isEmpty() || rhsRoute.isEmpty() || lhsRoute == rhsRoute)) {
        return true;
    }
    return (lhsRoute.isEmpty() && lhsLine == rhsRoute) || (rhsRoute.isEmpty() && lhsRoute == rhsLine);
}

} // namespace

bool TrainLine::isSame(QStringView lhs, QStringView rhs)
{
    return matchesForward(lhs, rhs) || matchesBackward(lhs, rhs) || matchesByPattern(lhs, rhs);
}
