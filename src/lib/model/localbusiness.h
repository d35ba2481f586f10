#pragma once

#include "model/organization.h"

namespace Tavimo {
class LocalBusinessPrivate;

/** A business at one place. */
class TAVIMO_EXPORT LocalBusiness : public Organization
{
    TAVIMO_SUBVALUE(LocalBusiness, Organization)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::LocalBusiness)
