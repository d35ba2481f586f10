#pragma once

#include "tavimo_export.h"

#include <QString>
#include <QStringView>

namespace Tavimo {

/** A range of characters of a boarding-pass text. The text is held as a shared
 *  copy, so a section stays usable after the boarding pass is gone. */
class TAVIMO_EXPORT IataBcbpSectionBase
{
public:
    /** The characters of @p text from @p start to the end; an empty section when
     *  @p start lies outside the text. */
    explicit IataBcbpSectionBase(const QString &text = {}, qsizetype start = 0);

    /** The trimmed @p length characters at @p offset; a null string when the
     *  section is shorter. */
    QString readString(int offset, int length) const;
    /** The @p length characters at @p offset as an integer in @p base; 0 when the
     *  section is shorter or the characters are no number. */
    int readNumericValue(int offset, int length, int base) const;
    /** @p chars as an integer in @p base, as readNumericValue() reads a field. */
    static int numericValue(QStringView chars, int base);

protected:
    QStringView view() const { return QStringView(m_text).mid(m_start, m_size); }
    qsizetype length() const { return m_size; }
    /** Keeps only the first @p size characters. */
    void truncate(qsizetype size);
    /** A size field of the data, within 0 and the length of the whole text. */
    int clampedSize(int offset, int length) const;

private:
    QString m_text;
    qsizetype m_start = 0;
    qsizetype m_size = 0;
};

} // namespace Tavimo
