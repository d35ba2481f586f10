/*
 * Declares Person as a value type of four strings, with its data class left incomplete for users
 * of the header.
 */
#pragma once

#include "model/datatypes.h"

namespace Tavimo {
class PersonPrivate;

/** A traveller or contact. */
class TAVIMO_EXPORT Person
{
    TAVIMO_VALUE(Person)
    TAVIMO_PROPERTY(QString, name, setName)
    TAVIMO_PROPERTY(QString, email, setEmail)
    TAVIMO_PROPERTY(QString, familyName, setFamilyName)
    TAVIMO_PROPERTY(QString, givenName, setGivenName)
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Person)
