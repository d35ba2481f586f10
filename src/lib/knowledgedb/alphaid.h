#pragma once

#include "knowledgedb/unalignednumber.h"
#include "tavimo_export.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace Tavimo {
namespace KnowledgeDb {
namespace Internal {
/** @p n upper-case letters A-Z packed in 5-bit groups, first letter highest; 0 for anything else. */
TAVIMO_TEST_EXPORT uint32_t alphaIdFromString(QStringView s, int n);
/** The letters of a packed code; a null string for 0. */
TAVIMO_TEST_EXPORT QString alphaIdToString(uint32_t id, int n);
} // namespace Internal

/** N letters A-Z in an unsigned T, 5 bits each; numeric order is alphabetical order. */
template<typename T, int N>
class AlphaId
{
    static_assert(N * 5 <= int(sizeof(T)) * 8);

public:
    constexpr AlphaId() = default;
    constexpr explicit AlphaId(uint32_t id)
        : m_id(T(id))
    { }
    explicit AlphaId(QStringView s)
        : m_id(T(Internal::alphaIdFromString(s, N)))
    { }
    explicit AlphaId(const QString &s)
        : AlphaId(QStringView(s))
    { }
    explicit AlphaId(const char *s)
        : AlphaId(QString::fromLatin1(s))
    { }

    constexpr bool isValid() const { return value() != 0; }
    constexpr uint32_t value() const { return uint32_t(m_id); }
    QString toString() const { return Internal::alphaIdToString(value(), N); }

    constexpr bool operator==(AlphaId other) const { return value() == other.value(); }
    constexpr bool operator!=(AlphaId other) const { return value() != other.value(); }
    constexpr bool operator<(AlphaId other) const { return value() < other.value(); }

private:
    T m_id = T(0);
};

/** ISO 3166-1 alpha-2 country code. */
using CountryId = AlphaId<uint16_t, 2>;
/** IATA code of an airport or of a railway station. */
using IataCode = AlphaId<uint16_t, 3>;
using AmtrakStationCode = AlphaId<uint16_t, 3>;
using UkRailwayStationCode = AlphaId<uint16_t, 3>;
/** Four letters in 20 of 24 bits. */
using ViaRailStationCode = AlphaId<UnalignedNumber<3>, 4>;
} // namespace KnowledgeDb
} // namespace Tavimo
