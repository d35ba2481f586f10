#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace Tavimo {
namespace Internal {

/**
 * A text to be matched many times at increasing offsets.
 * Each match would otherwise check the UTF-16 validity of the whole text again, which makes a scan
 * quadratic; here the text is checked once, and lone surrogates are replaced by U+FFFD so that all
 * offsets stay the same.
 */
class RegexSubject
{
public:
    explicit RegexSubject(QStringView text);

    QStringView view() const { return m_view; }
    QRegularExpressionMatch match(const QRegularExpression &rx, qsizetype offset,
        QRegularExpression::MatchOptions options = QRegularExpression::NoMatchOption) const
    {
        return rx.match(m_view, offset, QRegularExpression::NormalMatch,
            options | QRegularExpression::DontCheckSubjectStringMatchOption);
    }

private:
    QString m_repaired;
    QStringView m_view;
};

} // namespace Internal
} // namespace Tavimo
