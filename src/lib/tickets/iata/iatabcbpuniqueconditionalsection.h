#pragma once

#include "tickets/iata/iatabcbpsectionbase.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>

namespace Tavimo {

/** The conditional fields of the whole pass, at the start of leg 0's variable-size field. */
class TAVIMO_EXPORT IataBcbpUniqueConditionalSection : public IataBcbpSectionBase
{
    Q_GADGET
    Q_PROPERTY(int version READ version)
    Q_PROPERTY(int fieldSize READ fieldSize)
    Q_PROPERTY(QString passengerDescription READ passengerDescription)
    Q_PROPERTY(QString sourceOfCheckin READ sourceOfCheckin)
    Q_PROPERTY(QString sourceOfBoardingPassIssuance READ sourceOfBoardingPassIssuance)
    Q_PROPERTY(int yearOfIssue READ yearOfIssue)
    Q_PROPERTY(int dayOfIssue READ dayOfIssue)
    Q_PROPERTY(QString documentType READ documentType)
    Q_PROPERTY(QString airlineDesignatorOfBoardingPassIssuer READ airlineDesignatorOfBoardingPassIssuer)
    Q_PROPERTY(QString baggageTagLicensePlateNumber1 READ baggageTagLicensePlateNumber1)
    Q_PROPERTY(QString baggageTagLicensePlateNumber2 READ baggageTagLicensePlateNumber2)
    Q_PROPERTY(QString baggageTagLicensePlateNumber3 READ baggageTagLicensePlateNumber3)

public:
    /** The section starting at @p start of @p text (at the '>'), cut to its own size. */
    explicit IataBcbpUniqueConditionalSection(const QString &text = {}, qsizetype start = 0);

    int version() const { return readNumericValue(1, 1, 10); }
    /** Characters after the size field (hexadecimal in the data). */
    int fieldSize() const { return clampedSize(2, 2); }
    QString passengerDescription() const { return readString(4, 1); }
    QString sourceOfCheckin() const { return readString(5, 1); }
    QString sourceOfBoardingPassIssuance() const { return readString(6, 1); }
    /** Last digit of the year. */
    int yearOfIssue() const { return readNumericValue(7, 1, 10); }
    /** Day of the year. */
    int dayOfIssue() const { return readNumericValue(8, 3, 10); }
    QString documentType() const { return readString(11, 1); }
    QString airlineDesignatorOfBoardingPassIssuer() const { return readString(12, 3); }
    QString baggageTagLicensePlateNumber1() const { return readString(15, 13); }
    QString baggageTagLicensePlateNumber2() const { return readString(28, 13); }
    QString baggageTagLicensePlateNumber3() const { return readString(41, 13); }

    bool isValid() const;

    /** The issue day in the decade of @p contextDate, never after its year. */
    Q_INVOKABLE QDate dateOfIssue(const QDateTime &contextDate) const;
    Q_INVOKABLE QDate dateOfIssue() const;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::IataBcbpUniqueConditionalSection)
