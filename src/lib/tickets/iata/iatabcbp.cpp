/*
 * Splits boarding-pass text into sections by following the size fields inside it. The constructor
 * is the gate: it keeps the text only if the header, the optional unique section and each leg are
 * valid, and otherwise leaves the pass empty. A leg's position depends on the sizes of the legs
 * before it, so legStart() walks from the first leg on each call. The same walk, taken one leg
 * further, finds the security section.
 */
#include "iatabcbp.h"

#include "tickets/iata/iatabcbpcharacters_p.h"

#include <algorithm>

using namespace Tavimo;

// Offsets of the fixed parts of the text.
constexpr qsizetype UniqueMandatorySize = 23;
constexpr qsizetype RepeatedMandatorySize = 37;
constexpr qsizetype UniqueConditionalStart = UniqueMandatorySize + RepeatedMandatorySize;
constexpr qsizetype MinimumSize = 47;

// The size fields are read straight from the text, without a section object and
// its copy of the text; each is inside its section's view or reads as 0.

/** The two hexadecimal digits at @p pos, within 0 and the text length. */
static qsizetype sizeAt(QStringView text, qsizetype pos)
{
    if (pos < 0 || pos + 2 > text.size()) {
        return 0;
    }
    // The clamp keeps a size from being negative or longer than the text, so legStart() can only
    // move forward.
    return std::clamp<qsizetype>(IataBcbpSectionBase::numericValue(text.mid(pos, 2), 16), 0, text.size());
}

static qsizetype variableFieldSize(QStringView text, qsizetype legStart)
{
    // The size is in the last two of the 37 mandatory characters, for leg 0 at 23 + 35 = 58.
    return sizeAt(text, legStart + RepeatedMandatorySize - 2);
}

static qsizetype uniqueConditionalFieldSize(QStringView text)
{
    // The size follows the '>' and one more character, at 60 + 2 = 62.
    return sizeAt(text, UniqueConditionalStart + 2);
}

static int legCount(QStringView text)
{
    return text.size() < 2 ? 0 : IataBcbpSectionBase::numericValue(text.mid(1, 1), 10);
}

static bool isPrintable(QChar c)
{
    const auto u = c.unicode();
    if (u < 0x80) {
        return u >= 0x20 && u < 0x7F;
    }
    return u <= 0xFF && c.isPrint();
}

static bool isValidText(const QString &text)
{
    if (text.size() < MinimumSize || text[0] != QLatin1Char('M') || !IataBcbpCharacters::isDecimalDigit(text[1])) {
        return false;
    }
    // Trimming tolerates a line break or spaces at the end; the stored text still keeps them.
    const auto trimmed = QStringView(text).trimmed();
    if (!std::all_of(trimmed.begin(), trimmed.end(), isPrintable)) {
        return false;
    }
    const IataBcbpUniqueMandatorySection unique(text);
    return unique.isValid();
}

IataBcbp::IataBcbp(const QString &text)
{
    if (!isValidText(text)) {
        return;
    }
    m_data = text;
    // m_data must be set before this call because hasUniqueConditionalSection() reads it. On
    // failure clear() makes it null again, which is what isValid() tests.
    if (hasUniqueConditionalSection() && !IataBcbpUniqueConditionalSection(text, UniqueConditionalStart).isValid()) {
        m_data.clear();
        return;
    }
    const auto legs = legCount(text);
    qsizetype start = UniqueMandatorySize;
    for (int leg = 0; leg < legs; ++leg) {
        if (start > text.size()) {
            m_data.clear();
            return;
        }
        const IataBcbpRepeatedMandatorySection section(text, start);
        if (!section.isValid()) {
            m_data.clear();
            return;
        }
        // A size field of "10" on the first leg means 16, so the second starts at 23 + 37 + 16 =
        // 76.
        start += RepeatedMandatorySize + section.variableFieldSize();
    }
}

qsizetype IataBcbp::legStart(int leg) const
{
    qsizetype start = UniqueMandatorySize;
    // Sizes are at least 37 each, so this stops after a few steps past the end of the text.
    for (int i = 0; i < leg && start < m_data.size(); ++i) {
        start += RepeatedMandatorySize + variableFieldSize(m_data, start);
    }
    return start;
}

IataBcbpUniqueMandatorySection IataBcbp::uniqueMandatorySection() const
{
    return IataBcbpUniqueMandatorySection(m_data);
}

bool IataBcbp::hasUniqueConditionalSection() const
{
    // The '>', the character after it and the two size digits take 4 characters, so a field of 4
    // or fewer has no room for unique data.
    return m_data.size() > UniqueConditionalStart && m_data[UniqueConditionalStart] == QLatin1Char('>')
        && variableFieldSize(m_data, UniqueMandatorySize) > 4;
}

IataBcbpUniqueConditionalSection IataBcbp::uniqueConditionalSection() const
{
    if (!hasUniqueConditionalSection()) {
        return IataBcbpUniqueConditionalSection();
    }
    return IataBcbpUniqueConditionalSection(m_data, UniqueConditionalStart);
}

IataBcbpRepeatedMandatorySection IataBcbp::repeatedMandatorySection(int leg) const
{
    if (leg < 0) {
        return IataBcbpRepeatedMandatorySection();
    }
    return IataBcbpRepeatedMandatorySection(m_data, legStart(leg));
}

IataBcbpRepeatedConditionalSection IataBcbp::repeatedConditionalSection(int leg) const
{
    if (leg < 0) {
        return IataBcbpRepeatedConditionalSection();
    }
    if (leg == 0) {
        auto start = UniqueConditionalStart;
        if (hasUniqueConditionalSection()) {
            // With a unique size of 24 the repeated section starts at 60 + 4 + 24 = 88.
            start += 4 + uniqueConditionalFieldSize(m_data);
        }
        return IataBcbpRepeatedConditionalSection(m_data, start);
    }
    return IataBcbpRepeatedConditionalSection(m_data, legStart(leg) + RepeatedMandatorySize);
}

QString IataBcbp::airlineUseSection(int leg) const
{
    if (leg < 0) {
        return {};
    }
    auto start = legStart(leg);
    auto variableSize = variableFieldSize(m_data, start);
    if (leg == 0) {
        if (!hasUniqueConditionalSection()) {
            return m_data.mid(start + RepeatedMandatorySize, variableSize);
        }
        // Take sizes of 77 for the leg's variable field, 24 for the unique part and 42 for the
        // repeated part. The start moves from 23 to 51 and the variable size falls to 49. The
        // repeated size is then read at 88, and the airline's part is the 5 characters from 132.
        const auto uniqueSize = uniqueConditionalFieldSize(m_data) + 4;
        start += uniqueSize;
        variableSize -= uniqueSize;
    }
    const qsizetype repeatedSize = sizeAt(m_data, start + RepeatedMandatorySize);
    // A negative count, from sizes that do not add up, takes the rest of the text.
    return m_data.mid(start + RepeatedMandatorySize + 2 + repeatedSize, variableSize - repeatedSize - 2);
}

bool IataBcbp::hasSecuritySection() const
{
    const auto start = legStart(legCount(m_data));
    return start < m_data.size() && m_data[start] == QLatin1Char('^');
}

IataBcbpSecuritySection IataBcbp::securitySection() const
{
    // The section is built even where no '^' stands; hasSecuritySection() tells the two cases
    // apart.
    return IataBcbpSecuritySection(m_data, legStart(legCount(m_data)));
}

bool IataBcbp::maybeIataBcbp(const QByteArray &data)
{
    // The size test guards both index accesses. Only ASCII digits pass here, while the QString
    // overload also takes other Unicode decimal digits.
    return data.size() >= MinimumSize && data[0] == 'M' && data[1] >= '0' && data[1] <= '9';
}

bool IataBcbp::maybeIataBcbp(const QString &data)
{
    return data.size() >= MinimumSize && data[0] == QLatin1Char('M') && IataBcbpCharacters::isDecimalDigit(data[1]);
}
