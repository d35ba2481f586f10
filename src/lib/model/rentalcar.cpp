/*
 * Keeps a rental car's description in shared data and generates its accessors from macros. The
 * company and brand are held as nested values.
 */
#include "model/rentalcar.h"
#include "model/datatypes_p.h"

namespace Tavimo {
class RentalCarPrivate : public QSharedData
{
public:
    QString name;
    QString model;
    Organization rentalCompany;
    Brand brand;

    // Runs from brand back to name, so the nested values precede the plain strings; new fields
    // must be added here as well.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &RentalCarPrivate::brand, &RentalCarPrivate::rentalCompany, &RentalCarPrivate::model,
            &RentalCarPrivate::name };
    }
};

TAVIMO_MAKE_VALUE(RentalCar)
TAVIMO_MAKE_PROPERTY(RentalCar, QString, name, setName)
TAVIMO_MAKE_PROPERTY(RentalCar, QString, model, setModel)
TAVIMO_MAKE_PROPERTY(RentalCar, Organization, rentalCompany, setRentalCompany)
TAVIMO_MAKE_PROPERTY(RentalCar, Brand, brand, setBrand)
} // namespace Tavimo
