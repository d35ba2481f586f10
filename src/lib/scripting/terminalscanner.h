#pragma once

#include "tavimo_export.h"

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <array>

namespace Tavimo {

/** Finds an airport terminal designation between a caller-given prefix and suffix pattern. */
class TAVIMO_EXPORT TerminalScanner
{
public:
    /** A terminal found in a text. */
    struct Match
    {
        int start = -1; ///< of the whole designation, separator or parentheses included
        int end = -1; ///< exclusive
        QString name; ///< the terminal's own name, such as "2E"

        bool isValid() const { return start >= 0; }
    };

    /** @p prefix and @p suffix are regular expressions placed around each terminal pattern. */
    TerminalScanner(QStringView prefix, QStringView suffix);
    ~TerminalScanner();

    /** The terminal found by the first pattern that matches @p text, or an invalid Match. */
    Match scan(QStringView text) const;

private:
    std::array<QRegularExpression, 5> m_patterns;
};

} // namespace Tavimo
