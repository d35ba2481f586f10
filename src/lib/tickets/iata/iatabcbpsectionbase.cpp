/*
 * Keeps a text with a start and a size, and reads trimmed strings and numbers at offsets relative
 * to that start. Derived sections first cover the rest of the text and then call truncate() with
 * their own length, which some of them read from their size field through clampedSize(). A read
 * that reaches past the section gives a null string or 0, so optional fields need no length check
 * beforehand.
 */
#include "iatabcbpsectionbase.h"

#include <algorithm>

using namespace Tavimo;

static bool isInside(const QString &text, qsizetype start)
{
    return start >= 0 && start < text.size();
}

IataBcbpSectionBase::IataBcbpSectionBase(const QString &text, qsizetype start)
    : m_text(isInside(text, start) ? text : QString())
    , m_start(isInside(text, start) ? start : 0)
    , m_size(isInside(text, start) ? text.size() - start : 0)
{ }

QString IataBcbpSectionBase::readString(int offset, int length) const
{
    if (offset < 0 || length < 0 || qsizetype(offset) + length > m_size) {
        return {};
    }
    return view().mid(offset, length).trimmed().toString();
}

int IataBcbpSectionBase::readNumericValue(int offset, int length, int base) const
{
    if (offset < 0 || length < 0 || qsizetype(offset) + length > m_size) {
        return 0;
    }
    return numericValue(view().mid(offset, length), base);
}

static int digitValue(QChar c)
{
    const auto u = c.unicode();
    if (u >= '0' && u <= '9') {
        return u - '0';
    }
    if (u >= 'A' && u <= 'F') {
        return u - 'A' + 10;
    }
    if (u >= 'a' && u <= 'f') {
        return u - 'a' + 10;
    }
    // 16 is no digit in base 10 or 16, so the digit >= base test in numericValue() rejects it.
    return 16;
}

int IataBcbpSectionBase::numericValue(QStringView chars, int base)
{
    // Fields are short and nearly always plain digits: those need not go through the
    // locale-aware conversion, which is the bulk of the cost of reading a pass.
    if (chars.size() <= 4 && (base == 10 || base == 16)) {
        int value = 0;
        bool plain = !chars.isEmpty();
        for (const auto c : chars) {
            const auto digit = digitValue(c);
            if (digit >= base) {
                plain = false;
                break;
            }
            // "1F" in base 16 gives 1, then 1 * 16 + 15 = 31.
            value = value * base + digit;
        }
        if (plain) {
            return value;
        }
    }
    // Blank-padded fields such as " 42" arrive here, and toInt() skips the spaces.
    bool ok = false;
    const auto value = chars.toInt(&ok, base);
    return ok ? value : 0;
}

void IataBcbpSectionBase::truncate(qsizetype size)
{
    // The upper bound is the current size, so a section can shrink but never grow past the text.
    m_size = std::clamp<qsizetype>(size, 0, m_size);
    if (m_size == 0) {
        m_text.clear();
        m_start = 0;
    }
}

int IataBcbpSectionBase::clampedSize(int offset, int length) const
{
    // toInt() accepts a sign, so a field such as "-5" can be negative and becomes 0 here.
    return int(std::clamp<qsizetype>(readNumericValue(offset, length, 16), 0, m_text.size()));
}
