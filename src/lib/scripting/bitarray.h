#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QMetaType>

namespace Tavimo {
namespace JsApi {

/** Bytes that scripts read as numbers of any bit length at any bit offset. */
class TAVIMO_EXPORT BitArray
{
    Q_GADGET
public:
    BitArray() = default;
    explicit BitArray(const QByteArray &data);

    /** @p size bits (1 to 64) from bit @p startBit, most significant first;
     *  0 when the range is not inside the data. */
    Q_INVOKABLE quint64 readNumberMSB(int startBit, int size) const;

private:
    QByteArray m_data;
};
} // namespace JsApi
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::JsApi::BitArray)
