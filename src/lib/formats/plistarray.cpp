/*
 * Resolves array elements on demand: an index selects an object reference, which the array's own
 * reader turns into a type or value.
 */
#include "formats/plistarray.h"

#include <limits>

using namespace Tavimo;

PListArray::PListArray(const PListReader &reader, quint64 offset, quint64 length)
    : m_reader(reader)
    , m_offset(offset)
    , m_length(length)
{ }

int PListArray::size() const
{
    if (m_reader.m_referenceSize == 0) {
        return 0;
    }
    return int(std::min<quint64>(m_length / m_reader.m_referenceSize, std::numeric_limits<int>::max()));
}

quint64 PListArray::reference(int index) const
{
    // A negative index becomes a huge unsigned number and is rejected like one past the end.
    return m_reader.readReference(m_offset, m_length, quint64(qint64(index)));
}

PListObjectType PListArray::objectType(int index) const
{
    return m_reader.objectType(reference(index));
}

QVariant PListArray::value(int index) const
{
    return m_reader.object(reference(index));
}
