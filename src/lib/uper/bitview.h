#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QtGlobal>

namespace Tavimo {

/** A view over bytes addressed bit by bit, most significant bit of each byte
 *  first. It does not own the bytes. */
class TAVIMO_EXPORT BitView
{
public:
    BitView(const char *data, qsizetype size);
    ~BitView();

    /** The number of bits. */
    qsizetype size() const;
    /** Bit @p index, 0 or 1; 0 outside the view. */
    uint8_t at(qsizetype index) const;
    /** @p count (0 to 64) bits from bit @p offset, most significant first; bits outside the view read as 0. */
    quint64 bits(qsizetype offset, int count) const;
    /** @p count bytes made of the bits from bit @p offset on; bits outside the view read as 0. */
    QByteArray bytesAt(qsizetype offset, qsizetype count) const;

private:
    const char *m_data;
    qsizetype m_size; // bytes
};
} // namespace Tavimo
