#pragma once

#include "tavimo_export.h"

#include <QString>
#include <QStringView>

class QByteArray;

namespace Tavimo {

/** Text helpers for comparing and cleaning names and field values. */
namespace StringUtil {

/** Case-folded @p s with diacritics removed, for comparing names from different sources. */
TAVIMO_EXPORT QString simplifyForMatching(QStringView s);

/** Of two spellings of the same name, the one worth keeping (always one of the two). */
TAVIMO_EXPORT QStringView preferredSpelling(QStringView lhs, QStringView rhs);

/** Length of the case-insensitive common prefix relative to the longer text, in 0..1. */
TAVIMO_EXPORT float commonPrefixRatio(QStringView lhs, QStringView rhs);

/** @p s with HTML character references resolved and white space simplified. */
TAVIMO_EXPORT QString cleanText(const QString &s);

/** @p s transliterated towards ASCII (umlauts spelled out, other diacritics dropped). */
TAVIMO_EXPORT QString toAsciiApproximation(QStringView s);

/** Whether @p data, after leading ASCII white space, begins with @p prefix and has more after it. */
TAVIMO_EXPORT bool startsWithAfterSpace(const QByteArray &data, const char *prefix);

/** A null string if @p s is empty or punctuation only, otherwise @p s with white space simplified. */
TAVIMO_EXPORT QString dropPunctuationOnly(const QString &s);

/** @p s without its leading '0' characters. */
TAVIMO_EXPORT QString stripLeadingZeros(const QString &s);
} // namespace StringUtil
} // namespace Tavimo
