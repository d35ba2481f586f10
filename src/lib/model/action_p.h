/*
 * Holds the fields behind Action and its subclasses, with a virtual clone() so that copies keep
 * their class.
 */
#pragma once

#include "model/action.h"

#include "model/datatypes_p.h"

namespace Tavimo {
class ActionPrivate : public QSharedData
{
    TAVIMO_PRIVATE_FAMILY_BASE(ActionPrivate)

    QUrl target;
    QVariant result;

    static constexpr auto comparisonOrder() { return std::tuple { &ActionPrivate::result, &ActionPrivate::target }; }
};
} // namespace Tavimo
