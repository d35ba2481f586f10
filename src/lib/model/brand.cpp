/*
 * Stores a brand as its name alone, so brands are equal and ordered as their names are.
 */
#include "model/brand.h"
#include "model/datatypes_p.h"

namespace Tavimo {
class BrandPrivate : public QSharedData
{
public:
    QString name;

    static constexpr auto comparisonOrder() { return std::tuple { &BrandPrivate::name }; }
};

TAVIMO_MAKE_VALUE(Brand)
TAVIMO_MAKE_PROPERTY(Brand, QString, name, setName)
} // namespace Tavimo
