#pragma once

#include "tavimo_export.h"

#include <QString>
#include <QStringView>
#include <QVariant>

namespace Tavimo {
class Person;

/** Corrects person names from barcodes or pass fields against the human-readable document text. */
namespace PersonNameRefiner {
/** @p value with every Person in it (also in nested values, not in lists) refined against @p text. */
TAVIMO_EXPORT QVariant refineAll(const QString &text, QVariant value);
/** @p person with its names spelled as in @p text, and a cut-short given name completed. */
TAVIMO_EXPORT Person refinePerson(const QString &text, const Person &person);
/** The spelling of @p name in @p text, or @p name when the text has no better one. */
TAVIMO_EXPORT QString findSpelling(const QString &text, const QString &name);
/** Whether @p s, trimmed, is one of the honorifics barcodes append to names. */
TAVIMO_EXPORT bool isHonorific(QStringView s);
/** Whether two case-folded characters are the same letter, one of them possibly accented. */
TAVIMO_EXPORT bool isSameLetter(char16_t a, char16_t b);
} // namespace PersonNameRefiner

} // namespace Tavimo
