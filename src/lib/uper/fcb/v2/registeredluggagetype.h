/*
 * Declares the V2 RegisteredLuggageType as a Qt gadget whose body comes from the shared FCB
 * macros, and registers it so that a QVariant can carry it.
 */
#pragma once

#include "tavimo_export.h"
#include "uper/fcb/fcbgadget.h"
#include "uper/fcb/v2/fcbv2.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

namespace Tavimo {
namespace Fcb {
namespace v2 {

class TAVIMO_EXPORT RegisteredLuggageType
{
    Q_GADGET
    FCB_PROPERTIES(RegisteredLuggageType, V2)
    FCB_MEMBERS(RegisteredLuggageType, V2, 3)
};

} // namespace v2
} // namespace Fcb
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Fcb::v2::RegisteredLuggageType)
