#pragma once

#include "tavimo_export.h"

#include <QByteArray>

class QIODevice;

namespace Tavimo {
namespace BER {

/** A view of one BER tag-length-value element inside a shared byte array.
 *  Tags of up to three bytes and lengths of up to two length bytes or the
 *  indefinite form are read; everything is computed from the bytes on demand. */
class TAVIMO_EXPORT Element
{
public:
    Element();
    /** The element at @p offset; with @p size >= 0 neither it nor its following
     *  siblings may use more than @p size bytes from @p offset. */
    explicit Element(const QByteArray &data, int offset = 0, int size = -1);

    bool isValid() const;
    /** The tag bytes, big-endian, e.g. 0x7F21. */
    uint32_t type() const;
    int typeSize() const;
    int lengthSize() const;
    int contentSize() const;
    /** The whole element, end-of-contents bytes of an indefinite length included. */
    int size() const;
    int contentOffset() const;
    const char *contentData() const;
    const char *rawData() const;

    Element first() const;
    Element next() const;
    /** The first child of tag @p type. */
    Element find(uint32_t type) const;

    /** Writes @p size as a definite BER length. */
    static void writeSize(QIODevice *out, int size);

private:
    bool checkValid() const;
    int typeSizeUnchecked() const;
    int contentSizeUnchecked() const;

    QByteArray m_data;
    int m_offset = -1;
    int m_end = -1;
};

} // namespace BER
} // namespace Tavimo
