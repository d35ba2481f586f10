#pragma once

// Writes the text of a bar-coded boarding pass (format "M") from its fields,
// with the size fields computed from what follows them.

#include <QList>
#include <QString>

namespace TestSupport {

/** Two upper-case hexadecimal digits. */
inline QString hexSize(qsizetype size)
{
    return QString::number(size, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

inline QString fixed(const QString &value, qsizetype width)
{
    return value.leftJustified(width, QLatin1Char(' '), true);
}

struct BoardingPassLeg
{
    QString pnr = QStringLiteral("ABC123");
    QString from = QStringLiteral("FRA");
    QString to = QStringLiteral("LHR");
    QString carrier = QStringLiteral("LH");
    QString flightNumber = QStringLiteral("0902");
    QString dayOfFlight = QStringLiteral("123");
    QString compartment = QStringLiteral("Y");
    QString seat = QStringLiteral("012A");
    QString sequenceNumber = QStringLiteral("00007");
    QString status = QStringLiteral("1");
    /** The repeated conditional section with its size field, or empty. */
    QString conditional;
    QString airlineUse;
    /** Written instead of the computed size of the variable-size field when not empty. */
    QString variableSizeOverride;
};

/** A repeated conditional section with its size field. */
inline QString repeatedConditional(const QString &airlineCode = QStringLiteral("220"),
    const QString &documentNumber = QStringLiteral("2345678901"),
    const QString &frequentFlyerAirline = QStringLiteral("LH"),
    const QString &frequentFlyerNumber = QStringLiteral("992000123456789"))
{
    const QString body = fixed(airlineCode, 3) + fixed(documentNumber, 10) + QLatin1String("1") + QLatin1String(" ")
        + QLatin1String("LH ") + fixed(frequentFlyerAirline, 3) + fixed(frequentFlyerNumber, 16) + QLatin1String(" ")
        + QLatin1String("2PC") + QLatin1String("N");
    return hexSize(body.size()) + body;
}

/** A unique conditional section, version 6, with its size field. */
inline QString uniqueConditional(const QString &yearDigit = QStringLiteral("4"),
    const QString &dayOfIssue = QStringLiteral("120"), const QString &issuer = QStringLiteral("LH"),
    const QString &baggageTag = QStringLiteral("0220123456001"))
{
    const QString body = QLatin1String("1WW") + fixed(yearDigit, 1) + fixed(dayOfIssue, 3) + QLatin1String("B")
        + fixed(issuer, 3) + fixed(baggageTag, 13);
    return QLatin1String(">6") + hexSize(body.size()) + body;
}

inline QString securitySection(const QString &data, const QString &type = QStringLiteral("1"))
{
    return QLatin1Char('^') + type + hexSize(data.size()) + data;
}

inline QString boardingPass(const QString &passengerName, const QList<BoardingPassLeg> &legs,
    const QString &unique = {}, const QString &security = {}, const QString &legCount = {})
{
    QString text = QLatin1String("M") + (legCount.isEmpty() ? QString::number(legs.size()) : legCount)
        + fixed(passengerName, 20) + QLatin1String("E");
    for (qsizetype i = 0; i < legs.size(); ++i) {
        const auto &leg = legs[i];
        const QString variable = (i == 0 ? unique : QString()) + leg.conditional + leg.airlineUse;
        text += fixed(leg.pnr, 7) + fixed(leg.from, 3) + fixed(leg.to, 3) + fixed(leg.carrier, 3)
            + fixed(leg.flightNumber, 5) + fixed(leg.dayOfFlight, 3) + fixed(leg.compartment, 1) + fixed(leg.seat, 4)
            + fixed(leg.sequenceNumber, 5) + fixed(leg.status, 1)
            + (leg.variableSizeOverride.isEmpty() ? hexSize(variable.size()) : leg.variableSizeOverride) + variable;
    }
    return text + security;
}

} // namespace TestSupport
