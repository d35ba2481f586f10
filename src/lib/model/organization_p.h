/*
 * Stores the fields behind Organization as reference-counted shared data and names the order in
 * which they are compared.
 */
#pragma once

#include "model/organization.h"

#include "model/datatypes_p.h"

namespace Tavimo {
class OrganizationPrivate : public QSharedData
{
    TAVIMO_PRIVATE_FAMILY_BASE(OrganizationPrivate)

    QString name;
    QString identifier;
    QString description;
    QUrl image;
    QUrl logo;
    QString email;
    QString telephone;
    QUrl url;
    PostalAddress address;
    GeoCoordinates geo;
    QVariantList potentialAction;

    // Holds member pointers with the last declared field first, from potentialAction back to name.
    // A new field has to be entered here too, or code that walks the tuple will not see it.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &OrganizationPrivate::potentialAction, &OrganizationPrivate::geo,
            &OrganizationPrivate::address, &OrganizationPrivate::url, &OrganizationPrivate::telephone,
            &OrganizationPrivate::email, &OrganizationPrivate::logo, &OrganizationPrivate::image,
            &OrganizationPrivate::description, &OrganizationPrivate::identifier, &OrganizationPrivate::name };
    }
};
} // namespace Tavimo
