/*
 * Builds the three kinds of format element; each factory sets the kind and only the member
 * belonging to it, leaving the others at their defaults, so operator== compares cleanly.
 */
#include "addrela/addressformatelement.h"

namespace Addrela {

AddressFormatElement AddressFormatElement::fieldElement(AddressFormatField field)
{
    AddressFormatElement e;
    e.m_kind = Kind::Field;
    e.m_field = field;
    return e;
}

AddressFormatElement AddressFormatElement::literalElement(const QString &literal)
{
    AddressFormatElement e;
    e.m_kind = Kind::Literal;
    e.m_literal = literal;
    return e;
}

AddressFormatElement AddressFormatElement::separatorElement()
{
    AddressFormatElement e;
    e.m_kind = Kind::Separator;
    return e;
}
} // namespace Addrela
