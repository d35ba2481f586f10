#pragma once

#include "tavimo_export.h"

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

private:
    const char *m_data;
    qsizetype m_size; // bytes
};
} // namespace Tavimo
