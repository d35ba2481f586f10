/*
 * Declares ProgramMembership, whose token can be set, while the token's kind and payload are
 * read-only views of it.
 */
#pragma once

#include "model/datatypes.h"
#include "model/person.h"
#include "model/token.h"
#include <QVariantList>

namespace Tavimo {
// The forward declaration keeps the field layout out of this header.
class ProgramMembershipPrivate;

/** Membership of a loyalty or discount program. */
class TAVIMO_EXPORT ProgramMembership
{
    TAVIMO_VALUE(ProgramMembership)
    TAVIMO_PROPERTY(QString, programName, setProgramName)
    TAVIMO_PROPERTY(QString, membershipNumber, setMembershipNumber)
    TAVIMO_PROPERTY(Person, member, setMember)
    TAVIMO_PROPERTY(QVariantList, subjectOf, setSubjectOf)
    TAVIMO_PROPERTY(QString, token, setToken)
    TAVIMO_COMPUTED_PROPERTY(Token::TokenType, tokenType)
    TAVIMO_COMPUTED_PROPERTY(QVariant, tokenData)
    TAVIMO_PROPERTY(QDateTime, validFrom, setValidFrom)
    TAVIMO_PROPERTY(QDateTime, validUntil, setValidUntil)
};
} // namespace Tavimo

// Allows a membership to travel in a QVariant, for instance inside a QVariantList.
Q_DECLARE_METATYPE(Tavimo::ProgramMembership)
