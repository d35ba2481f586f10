/*
 * Keeps the four header characters plus the data length they announce, or nothing when the header
 * is incomplete.
 */
#include "iatabcbpsecuritysection.h"

using namespace Tavimo;

IataBcbpSecuritySection::IataBcbpSecuritySection(const QString &text, qsizetype start)
    : IataBcbpSectionBase(text, start)
{
    truncate(length() < 4 ? 0 : qsizetype(size()) + 4);
}
