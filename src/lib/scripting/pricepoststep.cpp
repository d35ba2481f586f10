/*
 * Puts a price from the document's text on extracted results that lack one, and changes nothing
 * when the assignment is in doubt. canTakePrice judges a single result; fillPriceFromText first
 * uses it to see whether the work is worthwhile, then again to choose the results to write to.
 */
#include "pricepoststep.h"

#include "pricescanner.h"

#include "engine/extractordocumentnode.h"
#include "jsonld/jsonlddocument.h"
#include "model/flightreservation.h"
#include "model/rentalcarreservation.h"
#include "model/reservation.h"
#include "model/ticket.h"
#include "postprocess/priceutil.h"

#include <algorithm>

using namespace Tavimo;

bool Tavimo::canTakePrice(const QVariant &item)
{
    if (!PriceUtil::canHavePrice(item) || PriceUtil::hasPrice(item)) {
        return false;
    }
    // an extractor sets an empty currency to keep prices from text away
    const auto currency = JsonLdDocument::readProperty(item, "priceCurrency").toString();
    // A null string means the currency was never set, which does not block a price.
    if (currency.isEmpty() && !currency.isNull()) {
        return false;
    }
    if (JsonLd::holdsSubtypeOf<Reservation>(item)
        && JsonLd::valueAs<Reservation>(item).reservationStatus() != Reservation::ReservationConfirmed) {
        return false;
    }
    // boarding passes carry no price, whatever else is on the page
    if (JsonLd::holdsType<FlightReservation>(item)) {
        const auto ticket = item.value<FlightReservation>().reservedTicket();
        if (JsonLd::holdsType<Ticket>(ticket) && !ticket.value<Ticket>().ticketToken().isEmpty()) {
            return false;
        }
    }
    return !JsonLd::holdsType<RentalCarReservation>(item);
}

void Tavimo::fillPriceFromText(const QString &text, ExtractorDocumentNode node)
{
    if (node.result().isEmpty()) {
        return;
    }
    std::vector<PriceScanner::Match> prices;
    PriceScanner().scanAll(text, prices);
    if (!PriceScanner::hasSingleCurrency(prices)) {
        return;
    }
    auto results = node.result().result();
    if (std::none_of(results.cbegin(), results.cend(), canTakePrice)) {
        return;
    }
    // several results and several prices: which belongs to which is unknown
    if (results.size() >= 2 && prices.size() != 1) {
        return;
    }
    const auto price = PriceScanner::pickHighest(prices);
    // pickHighest also rejects implausible amounts: with 5 and 20000 the larger is over 1000 times
    // the other, so no price is set.
    if (!price.isValid()) {
        return;
    }
    for (auto &item : results) {
        if (canTakePrice(item)) {
            PriceUtil::setPrice(item, price.value, price.currency);
        }
    }
    node.setResult(std::move(results));
}
