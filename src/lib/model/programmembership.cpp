/*
 * Stores a program membership and interprets its barcode token on demand. The token is kept as one
 * raw string; its kind and payload are derived by the Token class whenever they are asked for, so
 * they cannot drift from the stored text.
 */
#include "model/programmembership.h"
#include "model/datatypes_p.h"

namespace Tavimo {
class ProgramMembershipPrivate : public QSharedData
{
public:
    QString programName;
    QString membershipNumber;
    Person member;
    QVariantList subjectOf;
    QString token;
    // A default QDateTime is invalid, which tells an unset start or end from a real one.
    QDateTime validFrom;
    QDateTime validUntil;

    // Last declared field first. Kind and payload are absent because they follow from token.
    static constexpr auto comparisonOrder()
    {
        return std::tuple { &ProgramMembershipPrivate::validUntil, &ProgramMembershipPrivate::validFrom,
            &ProgramMembershipPrivate::token, &ProgramMembershipPrivate::subjectOf, &ProgramMembershipPrivate::member,
            &ProgramMembershipPrivate::membershipNumber, &ProgramMembershipPrivate::programName };
    }
};

TAVIMO_MAKE_VALUE(ProgramMembership)
TAVIMO_MAKE_PROPERTY(ProgramMembership, QString, programName, setProgramName)
TAVIMO_MAKE_PROPERTY(ProgramMembership, QString, membershipNumber, setMembershipNumber)
TAVIMO_MAKE_PROPERTY(ProgramMembership, Person, member, setMember)
TAVIMO_MAKE_PROPERTY(ProgramMembership, QVariantList, subjectOf, setSubjectOf)
TAVIMO_MAKE_PROPERTY(ProgramMembership, QString, token, setToken)
TAVIMO_MAKE_PROPERTY(ProgramMembership, QDateTime, validFrom, setValidFrom)
TAVIMO_MAKE_PROPERTY(ProgramMembership, QDateTime, validUntil, setValidUntil)
} // namespace Tavimo

namespace Tavimo {
// An empty or unrecognised token gives Unknown.
Token::TokenType ProgramMembership::tokenType() const
{
    return Token::tokenType(d->token);
}

// The variant holds text or bytes depending on the token's prefix, so callers must check its type.
QVariant ProgramMembership::tokenData() const
{
    return Token::tokenData(d->token);
}
} // namespace Tavimo
