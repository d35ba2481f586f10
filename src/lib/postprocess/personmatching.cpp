#include "mergeutil.h"

#include "model/person.h"
#include "stringutil.h"

#include <QStringList>

#include <algorithm>

using namespace Tavimo;
using namespace Qt::Literals::StringLiterals;

namespace Tavimo::MergeUtil {
namespace {

// Whether two spellings of a name differ by nothing but case, diacritics, punctuation, digits or a
// title: boarding passes write "SMITH/JOHN MR" where an e-mail says "Smith/John".
bool namesMatch(QStringView lhs, QStringView rhs)
{
    if (lhs.isEmpty() || rhs.isEmpty()) {
        return false;
    }
    const auto a = StringUtil::simplifyForMatching(lhs);
    const auto b = StringUtil::simplifyForMatching(rhs);

    // What is left over once the common runs of both are matched up.
    QString rest;
    qsizetype i = 0;
    qsizetype j = 0;
    while (true) {
        while (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i;
            ++j;
        }
        if (i >= a.size() && j >= b.size()) {
            break;
        }
        if (j >= b.size()) {
            rest.append(a[i++]);
        } else if (i >= a.size()) {
            rest.append(b[j++]);
        } else if (a.size() < b.size() || (a.size() == b.size() && j < i)) {
            rest.append(b[j++]);
        } else {
            rest.append(a[i++]);
        }
    }

    rest = rest.trimmed().toUpper();
    for (const auto &title : { u"MRS"_s, u"MR"_s, u"MS"_s }) {
        rest.remove(title);
    }
    return std::none_of(rest.cbegin(), rest.cend(), [](QChar c) { return c.isLetter(); });
}

// A given name may be abbreviated in one source ("Jo" for "Johannes"), and a full name may hold
// just the family name.
bool isSamePersonByGivenName(const Person &lhs, const Person &rhs)
{
    if (lhs.familyName().isEmpty() || lhs.givenName().isEmpty()
        || !lhs.givenName().startsWith(rhs.givenName(), Qt::CaseInsensitive)) {
        return false;
    }
    return namesMatch(lhs.familyName(), rhs.name()) || namesMatch(lhs.familyName(), rhs.familyName());
}

bool namesMatchIn(const QString &lhsName, const QString &lhsGiven, const QString &lhsFamily, const QString &rhsName,
    const QString &rhsGiven, const QString &rhsFamily)
{
    return namesMatch(lhsName, rhsName) || (namesMatch(lhsGiven, rhsGiven) && namesMatch(lhsFamily, rhsFamily));
}

QStringList sortedNameParts(const QString &name)
{
    // Empty parts stay: "Smith  John" is not taken for a reordering of "John Smith".
    auto parts = name.split(QLatin1Char(' '));
    for (auto &part : parts) {
        part = part.toCaseFolded();
    }
    std::sort(parts.begin(), parts.end());
    return parts;
}

} // namespace
} // namespace Tavimo::MergeUtil

bool MergeUtil::isSamePerson(const Person &lhs, const Person &rhs)
{
    if (namesMatchIn(lhs.name(), lhs.givenName(), lhs.familyName(), rhs.name(), rhs.givenName(), rhs.familyName())) {
        return true;
    }
    if (isSamePersonByGivenName(lhs, rhs) || isSamePersonByGivenName(rhs, lhs)) {
        return true;
    }
    const auto ascii = [](const QString &s) { return StringUtil::toAsciiApproximation(s); };
    if (namesMatchIn(ascii(lhs.name()), ascii(lhs.givenName()), ascii(lhs.familyName()), ascii(rhs.name()),
            ascii(rhs.givenName()), ascii(rhs.familyName()))) {
        return true;
    }
    const auto hasOnlyFullName
        = [](const Person &p) { return !p.name().isEmpty() && p.givenName().isEmpty() && p.familyName().isEmpty(); };
    if (hasOnlyFullName(lhs) && hasOnlyFullName(rhs)) {
        return sortedNameParts(lhs.name()) == sortedNameParts(rhs.name());
    }
    return false;
}
