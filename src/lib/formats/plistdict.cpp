/*
 * Finds a value by scanning the key references in order, so the first match wins when a key is
 * repeated.
 */
#include "formats/plistdict.h"

#include <limits>

using namespace Tavimo;

PListDict::PListDict(const PListReader &reader, quint64 offset, quint64 length)
    : m_reader(reader)
    , m_offset(offset)
    , m_length(length)
{ }

int PListDict::size() const
{
    if (m_reader.m_referenceSize == 0) {
        return 0;
    }
    return int(std::min<quint64>(m_length / (2 * m_reader.m_referenceSize), std::numeric_limits<int>::max()));
}

QVariant PListDict::value(QLatin1String key) const
{
    const auto count = quint64(size());
    for (quint64 i = 0; i < count; ++i) {
        if (m_reader.keyEquals(m_reader.readReference(m_offset, m_length, i), key)) {
            // With 3 entries, the value for key 1 is at reference 3 + 1 = 4.
            return m_reader.object(m_reader.readReference(m_offset, m_length, count + i));
        }
    }
    return {};
}
