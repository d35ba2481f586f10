/*
 * Reads fixed-width text fields from a record that the constructor accepts only at version 1 and
 * size 53. Offsets count from the content, behind the 12 header bytes: 4 issuer, 20 key, 12 time,
 * 1 flags and two languages of 2 make 41, and 41 + 12 = 53. A rejected record leaves the member
 * block null, which is what isValid() reports.
 */
#include "uic9183head.h"

#include "uic9183utils.h"

using namespace Tavimo;

Uic9183Head::Uic9183Head() = default;

Uic9183Head::Uic9183Head(const Uic9183Block &block)
{
    // an absent record is no fault worth the warning its reads would give
    if (!block.isNull() && block.version() == 1 && block.size() == 53) {
        m_block = block;
    }
}

bool Uic9183Head::isValid() const
{
    return !m_block.isNull();
}

int Uic9183Head::issuerCompanyCodeNumeric() const
{
    return Uic9183Utils::readAsciiEncodedNumber(m_block, 0, 4);
}

QString Uic9183Head::issuerCompanyCodeString() const
{
    return Uic9183Utils::readUtf8String(m_block, 0, 4);
}

QString Uic9183Head::ticketKey() const
{
    return Uic9183Utils::readUtf8String(m_block, 4, 20);
}

QDateTime Uic9183Head::issuingDateTime() const
{
    // "ddMMyyyyhhmm", read by hand: the generic date parser costs more than the rest of the container
    const auto text = Uic9183Utils::readUtf8String(m_block, 24, 12);
    if (text.size() != 12) {
        return {};
    }
    // Day, month, year, hour and minute in text order; "240320251530" gives 24, 3, 2025, 15 and
    // 30, hence 24 March 2025, 15:30.
    int values[5] = {};
    constexpr int widths[5] = { 2, 2, 4, 2, 2 };
    qsizetype pos = 0;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < widths[i]; ++j, ++pos) {
            const auto c = text[pos].unicode();
            if (c < '0' || c > '9') {
                return {};
            }
            values[i] = values[i] * 10 + (c - '0');
        }
    }
    const QDate date(values[2], values[1], values[0]);
    // Digits alone do not make a date: month 13 or hour 25 passes the loop and is stopped by the
    // validity checks here.
    const QTime time(values[3], values[4]);
    if (!date.isValid() || !time.isValid()) {
        return {};
    }
    return QDateTime(date, time);
}

int Uic9183Head::flags() const
{
    return Uic9183Utils::readAsciiEncodedNumber(m_block, 36, 1);
}

QString Uic9183Head::primaryLanguage() const
{
    return Uic9183Utils::readUtf8String(m_block, 37, 2);
}

QString Uic9183Head::secondaryLanguage() const
{
    return Uic9183Utils::readUtf8String(m_block, 39, 2);
}
