/*
 * Looks up names from barcodes in the page's text and takes over the spelling found there.
 * refineAll descends through nested gadgets until it meets a Person and hands that to
 * refinePerson, which calls findSpelling for its names. findSpelling tries matchLength at
 * successive positions of the text, and that compares letter by letter through isSameLetter. The
 * family name has to be refined before a cut given name is completed, because the search for the
 * latter uses the text's spelling of the former.
 */
#include "personnamerefiner.h"

#include "model/person.h"
#include "postprocess/stringutil.h"
#include "regexsubject_p.h"

#include <QMetaProperty>
#include <QRegularExpression>

#include <algorithm>

using namespace Tavimo;

namespace {
// The comparisons with these are case-sensitive, so "MR" counts and "Mr" does not.
constexpr QLatin1StringView honorifics[] = {
    QLatin1StringView("DR"),
    QLatin1StringView("MR"),
    QLatin1StringView("MRS"),
    QLatin1StringView("MS"),
};

// %1 the given name, %2 the family name
constexpr const char *completionFormats[] = {
    "(?:^|\\s)(%1\\w+) %2(?:$|\\s)",
    "(?:^|\\s)%2 ?/ ?(%1\\w+)(?:$|\\s)",
    "(?:^|\\s)%2, (%1\\w+)(?:$|\\s)",
};

// Folding single UTF-16 units keeps offsets in step with the string; folding that expands a letter
// would shift them.
char16_t foldedAt(const QString &s, qsizetype i)
{
    return QChar::toCaseFolded(s.at(i).unicode());
}

QString withoutTrailingHonorific(const QString &found)
{
    for (const auto h : honorifics) {
        // The space in front is required so that "ADAMS" does not lose its "MS"; "SMITH MR"
        // becomes "SMITH". The size check keeps the index of that space from going negative.
        if (found.size() > h.size() && found.endsWith(h) && found.at(found.size() - h.size() - 1) == QLatin1Char(' ')) {
            return found.left(found.size() - h.size() - 1);
        }
    }
    return found;
}

/** The number of text characters from @p s that spell @p name, or -1. */
qsizetype matchLength(const QString &text, qsizetype s, const QString &name)
{
    qsizetype i = 0;
    qsizetype k = 0;
    while (i < name.size()) {
        if (s + k >= text.size()) {
            // a trailing honorific of the name need not be in the text
            return PersonNameRefiner::isHonorific(QStringView(name).sliced(i)) ? k : -1;
        }
        const auto t = foldedAt(text, s + k);
        const auto m = foldedAt(name, i);
        if (PersonNameRefiner::isSameLetter(t, m)) {
            ++k;
            ++i;
        } else if (k > 0 && t == u' ' && s + k + 1 < text.size()
            && PersonNameRefiner::isSameLetter(foldedAt(text, s + k + 1), m)) {
            // "VONDER" in the text as "Von Der"
            k += 2;
            // At the space in "Von Der" the name stands at "D": the text advances by two and the
            // name by one, so six letters match seven characters.
            ++i;
        } else if (PersonNameRefiner::isHonorific(QStringView(name).sliced(i))) {
            // measured in the text, not the name: spaces passed over make the two differ
            while (k > 0 && text.at(s + k - 1).isSpace()) {
                --k;
            }
            return k;
        } else {
            return -1;
        }
    }
    return k;
}
} // namespace

bool PersonNameRefiner::isHonorific(QStringView s)
{
    s = s.trimmed();
    return std::any_of(std::begin(honorifics), std::end(honorifics), [s](auto h) { return s == h; });
}

// Accepts "é" with "e", as only one of them has a canonical decomposition, but not "é" with "è",
// which are different letters. Callers fold the case beforehand.
bool PersonNameRefiner::isSameLetter(char16_t a, char16_t b)
{
    if (a == b) {
        return true;
    }
    const QChar ca(a);
    const QChar cb(b);
    if (ca.decompositionTag() == cb.decompositionTag()) {
        return false;
    }
    const auto base = [](QChar c) { return c.decompositionTag() == QChar::Canonical ? c.decomposition().at(0) : c; };
    return base(ca) == base(cb);
}

QString PersonNameRefiner::findSpelling(const QString &text, const QString &name)
{
    if (name.size() < 2 || text.isEmpty()) {
        return name;
    }
    for (qsizetype s = 0; s < text.size(); ++s) {
        const auto k = matchLength(text, s, name);
        if (k < 0) {
            continue;
        }
        // only whole words: "SMITH" is not in "Smithson"
        if ((s > 0 && text.at(s - 1).isLetter()) || (s + k < text.size() && text.at(s + k).isLetter())) {
            continue;
        }
        const auto found = text.mid(s, k).trimmed();
        // An occurrence that is no improvement does not end the search, as a better spelling may
        // follow further down the text.
        if (StringUtil::preferredSpelling(found, name) == name) {
            continue;
        }
        return withoutTrailingHonorific(found);
    }
    return name;
}

Person PersonNameRefiner::refinePerson(const QString &text, const Person &person)
{
    Person r(person);
    // The full name is refined only when it is all there is; otherwise it is left as it was.
    if (r.givenName().isEmpty() && r.familyName().isEmpty()) {
        r.setName(findSpelling(text, r.name().trimmed()));
        return r;
    }
    r.setFamilyName(findSpelling(text, r.familyName().trimmed()));
    r.setGivenName(findSpelling(text, r.givenName().trimmed()));

    // barcodes cut names at 19 characters, family and given name together
    if (r.givenName() == person.givenName() && person.familyName().size() + person.givenName().size() == 19
        && person.givenName().size() > 2) {
        const auto given = QRegularExpression::escape(r.givenName());
        const auto family = QRegularExpression::escape(r.familyName());
        const Internal::RegexSubject subject(text);
        for (const auto format : completionFormats) {
            const QRegularExpression rx(
                QString::fromLatin1(format).arg(given, family), QRegularExpression::CaseInsensitiveOption);
            if (!rx.isValid()) {
                break; // a lone surrogate in a name; every format holds both names
            }
            const auto m = subject.match(rx, 0);
            if (m.hasMatch()) {
                r.setGivenName(m.captured(1));
                break;
            }
        }
    }
    return r;
}

// Works on its own copy of the value: properties are read out, refined recursively and written
// back, and the caller has to use the returned value.
QVariant PersonNameRefiner::refineAll(const QString &text, QVariant value)
{
    if (JsonLd::holdsType<Person>(value)) {
        return refinePerson(text, value.value<Person>());
    }
    // gadgets only: other types with a meta-object are QObject pointers
    const auto mo = value.metaType().metaObject();
    if (!mo || !(value.metaType().flags() & QMetaType::IsGadget)) {
        return value;
    }
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const auto prop = mo->property(i);
        if (!prop.isStored() || prop.isEnumType()) {
            continue;
        }
        // A QVariant property has no meta-object of its own but may hold a Person or another
        // gadget, so it is followed as well.
        if (!prop.metaType().metaObject() && prop.metaType() != QMetaType::fromType<QVariant>()) {
            continue;
        }
        const auto refined = refineAll(text, prop.readOnGadget(value.constData()));
        prop.writeOnGadget(value.data(), refined);
    }
    return value;
}
