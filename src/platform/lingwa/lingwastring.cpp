/*
 * Collects arguments for a text with numbered placeholders and inserts them only when the final
 * string is requested. Each substitution returns a changed copy, so one text can serve as the base
 * for several results. Padding and number formatting happen when an argument is added, not when
 * the string is built.
 */
#include "lingwastring.h"

#include <cstdlib>

LingwaString::LingwaString(const QString &text)
    : m_text(text)
{ }

// The sign of the width picks the side: "ab" with 4 becomes "  ab", with -4 "ab  ". Longer text is
// never cut.
static QString padded(const QString &text, int fieldWidth, QChar fillChar)
{
    const auto width = qsizetype(std::abs(fieldWidth));
    if (text.size() >= width) {
        return text;
    }
    const QString fill(width - text.size(), fillChar);
    return fieldWidth < 0 ? text + fill : fill + text;
}

LingwaString LingwaString::subs(const QString &arg, int fieldWidth, QChar fillChar) const
{
    auto s = *this;
    s.m_args.push_back(padded(arg, fieldWidth, fillChar));
    return s;
}

LingwaString LingwaString::subs(qlonglong arg, int fieldWidth, int base, QChar fillChar) const
{
    // A base outside 2 to 36 falls back to 10, since QString::number() supports no other range.
    return subs(QString::number(arg, base >= 2 && base <= 36 ? base : 10), fieldWidth, fillChar);
}

LingwaString LingwaString::subs(int arg, int fieldWidth, int base, QChar fillChar) const
{
    return subs(qlonglong(arg), fieldWidth, base, fillChar);
}

QString LingwaString::toString() const
{
    // One pass over the text, so that an argument holding "%2" stays as it is.
    QString out;
    out.reserve(m_text.size());
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == u'%' && i + 1 < m_text.size() && m_text[i + 1].isDigit()) {
            qsizetype j = i + 1;
            qsizetype n = 0;
            // Takes as many digits as it can, so "%10" means the tenth argument and not the first
            // followed by "0". Stopping once n reaches 100 keeps it at 999 or less, so it cannot
            // overflow.
            while (j < m_text.size() && m_text[j].isDigit() && n < 100) {
                n = n * 10 + m_text[j].digitValue();
                ++j;
            }
            if (n >= 1 && n <= m_args.size()) {
                out += m_args[n - 1];
                // The loop's own increment then moves to the character after the digits. Without a
                // matching argument only the '%' is copied, and the digits follow as ordinary
                // text.
                i = j - 1;
                continue;
            }
        }
        out += m_text[i];
    }
    return out;
}
