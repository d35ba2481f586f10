/*
 * Keeps the four strings of Person in a shared data class and generates the value and property
 * functions from macros.
 */
#include "model/person.h"
#include "model/datatypes_p.h"

namespace Tavimo {
class PersonPrivate : public QSharedData
{
public:
    QString name;
    QString email;
    QString familyName;
    QString givenName;

    // The reverse of the declaration order; a field left out here is invisible to code that uses
    // the tuple.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &PersonPrivate::givenName, &PersonPrivate::familyName, &PersonPrivate::email,
            &PersonPrivate::name };
    }
};

TAVIMO_MAKE_VALUE(Person)
TAVIMO_MAKE_PROPERTY(Person, QString, name, setName)
TAVIMO_MAKE_PROPERTY(Person, QString, email, setEmail)
TAVIMO_MAKE_PROPERTY(Person, QString, familyName, setFamilyName)
TAVIMO_MAKE_PROPERTY(Person, QString, givenName, setGivenName)
} // namespace Tavimo
