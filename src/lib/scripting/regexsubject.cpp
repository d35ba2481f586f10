/*
 * Looks once through a text for unpaired surrogates; a valid text is viewed in place without a
 * copy, so the caller's buffer has to outlive the object.
 */
#include "regexsubject_p.h"

using namespace Tavimo::Internal;

namespace {
qsizetype firstLoneSurrogate(QStringView text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        const auto c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // Steps over the low half of a valid pair, which would otherwise be reported as lone.
            ++i;
        } else if (c.isSurrogate()) {
            return i;
        }
    }
    return -1;
}
} // namespace

RegexSubject::RegexSubject(QStringView text)
    : m_view(text)
{
    auto i = firstLoneSurrogate(text, 0);
    if (i < 0) {
        return;
    }
    m_repaired = text.toString();
    while (i >= 0) {
        m_repaired[i] = QChar::ReplacementCharacter;
        i = firstLoneSurrogate(m_repaired, i + 1);
    }
    m_view = m_repaired;
}
