#pragma once

#include "tavimo_export.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace Tavimo {

/** Finds amounts with a currency in free text and picks the most plausible total. */
class TAVIMO_EXPORT PriceScanner
{
public:
    /** One price found in a text. */
    struct Match
    {
        int start = -1; ///< offset of the price, currency included
        int end = -1; ///< exclusive
        QString currency; ///< ISO 4217 code
        double value = 0.0;

        bool isValid() const { return start >= 0; }
    };

    /** Builds the process-wide currency table on first use. */
    PriceScanner();
    ~PriceScanner();

    /** Appends every price found in @p text to @p result. */
    void scanAll(QStringView text, std::vector<Match> &result) const;
    /** The most plausible total of @p text, or an invalid Match. */
    Match scanHighest(QStringView text) const;

    /** The most plausible total among @p prices; sorts @p prices by value, highest first. */
    static Match pickHighest(std::vector<Match> &prices);
    /** True when @p prices is not empty and all share one currency. */
    static bool hasSingleCurrency(const std::vector<Match> &prices);

    /** The ISO code that @p s denotes when it stands before or @p after a number, or an empty string. */
    static QString parseCurrency(QStringView s, bool after);
    /** The amount written as @p number in currency @p code, or NaN when it is malformed or ambiguous. */
    static double parseValue(QStringView number, QStringView code);
    /** White space, punctuation except the hyphen-minus, or a symbol. */
    static bool isBoundaryCharacter(QChar c);
};

} // namespace Tavimo
