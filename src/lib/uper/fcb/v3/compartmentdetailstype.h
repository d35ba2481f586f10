/*
 * Declares the V3 CompartmentDetailsType as a Qt gadget whose body comes from the shared FCB
 * macros, and registers it so that a QVariant can carry it.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v3/fcbv3.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

namespace Tavimo {
namespace Fcb {
namespace v3 {

class TAVIMO_EXPORT CompartmentDetailsType
{
    Q_GADGET
    FCB_PROPERTIES(CompartmentDetailsType, V3)
    FCB_MEMBERS(CompartmentDetailsType, V3, 7)
};

} // namespace v3
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v3::CompartmentDetailsType)
