#include "uper/bitview.h"

using namespace Tavimo;

BitView::BitView(const char *data, qsizetype size)
    : m_data(data)
    , m_size(data && size > 0 ? size : 0)
{ }

BitView::~BitView() = default;

qsizetype BitView::size() const
{
    return m_size * 8;
}

uint8_t BitView::at(qsizetype index) const
{
    if (index < 0 || index / 8 >= m_size) {
        return 0;
    }
    const auto byte = static_cast<uint8_t>(m_data[index / 8]);
    return (byte >> (7 - index % 8)) & 1;
}
