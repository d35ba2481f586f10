#pragma once

#include "tavimo_export.h"

#include "formats/plistreader.h"

#include <QLatin1String>

namespace Tavimo {

/** A dictionary of a property list: a view on its key references followed
 *  by its value references. */
class TAVIMO_EXPORT PListDict
{
public:
    PListDict() = default;

    int size() const;
    /** The object stored under @p key, null when there is none. */
    QVariant value(QLatin1String key) const;

private:
    friend class PListReader;
    PListDict(const PListReader &reader, quint64 offset, quint64 length);

    PListReader m_reader;
    quint64 m_offset = 0;
    quint64 m_length = 0;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::PListDict)
