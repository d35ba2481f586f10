#pragma once

#include "tavimo_export.h"

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace Tavimo {

/**
 * Prices of reservations and tickets, and the minor units of currencies.
 * Used like a namespace; it is a gadget so that scripting front ends can call its functions by name.
 */
class TAVIMO_EXPORT PriceUtil
{
    Q_GADGET
public:
    /** Whether @p item is a reservation or ticket with a price, its own or its ticket's. */
    Q_INVOKABLE static bool hasPrice(const QVariant &item);
    /** Whether @p item is of a kind that has a price: a ticket or a reservation other than a restaurant's. */
    Q_INVOKABLE static bool canHavePrice(const QVariant &item);
    /** The price of @p item or of its ticket, NaN when there is none. */
    Q_INVOKABLE static double price(const QVariant &item);
    /** The currency of @p item or of its ticket, empty when there is none. */
    Q_INVOKABLE static QString currency(const QVariant &item);
    /** Sets the total price and its currency on @p item. */
    Q_INVOKABLE static void setPrice(QVariant &item, double price, const QString &currency);

    /** The number of minor-unit decimals of the ISO 4217 currency @p currency. */
    Q_INVOKABLE static int decimalCount(const QString &currency);
    static int decimalCount(QStringView currency);
};

} // namespace Tavimo
