/*
 * Provides the private base shared by the food and lodging business data; it only passes on
 * OrganizationPrivate and adds no fields.
 */
#pragma once

#include "model/localbusiness.h"

#include "model/datatypes_p.h"
#include "model/organization_p.h"

namespace Tavimo {
class LocalBusinessPrivate : public OrganizationPrivate
{
    TAVIMO_PRIVATE_FAMILY_MEMBER(LocalBusinessPrivate)

    static constexpr auto comparisonOrder() { return std::tuple<> {}; }
};
} // namespace Tavimo
