/*
 * Holds a version 2 luggage restriction as a Qt gadget, building on the registered luggage type.
 * Open tickets include this header, so a change here rebuilds them too.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v2/fcbv2.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

#include "uper/fcb/v2/registeredluggagetype.h"

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT LuggageRestrictionType
{
    Q_GADGET
    FCB_PROPERTIES(LuggageRestrictionType, V2)
    FCB_MEMBERS(LuggageRestrictionType, V2, 3)
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::LuggageRestrictionType)
