#pragma once

#include "platformexport.h"

#include "addrela/addressformatelement.h"

#include <QList>
#include <QString>

namespace Addrela {

/** The layout of a country's addresses and the pattern of its postal codes. */
class TAVIMO_PLATFORM_EXPORT AddressFormat
{
public:
    AddressFormat() = default;
    /** From the %-notation: %N name, %O organisation, %A street, %D dependent
     *  locality, %C locality, %S region, %Z postal code, %X sorting code, %n line break. */
    AddressFormat(QStringView format, const QString &postalCodeRegularExpression);

    /** The format's lines in order. */
    QList<AddressFormatElement> elements() const { return m_elements; }
    /** Without anchors or flags, so it can be embedded in a larger pattern; empty when unknown. */
    QString postalCodeRegularExpression() const { return m_postalCodeRegularExpression; }

private:
    QList<AddressFormatElement> m_elements;
    QString m_postalCodeRegularExpression;
};
} // namespace Addrela
