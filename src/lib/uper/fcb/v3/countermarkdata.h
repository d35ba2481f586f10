/*
 * Declares the V3 CountermarkData gadget, one of the alternatives of DocumentTicket. The
 * extension, regional validity and return route headers come first so that their types are
 * complete where the macros expand.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v3/fcbv3.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v3/extensiondata.h"
#include "uper/fcb/v3/regionalvaliditytype.h"
#include "uper/fcb/v3/returnroutedescriptiontype.h"

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT CountermarkData
{
    Q_GADGET
    FCB_PROPERTIES(CountermarkData, V3)
    FCB_MEMBERS(CountermarkData, V3, 31)
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::CountermarkData)
