/*
 * Joins bits across byte borders into one number for scripts, after checking that the whole range
 * lies inside the bytes.
 */
#include "scripting/bitarray.h"
#include "uper/bitview.h"

using namespace Tavimo;
using namespace Tavimo::JsApi;

BitArray::BitArray(const QByteArray &data)
    : m_data(data)
{ }

quint64 BitArray::readNumberMSB(int startBit, int size) const
{
    const BitView view(m_data.constData(), m_data.size());
    if (size < 1 || size > 64 || startBit < 0 || qsizetype(startBit) + size > view.size()) {
        return 0;
    }
    quint64 result = 0;
    for (int i = 0; i < size; ++i) {
        // Earlier bits move up: 1, 0, 1 gives 5.
        result = (result << 1) | view.at(qsizetype(startBit) + i);
    }
    return result;
}
