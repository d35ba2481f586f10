#pragma once

#include "tavimo_export.h"
#include "uper/dosipas/dosipasgadget.h"
#include "uper/fcb/uicrailticketdata.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <optional>

namespace Tavimo {
namespace Dosipas {
namespace v2 {

/** One data block of the barcode: a payload tagged by its data format. */
class TAVIMO_EXPORT DataType
{
    Q_GADGET
    DOSIPAS_PROPERTIES(DataType, V2)
    Q_PROPERTY(QVariant content READ content)
    DOSIPAS_MEMBERS(DataType, V2, 0)

    /** The FCB ticket data of a block tagged "FCB1", "FCB2" or "FCB3"; empty for
     *  any other format or data that does not decode. Decoded on every call. */
    std::optional<Fcb::UicRailTicketData> fcb() const;
    /** The same as the version's own ticket data gadget, or a null variant. */
    QVariant content() const;
};

} // namespace v2
} // namespace Dosipas
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Dosipas::v2::DataType)
