#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Tavimo {

/** A reference by index to another object, as keyed archives use them. */
struct PListUid
{
    quint64 value = 0;

    friend bool operator==(PListUid, PListUid) = default;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::PListUid)
