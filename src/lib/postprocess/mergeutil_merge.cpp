// Combining two values that describe the same thing into one.

#include "mergeutil.h"
#include "mergeutil_p.h"

#include "engine/logging.h"
#include "jsonld/gadgetproperty_p.h"
#include "jsonld/jsonlddocument.h"
#include "jsonld/jsonldutil.h"
#include "model/airline.h"
#include "model/boatreservation.h"
#include "model/busreservation.h"
#include "model/flightreservation.h"
#include "model/lodgingreservation.h"
#include "model/person.h"
#include "model/reservation.h"
#include "model/ticket.h"
#include "model/token.h"
#include "model/trainreservation.h"
#include "stringutil.h"

#include <QMetaProperty>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>

using namespace Tavimo;

namespace {

// A time in plain local time, in plain UTC or with a fixed offset counts as having no named zone,
// since none of these tells which place's clock it follows.
bool hasNamedZone(const QDateTime &dt)
{
    return dt.timeSpec() == Qt::TimeZone;
}

// The one of the two texts StringUtil prefers, as the original string (keeps null and sharing).
QString preferredSpelling(const QString &lhs, const QString &rhs)
{
    // The result is matched by address and length, not by content, so no new string is built. When
    // both texts share one buffer the match picks lhs, which is the same text.
    const auto preferred = StringUtil::preferredSpelling(lhs, rhs);
    return preferred.data() == lhs.constData() && preferred.size() == lhs.size() ? lhs : rhs;
}

// The second time wins unless it is invalid or has weaker zone information. With a = 10:00
// Europe/Berlin and b = 10:00 without zone, a is kept; with both in named zones other than UTC, b
// is kept. When both are invalid, b comes back.
QDateTime mergeDateTime(const QDateTime &a, const QDateTime &b)
{
    // An invalid time carries nothing; keeping it would lose the other one.
    if (!b.isValid()) {
        return a.isValid() ? a : b;
    }
    if (!a.isValid()) {
        return b;
    }
    if (hasNamedZone(a) && hasNamedZone(b)) {
        // UTC says nothing about the local clock at the place, so a's zone is kept over it, even
        // if a is the same moment written differently.
        return b.timeZone() == QTimeZone::utc() ? a : b;
    }
    return hasNamedZone(a) && !hasNamedZone(b) ? a : b;
}

// Length in UTF-16 units for text and in bytes for binary data. Any other content, including an
// empty variant, counts as 0 and so cannot be longer than the other token.
qsizetype tokenDataSize(const QVariant &data)
{
    switch (data.metaType().id()) {
    case QMetaType::QString:
        return data.toString().size();
    case QMetaType::QByteArray:
        return data.toByteArray().size();
    default:
        return 0;
    }
}

// Defined by exclusion: a type added to the enum counts as a barcode unless it is listed here.
bool isBarcode(Token::TokenType type)
{
    return type != Token::Url && type != Token::Unknown;
}

// The general merge comes first, then the token is corrected where a rule below applies; otherwise
// the token from apply() stands.
Ticket mergeTicket(const Ticket &a, const Ticket &b)
{
    auto result = qvariant_cast<Ticket>(JsonLdDocument::apply(a, b));
    const auto aType = a.ticketTokenType();
    if (result.ticketTokenType() == Token::Url && isBarcode(aType)) {
        // a barcode works without network, a link does not
        result.setTicketToken(a.ticketToken());
    } else if (isBarcode(aType) && isBarcode(b.ticketTokenType())) {
        // the shorter of two barcodes is more likely a truncated reading
        const bool aLonger = tokenDataSize(b.ticketTokenData()) < tokenDataSize(a.ticketTokenData());
        // The comparison is strict, so equal lengths keep b's token: 120 against 80 picks a, 80
        // against 80 picks b.
        result.setTicketToken(aLonger ? a.ticketToken() : b.ticketToken());
    }
    return result;
}

// The names are set after apply() so that the preferred spelling replaces whatever it chose. Each
// of the three is decided on its own, so they can come from different sides.
Person mergePerson(const Person &lhs, const Person &rhs)
{
    auto result = qvariant_cast<Person>(JsonLdDocument::apply(lhs, rhs));
    result.setFamilyName(preferredSpelling(lhs.familyName(), rhs.familyName()));
    result.setGivenName(preferredSpelling(lhs.givenName(), rhs.givenName()));
    result.setName(preferredSpelling(lhs.name(), rhs.name()));
    return result;
}

Airline mergeAirline(const Airline &lhs, const Airline &rhs)
{
    auto result = qvariant_cast<Airline>(JsonLdDocument::apply(lhs, rhs));
    result.setName(preferredSpelling(lhs.name(), rhs.name()));
    return result;
}

// An empty list counts as a text list, so a missing list on one side does not stop the texts of
// the other from being collected.
bool isTextList(const QVariantList &list)
{
    return std::all_of(
        list.cbegin(), list.cend(), [](const QVariant &v) { return v.metaType().id() == QMetaType::QString; });
}

// Documents a reservation or ticket came from: texts (document identifiers) are collected from
// both sides, anything else is taken whole from one side.
QVariant mergeSubjectOf(const QVariant &lhs, const QVariant &rhs)
{
    const auto lhsList = lhs.toList();
    const auto rhsList = rhs.toList();
    if (!isTextList(lhsList) || !isTextList(rhsList)) {
        // Lists with non-text entries are not mixed: the second list is taken, or the first when
        // the second is empty.
        return rhsList.isEmpty() ? lhsList : rhsList;
    }
    QStringList texts;
    texts.reserve(lhsList.size() + rhsList.size());
    for (const auto *list : { &lhsList, &rhsList }) {
        for (const auto &v : *list) {
            texts.push_back(v.toString());
        }
    }
    // std::unique drops adjacent duplicates only, so the sort must come first. The result is
    // therefore in sorted order, not source order: "b", "a" and "b" give "a", "b".
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    QVariantList result;
    result.reserve(texts.size());
    for (const auto &text : std::as_const(texts)) {
        result.push_back(text);
    }
    return result;
}

// Both meta objects must be non-null, and equal or related by inheritance. The result starts as a
// copy of one side, and each stored property is then overwritten with its merged value.
QVariant mergeGadgets(const QVariant &lhs, const QVariant &rhs, const QMetaObject *lhsMo, const QMetaObject *rhsMo)
{
    // the more derived of two related types gives the result its type
    QVariant result = (lhsMo != rhsMo && rhsMo->inherits(lhsMo)) ? rhs : lhs;
    // Taken from the result, so the loop covers the inherited properties as well as those of the
    // more derived type.
    const auto mo = Internal::gadgetMetaObject(result.metaType());
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const auto prop = mo->property(i);
        if (!prop.isStored()) {
            continue;
        }
        // a property only the more derived type has reads as null on the other side
        const auto lhsValue = JsonLdDocument::readProperty(lhs, prop.name());
        const auto rhsValue = JsonLdDocument::readProperty(rhs, prop.name());
        const auto value
            = (qstrcmp(prop.name(), "subjectOf") == 0 && rhsValue.metaType().id() == QMetaType::QVariantList)
            ? mergeSubjectOf(lhsValue, rhsValue)
            : MergeUtil::merge(lhsValue, rhsValue);
        // A nested merge of unrelated types yields null. Skipping it leaves the value already
        // copied into the result instead of erasing it.
        if (!JsonLd::valueIsNull(value)) {
            Internal::writeGadgetProperty(prop, result.data(), value);
        }
    }
    return result;
}

QDateTime modifiedTime(const QVariant &res)
{
    return JsonLd::valueAs<Reservation>(res).modifiedTime();
}

} // namespace

QVariant MergeUtil::merge(const QVariant &lhs, const QVariant &rhs)
{
    // In Qt 6 isNull() is false for a variant holding an empty string or an invalid date-time, so
    // those go on to the rules for their type below.
    if (rhs.isNull()) {
        return lhs;
    }
    if (lhs.isNull()) {
        return rhs;
    }

    const auto lhsMo = Internal::gadgetMetaObject(lhs.metaType());
    const auto rhsMo = Internal::gadgetMetaObject(rhs.metaType());
    const bool sameType = lhs.metaType() == rhs.metaType();
    if (!sameType && !(lhsMo && rhsMo && (lhsMo->inherits(rhsMo) || rhsMo->inherits(lhsMo)))) {
        // Type names only: plain values (texts) may carry personal data.
        qCWarning(Tavimo::logCategory) << "type mismatch during merging:" << lhs.metaType().name()
                                       << rhs.metaType().name();
        return {};
    }

    // The swap must precede the type rules, which favour the second value. It cannot recurse
    // endlessly: with lhs modified at 12:00 and rhs at 09:00 the second call sees 09:00 first and
    // goes on. Equal or missing times keep the caller's order.
    if (JsonLd::holdsSubtypeOf<Reservation>(lhs) && JsonLd::holdsSubtypeOf<Reservation>(rhs)) {
        const auto lhsModified = modifiedTime(lhs);
        const auto rhsModified = modifiedTime(rhs);
        if (lhsModified.isValid() && rhsModified.isValid() && rhsModified < lhsModified) {
            return merge(rhs, lhs);
        }
    }

    if (sameType) {
        if (JsonLd::holdsType<Airline>(lhs)) {
            return mergeAirline(JsonLd::valueAs<Airline>(lhs), JsonLd::valueAs<Airline>(rhs));
        }
        if (JsonLd::holdsType<Person>(lhs)) {
            return mergePerson(JsonLd::valueAs<Person>(lhs), JsonLd::valueAs<Person>(rhs));
        }
        if (JsonLd::holdsType<Ticket>(lhs)) {
            return mergeTicket(JsonLd::valueAs<Ticket>(lhs), JsonLd::valueAs<Ticket>(rhs));
        }
        switch (lhs.metaType().id()) {
        case QMetaType::QDateTime:
            return mergeDateTime(lhs.toDateTime(), rhs.toDateTime());
        case QMetaType::QString:
            return preferredSpelling(lhs.toString(), rhs.toString());
        default:
            break;
        }
        // Plain values such as numbers have no members to merge, so one side is taken whole.
        if (!lhsMo) {
            return JsonLd::valueIsNull(rhs) ? lhs : rhs;
        }
    }
    // Both meta objects are non-null here: equal types without one have returned above, and
    // differing types passed the inheritance check.
    return mergeGadgets(lhs, rhs, lhsMo, rhsMo);
}

bool MergeUtil::isSameIncidence(const QVariant &lhs, const QVariant &rhs)
{
    if (lhs.metaType() != rhs.metaType() || !JsonLd::holdsSubtypeOf<Reservation>(lhs)) {
        return false;
    }
    // Rooms of one stay may differ in check-in hour, so dates alone are compared: 14:00 and 15:00
    // on one day agree. Two missing dates also agree, a missing and a known one do not. The
    // lodging itself is compared last.
    if (JsonLd::holdsType<LodgingReservation>(lhs)) {
        if (isSame(lhs, rhs)) {
            return true;
        }
        const auto lhsRes = JsonLd::valueAs<LodgingReservation>(lhs);
        const auto rhsRes = JsonLd::valueAs<LodgingReservation>(rhs);
        if (lhsRes.checkinTime().date() != rhsRes.checkinTime().date()
            || lhsRes.checkoutTime().date() != rhsRes.checkoutTime().date()) {
            return false;
        }
    }
    return isSame(
        JsonLd::valueAs<Reservation>(lhs).reservationFor(), JsonLd::valueAs<Reservation>(rhs).reservationFor());
}

QVariant MergeUtil::mergeIncidence(const QVariant &lhs, const QVariant &rhs)
{
    return mergeIncidence(lhs, rhs, &MergeUtil::merge);
}

// mergeReserved receives the two reservationFor values, lhs first. The reservations' modification
// times are not consulted, so the order given by the caller decides which side is favoured.
QVariant MergeUtil::mergeIncidence(const QVariant &lhs, const QVariant &rhs,
    const std::function<QVariant(const QVariant &, const QVariant &)> &mergeReserved)
{
    if (!JsonLd::holdsSubtypeOf<Reservation>(lhs)) {
        return merge(lhs, rhs);
    }
    if (lhs.metaType() != rhs.metaType()) {
        // not one trip or stay: merging would drop the trip of lhs
        return lhs;
    }
    const auto mergedFor = mergeReserved(
        JsonLd::valueAs<Reservation>(lhs).reservationFor(), JsonLd::valueAs<Reservation>(rhs).reservationFor());
    if (JsonLd::holdsType<LodgingReservation>(lhs)) {
        auto res = JsonLd::valueAs<LodgingReservation>(lhs);
        const auto other = JsonLd::valueAs<LodgingReservation>(rhs);
        // The stay's times belong to the reservation, not to reservationFor, so they are merged
        // separately. Without named zones, 14:00 in lhs and 15:00 in rhs give 15:00.
        res.setCheckinTime(mergeDateTime(res.checkinTime(), other.checkinTime()));
        res.setCheckoutTime(mergeDateTime(res.checkoutTime(), other.checkoutTime()));
        res.setReservationFor(mergedFor);
        return res;
    }
    if (JsonLd::holdsType<TrainReservation>(lhs) || JsonLd::holdsType<BusReservation>(lhs)
        || JsonLd::holdsType<BoatReservation>(lhs) || JsonLd::holdsType<FlightReservation>(lhs)) {
        // Works on a copy and writes by property name, which serves all four types without a cast
        // for each.
        auto res = lhs;
        JsonLdDocument::writeProperty(res, "reservationFor", mergedFor);
        return res;
    }
    return lhs;
}
