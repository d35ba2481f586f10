/*
 * Supplies what the fixed-size ticket records have in common: a byte array as their only storage
 * and a reader for big-endian numbers at given offsets. A record is not filled by a constructor; a
 * pointer into the message is cast to its type, and each getter decodes its bytes when called.
 * Whoever makes that cast must ensure that RecordSize bytes are there and that the message
 * outlives the pointer.
 */
#pragma once

#include <QtGlobal>

#include <cstdint>

// Fixed-layout records of a VDV ticket message: each is a view laid over the
// message bytes (alignment 1, no padding), handed out as a pointer by VdvTicket.

namespace Tavimo {
namespace VdvRecord {
/** @p n bytes at @p data as a big-endian number. */
inline uint readBigEndian(const uint8_t *data, int n)
{
    // The bytes 0x01 0x02 give 1 * 256 + 2 = 258. With a 32-bit uint, n may be at most 4, as
    // higher bytes would be shifted out.
    uint v = 0;
    for (int i = 0; i < n; ++i) {
        v = (v << 8) | data[i];
    }
    return v;
}
} // namespace VdvRecord
} // namespace Tavimo

// Leaves the class in a private section, so getters after it need their own public label. Offsets
// passed to read() are not checked against Size.
#define TAVIMO_VDV_RECORD(Size)                                                                                        \
public:                                                                                                                \
    static constexpr int RecordSize = Size;                                                                            \
                                                                                                                       \
protected:                                                                                                             \
    const uint8_t *bytes() const                                                                                       \
    {                                                                                                                  \
        return reinterpret_cast<const uint8_t *>(this);                                                                \
    }                                                                                                                  \
    uint read(int offset, int n) const                                                                                 \
    {                                                                                                                  \
        return Tavimo::VdvRecord::readBigEndian(bytes() + offset, n);                                                  \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    [[maybe_unused]] uint8_t m_data[Size];
