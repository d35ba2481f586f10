/*
 * Parses a country's layout string into the element list that AddressFormat keeps. The constructor
 * scans once from left to right, gathering plain text until a code or the end forces it out as one
 * literal. For example, "%Z %C%n%S" becomes postal code, literal " ", locality, separator, region.
 */
#include "addrela/addressformat.h"

namespace Addrela {

static AddressFormatField fieldForCode(QChar code)
{
    switch (code.unicode()) {
    case u'N':
        return AddressFormatField::Name;
    case u'O':
        return AddressFormatField::Organization;
    case u'A':
        return AddressFormatField::StreetAddress;
    case u'D':
        return AddressFormatField::DependentLocality;
    case u'C':
        return AddressFormatField::Locality;
    case u'X':
        return AddressFormatField::SortingCode;
    case u'Z':
        return AddressFormatField::PostalCode;
    case u'S':
        return AddressFormatField::Region;
    case u'R':
        return AddressFormatField::Country;
    default:
        return AddressFormatField::NoField;
    }
}

AddressFormat::AddressFormat(QStringView format, const QString &postalCodeRegularExpression)
    : m_postalCodeRegularExpression(postalCodeRegularExpression)
{
    QString literal;
    const auto flushLiteral = [this, &literal]() {
        if (!literal.isEmpty()) {
            m_elements.push_back(AddressFormatElement::literalElement(literal));
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A '%' in last place has no code after it and is kept as text.
        if (format[i] != u'%' || i + 1 >= format.size()) {
            literal += format[i];
            continue;
        }
        const auto code = format[++i];
        if (code == u'n') {
            flushLiteral();
            m_elements.push_back(AddressFormatElement::separatorElement());
        } else if (const auto field = fieldForCode(code); field != AddressFormatField::NoField) {
            // The gathered text precedes this field, so it must be stored first to keep the order.
            flushLiteral();
            m_elements.push_back(AddressFormatElement::fieldElement(field));
        } else {
            // An unknown code loses its '%' and stays as text, so "%%" gives "%".
            literal += code;
        }
    }
    flushLiteral();
}
} // namespace Addrela
