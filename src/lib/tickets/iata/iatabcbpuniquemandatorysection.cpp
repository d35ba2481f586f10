/*
 * Cuts the section to 23 characters and validates the leg count, where a missing or non-numeric
 * digit reads as 0 and fails.
 */
#include "iatabcbpuniquemandatorysection.h"

using namespace Tavimo;

IataBcbpUniqueMandatorySection::IataBcbpUniqueMandatorySection(const QString &text)
    : IataBcbpSectionBase(text)
{
    truncate(23);
}

bool IataBcbpUniqueMandatorySection::isValid() const
{
    const auto legs = numberOfLegs();
    return legs >= 1 && legs <= 4;
}
