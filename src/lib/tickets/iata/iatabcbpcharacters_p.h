#pragma once

#include <QChar>

namespace Tavimo {
/** Character classes of the boarding-pass fields; non-ASCII digits and
 *  letters count as in Unicode. */
namespace IataBcbpCharacters {
inline bool isDecimalDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        || (c.unicode() > 127 && c.category() == QChar::Number_DecimalDigit);
}
inline bool isDigitOrSpace(QChar c)
{
    return c == QLatin1Char(' ') || isDecimalDigit(c);
}
inline bool isUpperLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c.unicode() > 127 && c.category() == QChar::Letter_Uppercase);
}
} // namespace IataBcbpCharacters
} // namespace Tavimo
