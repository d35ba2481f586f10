#pragma once

#include "platformexport.h"

#include <QString>
#include <QStringList>

/** A translated text whose placeholders %1, %2, ... are filled in order by subs(). */
class TAVIMO_PLATFORM_EXPORT LingwaString
{
public:
    LingwaString() = default;
    explicit LingwaString(const QString &text);

    /** Fills the next placeholder with @p arg, right-aligned in @p fieldWidth characters
     *  (left-aligned when negative). */
    LingwaString subs(const QString &arg, int fieldWidth = 0, QChar fillChar = u' ') const;
    LingwaString subs(qlonglong arg, int fieldWidth = 0, int base = 10, QChar fillChar = u' ') const;
    LingwaString subs(int arg, int fieldWidth = 0, int base = 10, QChar fillChar = u' ') const;

    /** The text with the placeholders filled; placeholders without argument stay as written. */
    QString toString() const;
    bool isEmpty() const { return m_text.isEmpty(); }

private:
    QString m_text;
    QStringList m_args;
};
