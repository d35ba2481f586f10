#pragma once

#include "platformexport.h"

#include <QString>

namespace Addrela {

/** The address fields a format places. */
enum class AddressFormatField
{
    NoField = 0,
    Name,
    Organization,
    StreetAddress,
    DependentLocality,
    Locality,
    SortingCode,
    PostalCode,
    Region,
    Country,
};

/** One piece of an address format: a field, fixed text, or a line break. */
class TAVIMO_PLATFORM_EXPORT AddressFormatElement
{
public:
    AddressFormatElement() = default;
    static AddressFormatElement fieldElement(AddressFormatField field);
    static AddressFormatElement literalElement(const QString &literal);
    static AddressFormatElement separatorElement();

    bool isField() const { return m_kind == Kind::Field; }
    AddressFormatField field() const { return m_field; }
    bool isLiteral() const { return m_kind == Kind::Literal; }
    QString literal() const { return m_literal; }
    /** A line break between format lines. */
    bool isSeparator() const { return m_kind == Kind::Separator; }

    bool operator==(const AddressFormatElement &other) const = default;

private:
    enum class Kind
    {
        None,
        Field,
        Literal,
        Separator
    };
    Kind m_kind = Kind::None;
    AddressFormatField m_field = AddressFormatField::NoField;
    QString m_literal;
};
} // namespace Addrela
