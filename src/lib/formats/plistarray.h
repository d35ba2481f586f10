#pragma once

#include "tavimo_export.h"

#include "formats/plistreader.h"

namespace Tavimo {

/** An array of a property list: a view on its object references. */
class TAVIMO_EXPORT PListArray
{
public:
    PListArray() = default;

    int size() const;
    PListObjectType objectType(int index) const;
    /** The referenced object, null when @p index is out of range. */
    QVariant value(int index) const;

private:
    friend class PListReader;
    PListArray(const PListReader &reader, quint64 offset, quint64 length);
    quint64 reference(int index) const;

    PListReader m_reader;
    quint64 m_offset = 0;
    quint64 m_length = 0;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::PListArray)
