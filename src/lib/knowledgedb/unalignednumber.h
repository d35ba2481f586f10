#pragma once

#include <cstdint>

namespace Tavimo {
namespace KnowledgeDb {

/** An unsigned number of N bytes, little-endian and without alignment, so that
 *  index records of a 3-byte key and a 2-byte row take exactly 5 bytes. */
template<int N>
class UnalignedNumber
{
    static_assert(N > 0 && N <= 4);

public:
    constexpr UnalignedNumber() = default;
    constexpr UnalignedNumber(uint32_t value)
    {
        for (int i = 0; i < N; ++i) {
            m_data[i] = uint8_t(value >> (8 * i));
        }
    }

    constexpr uint32_t value() const
    {
        uint32_t v = 0;
        for (int i = N - 1; i >= 0; --i) {
            v = (v << 8) | m_data[i];
        }
        return v;
    }
    constexpr operator uint32_t() const { return value(); }

    constexpr bool operator==(UnalignedNumber other) const { return value() == other.value(); }
    constexpr bool operator<(UnalignedNumber other) const { return value() < other.value(); }

    /** The largest number the N bytes hold. */
    static constexpr uint32_t maximum() { return N == 4 ? 0xFFFFFFFFu : ((1u << (8 * N)) - 1); }

private:
    uint8_t m_data[N] = {};
};

/** A numeric station code of the Hungarian railway. */
using HungarianStationCode = UnalignedNumber<3>;
} // namespace KnowledgeDb
} // namespace Tavimo
