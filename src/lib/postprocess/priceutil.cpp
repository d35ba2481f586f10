/*
 * Reads and writes the price of reservations and tickets, and looks up currency decimals in a
 * sorted table. The readers try the reservation first and then recurse into its reserved ticket,
 * where the recursion ends. A missing amount is NaN and a missing currency is empty, so 0 is a
 * real price.
 */
#include "priceutil.h"

#include "jsonld/jsonlddocument.h"
#include "jsonld/jsonldutil.h"
#include "model/foodestablishmentreservation.h"
#include "model/reservation.h"
#include "model/ticket.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Tavimo;

namespace {
// Currencies whose minor unit is not 1/100, sorted by code.
constexpr struct
{
    // Three letters plus the terminator, which is why the views below are given a length of 3.
    const char16_t code[4];
    int decimals;
} decimalTable[] = {
    { u"BHD", 3 },
    { u"CNY", 1 },
    { u"IQD", 3 },
    { u"IRR", 0 },
    { u"KWD", 3 },
    { u"LYD", 3 },
    { u"MGA", 1 },
    { u"MRU", 1 },
    { u"OMR", 3 },
    { u"TND", 3 },
    { u"VND", 1 },
};

bool isReservation(const QVariant &item)
{
    return JsonLd::holdsSubtypeOf<Reservation>(item);
}
} // namespace

bool PriceUtil::canHavePrice(const QVariant &item)
{
    return JsonLd::holdsType<Ticket>(item)
        || (isReservation(item) && !JsonLd::holdsType<FoodEstablishmentReservation>(item));
}

bool PriceUtil::hasPrice(const QVariant &item)
{
    if (!canHavePrice(item)) {
        return false;
    }
    const auto price = JsonLdDocument::readProperty(item, "totalPrice").toDouble();
    const auto currency = JsonLdDocument::readProperty(item, "priceCurrency");
    // Amount and currency must both be on the same object here, whereas price() and currency()
    // each fall back to the ticket on their own.
    if (!std::isnan(price) && !JsonLd::valueIsNull(currency)) {
        return true;
    }
    return isReservation(item) && hasPrice(JsonLd::valueAs<Reservation>(item).reservedTicket());
}

double PriceUtil::price(const QVariant &item)
{
    if (isReservation(item)) {
        const auto res = JsonLd::valueAs<Reservation>(item);
        return std::isnan(res.totalPrice()) ? price(res.reservedTicket()) : res.totalPrice();
    }
    if (JsonLd::holdsType<Ticket>(item)) {
        return item.value<Ticket>().totalPrice();
    }
    return std::numeric_limits<double>::quiet_NaN();
}

QString PriceUtil::currency(const QVariant &item)
{
    if (isReservation(item)) {
        const auto res = JsonLd::valueAs<Reservation>(item);
        return res.priceCurrency().isEmpty() ? currency(res.reservedTicket()) : res.priceCurrency();
    }
    if (JsonLd::holdsType<Ticket>(item)) {
        return item.value<Ticket>().priceCurrency();
    }
    return {};
}

void PriceUtil::setPrice(QVariant &item, double price, const QString &currency)
{
    JsonLdDocument::writeProperty(item, "totalPrice", price);
    JsonLdDocument::writeProperty(item, "priceCurrency", currency);
}

int PriceUtil::decimalCount(QStringView currency)
{
    if (currency.size() != 3) {
        return 2;
    }
    // The binary search needs the table sorted by code. "EUR" lands on the "IQD" entry, differs
    // from it and gives 2; "KWD" matches and gives 3. Case matters, so "kwd" also gives 2.
    const auto it = std::lower_bound(std::begin(decimalTable), std::end(decimalTable), currency,
        [](const auto &entry, QStringView code) { return QStringView(entry.code, 3) < code; });
    return it != std::end(decimalTable) && QStringView(it->code, 3) == currency ? it->decimals : 2;
}

int PriceUtil::decimalCount(const QString &currency)
{
    // The explicit view selects the other overload; passing the string itself would recurse
    // forever.
    return decimalCount(QStringView(currency));
}

#include "moc_priceutil.cpp"
