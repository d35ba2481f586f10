/*
 * Reads the two-digit hexadecimal size first and keeps that many characters plus those two digits,
 * or nothing when the digits are missing.
 */
#include "iatabcbprepeatedconditionalsection.h"

using namespace Tavimo;

IataBcbpRepeatedConditionalSection::IataBcbpRepeatedConditionalSection(const QString &text, qsizetype start)
    : IataBcbpSectionBase(text, start)
{
    truncate(length() < 2 ? 0 : qsizetype(conditionalFieldSize()) + 2);
}
