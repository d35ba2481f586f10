#include "priceutil.h"

#include <algorithm>

using namespace Tavimo;

namespace {
// Currencies whose minor unit is not 1/100, sorted by code.
constexpr struct {
    const char16_t code[4];
    int decimals;
} decimalTable[] = {
    {u"BHD", 3},
    {u"CNY", 1},
    {u"IQD", 3},
    {u"IRR", 0},
    {u"KWD", 3},
    {u"LYD", 3},
    {u"MGA", 1},
    {u"MRU", 1},
    {u"OMR", 3},
    {u"TND", 3},
    {u"VND", 1},
};
}

int PriceUtil::decimalCount(QStringView currency)
{
    if (currency.size() != 3) {
        return 2;
    }
    const auto it = std::lower_bound(std::begin(decimalTable), std::end(decimalTable), currency, [](const auto &entry, QStringView code) {
        return QStringView(entry.code, 3) < code;
    });
    return it != std::end(decimalTable) && QStringView(it->code, 3) == currency ? it->decimals : 2;
}

int PriceUtil::decimalCount(const QString &currency)
{
    return decimalCount(QStringView(currency));
}
