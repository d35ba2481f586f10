/*
 * Holds the fields of a document as a family base with a virtual clone(); comparison starts with
 * the media type and reaches the name last.
 */
#pragma once

#include "model/creativework.h"

#include "model/datatypes_p.h"

namespace Tavimo {
class CreativeWorkPrivate : public QSharedData
{
    TAVIMO_PRIVATE_FAMILY_BASE(CreativeWorkPrivate)

    QString name;
    QString description;
    QString encodingFormat;

    static constexpr auto comparisonOrder()
    {
        return std::tuple { &CreativeWorkPrivate::encodingFormat, &CreativeWorkPrivate::description,
            &CreativeWorkPrivate::name };
    }
};
} // namespace Tavimo
