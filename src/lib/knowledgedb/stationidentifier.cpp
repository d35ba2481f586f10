/*
 * Converts textual station identifiers to three-byte numbers that serve as index keys, and the
 * alphabetic ones back to text. Each constructor checks the text first and assigns the base-class
 * part only at the end, so rejected text leaves the object default-constructed.
 */
#include "knowledgedb/stationidentifier.h"

namespace Tavimo::KnowledgeDb {

UICIdentiferBase::UICIdentiferBase(const QString &id)
{
    bool ok = false;
    const auto n = id.toULongLong(&ok, 10);
    // The sign tests are needed because number parsing by itself can accept a leading sign.
    if (!ok || n > 0xFFFFFFFFull || id.startsWith(u'-') || id.startsWith(u'+')) {
        return;
    }
    // an eighth digit is the check digit; a number still too wide for the
    // three bytes would find an unrelated station once truncated
    const auto v = n > 9'999'999 ? n / 10 : n;
    if (v > UnalignedNumber<3>::maximum()) {
        return;
    }
    *static_cast<UnalignedNumber<3> *>(this) = UnalignedNumber<3>(uint32_t(v));
}

// 27^4, the weight of the first letter
static constexpr uint32_t FiveAlphaFirstWeight = 27 * 27 * 27 * 27;
// ZZZZZ, the largest id, must fit the three bytes
static_assert(27 * FiveAlphaFirstWeight - 1 <= 0xFFFFFF);

FiveAlphaId::FiveAlphaId(const QString &id)
{
    if (id.size() != 5) {
        return;
    }
    uint32_t v = 0;
    for (const QChar c : id) {
        if (c < u'A' || c > u'Z') {
            return;
        }
        // Letters are the digits 1 to 26, so a leading A still counts: "AAAAB" is 531441 + 19683 +
        // 729 + 27 + 2 = 551882.
        v = v * 27 + uint32_t(c.unicode() - u'@');
    }
    *static_cast<UnalignedNumber<3> *>(this) = UnalignedNumber<3>(v);
}

QString FiveAlphaId::toString() const
{
    auto v = value();
    if (v == 0) {
        return {};
    }
    QString s(5, QChar());
    for (int i = 4; i >= 0; --i) {
        // The lowest digit is the last letter, hence the filling from the end.
        s[i] = QChar(char16_t(v % 27 + u'@'));
        v /= 27;
    }
    return s;
}

VRStationCode::VRStationCode(const QString &id)
{
    // More than four letters would make the shift below negative.
    if (id.size() < 2 || id.size() > 4) {
        return;
    }
    uint32_t v = 0;
    for (int i = 0; i < id.size(); ++i) {
        const auto c = id[i].unicode();
        uint32_t g = 0;
        if (c >= u'A' && c <= u'Z') {
            g = c - u'@';
        } else if (c == 0xC4) { // Ä
            g = 27;
        } else if (c == 0xD6) { // Ö
            g = 28;
        } else {
            return;
        }
        // Shifts run 18, 12, 6, 0. "HKI" gives 8 << 18 | 11 << 12 | 9 << 6 = 2142784, and the
        // unused last group stays 0.
        v |= g << (18 - 6 * i);
    }
    *static_cast<UnalignedNumber<3> *>(this) = UnalignedNumber<3>(v);
}

QString VRStationCode::toString() const
{
    const auto v = value();
    QString s;
    if (v == 0) {
        return s;
    }
    for (int shift = 18; shift >= 0; shift -= 6) {
        // Letter values end at 28, so five of the six bits in a group suffice.
        const auto g = (v >> shift) & 31;
        // An empty group marks the end of a code shorter than four letters.
        if (g == 0) {
            break;
        }
        s += g == 27 ? QChar(0xC4) : g == 28 ? QChar(0xD6) : QChar(char16_t(g + u'@'));
    }
    return s;
}
} // namespace Tavimo::KnowledgeDb
