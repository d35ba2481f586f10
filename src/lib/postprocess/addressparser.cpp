/*
 * Moves a postal code written into an address's locality to its own field. parse() copies the
 * address to m_result and, when the code is missing or repeated in the locality, has
 * splitPostalCode() match the locality against a pattern built from the country's address format.
 * Whole-word copies of the code are then cut from the locality. A default country must be set
 * before parse(), because result() only returns what was stored.
 */
#include "postprocess/addressparser.h"
#include "postprocess/addressparser_p.h"

#include <addrela/addressformatrepository.h>

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>

using namespace Tavimo;

void AddressParser::setDefaultCountry(const QString &country)
{
    m_defaultCountry = country;
}

PostalAddress AddressParser::result() const
{
    return m_result;
}

// The elements of the format line that carries both locality and postal
// code; empty when the format has no such line.
static QList<Addrela::AddressFormatElement> localityLine(const QList<Addrela::AddressFormatElement> &elements)
{
    qsizetype start = 0;
    bool locality = false;
    bool postalCode = false;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const auto &e = elements[i];
        if (e.isSeparator()) {
            if (locality && postalCode) {
                return elements.mid(start, i - start);
            }
            // The slice starts at the separator itself, so each line but the first begins with an
            // element that is no field.
            start = i;
            locality = postalCode = false;
        } else if (e.isField()) {
            locality |= e.field() == Addrela::AddressFormatField::Locality;
            postalCode |= e.field() == Addrela::AddressFormatField::PostalCode;
        }
    }
    return locality && postalCode ? elements.mid(start) : QList<Addrela::AddressFormatElement>();
}

QString Internal::postalCodeLocalityPattern(const Addrela::AddressFormat &format)
{
    if (format.elements().isEmpty() || format.postalCodeRegularExpression().isEmpty()) {
        return {};
    }
    const auto line = localityLine(format.elements());
    // A third field, such as a region between locality and code, would have no capture group to go
    // to, so such formats give no pattern.
    if (line.isEmpty() || std::count_if(line.begin(), line.end(), [](const auto &e) { return e.isField(); }) > 2) {
        return {};
    }

    // Only the start is anchored. With a format of code, space, locality and a five-digit
    // expression, "75008 Paris" gives "75008" and "Paris".
    QString pattern = QStringLiteral("^");
    for (const auto &e : line) {
        if (e.isField() && e.field() == Addrela::AddressFormatField::PostalCode) {
            pattern += QLatin1String("(?<postalCode>") + format.postalCodeRegularExpression() + QLatin1Char(')');
        } else if (e.isField() && e.field() == Addrela::AddressFormatField::Locality) {
            pattern += QLatin1String("(?<locality>\\S.*)");
        } else if (e.isLiteral()) {
            // format data is text, not pattern syntax
            pattern += QRegularExpression::escape(e.literal());
        }
    }
    return pattern;
}

// Removes each occurrence of @p word not joined to a letter or digit on either
// side, so that "750" stays inside "Paris 75008"; true when one was removed.
static bool removeWholeWords(QString &text, QStringView word)
{
    const auto isWordCharacter
        = [&text](qsizetype i) { return i >= 0 && i < text.size() && text.at(i).isLetterOrNumber(); };
    bool removed = false;
    qsizetype from = 0;
    while ((from = text.indexOf(word, from)) >= 0) {
        if (isWordCharacter(from - 1) || isWordCharacter(from + word.size())) {
            // Advancing by one character rather than by the word's length also finds an occurrence
            // that overlaps the rejected one.
            ++from;
            continue;
        }
        text.remove(from, word.size());
        removed = true;
    }
    return removed;
}

void AddressParser::splitPostalCode()
{
    // The country in the address wins over the default one.
    const auto country = m_result.addressCountry().isEmpty() ? m_defaultCountry : m_result.addressCountry();
    const auto pattern = Internal::postalCodeLocalityPattern(Addrela::AddressFormatRepository::formatForCountry(
        country, Addrela::AddressFormatScriptPreference::Local, Addrela::AddressFormatPreference::Generic));
    if (pattern.isEmpty()) {
        return;
    }

    const QRegularExpression re(pattern);
    if (!re.isValid()) {
        qWarning() << "generated invalid address parsing pattern:" << pattern;
        return;
    }
    const auto match = re.match(m_result.addressLocality());
    if (!match.hasMatch()) {
        return;
    }
    const auto postalCode = match.captured(u"postalCode");
    const auto locality = match.captured(u"locality");
    // Both parts are replaced together or not at all, so a partial match leaves the address as it
    // was.
    if (!postalCode.isEmpty() && !locality.isEmpty()) {
        m_result.setPostalCode(postalCode);
        m_result.setAddressLocality(locality);
    }
}

void AddressParser::parse(const PostalAddress &address)
{
    m_result = address;
    const auto postalCode = m_result.postalCode();
    const auto locality = m_result.addressLocality();
    // A code that is already set is split again if the locality contains it, since it may be a
    // fragment: "750" with "75008 Paris" becomes "75008" under a five-digit format.
    if ((postalCode.isEmpty() && !locality.isEmpty()) || (!postalCode.isEmpty() && locality.contains(postalCode))) {
        splitPostalCode();
    }

    // This catches layouts the format does not describe: code "75008" with locality "Paris 75008"
    // leaves "Paris". The check also keeps an empty word from removeWholeWords(), where indexOf()
    // could find it endlessly.
    if (!m_result.postalCode().isEmpty()) {
        auto rest = m_result.addressLocality();
        if (removeWholeWords(rest, m_result.postalCode())) {
            m_result.setAddressLocality(rest.trimmed());
        }
    }
}
