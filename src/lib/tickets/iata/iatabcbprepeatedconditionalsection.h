#pragma once

#include "tickets/iata/iatabcbpsectionbase.h"

#include <QMetaType>

namespace Tavimo {

/** The conditional fields of one flight leg. */
class TAVIMO_EXPORT IataBcbpRepeatedConditionalSection : public IataBcbpSectionBase
{
    Q_GADGET
    Q_PROPERTY(int conditionalFieldSize READ conditionalFieldSize)
    Q_PROPERTY(QString airlineNumericCode READ airlineNumericCode)
    Q_PROPERTY(QString documentNumber READ documentNumber)
    Q_PROPERTY(QString selecteeIndicator READ selecteeIndicator)
    Q_PROPERTY(QString internationalDocumentVerification READ internationalDocumentVerification)
    Q_PROPERTY(QString marketingCarrierDesignator READ marketingCarrierDesignator)
    Q_PROPERTY(QString frequentFlyerAirlineDesignator READ frequentFlyerAirlineDesignator)
    Q_PROPERTY(QString frequenFlyerNumber READ frequenFlyerNumber)
    Q_PROPERTY(QString idAdIndicator READ idAdIndicator)
    Q_PROPERTY(QString freeBaggageAllowance READ freeBaggageAllowance)
    Q_PROPERTY(QString fastTrack READ fastTrack)

public:
    /** The section starting at @p start of @p text, cut to its own size. */
    explicit IataBcbpRepeatedConditionalSection(const QString &text = {}, qsizetype start = 0);

    /** Characters after the size field (hexadecimal in the data). */
    int conditionalFieldSize() const { return clampedSize(0, 2); }
    QString airlineNumericCode() const { return readString(2, 3); }
    /** Document form and serial number. */
    QString documentNumber() const { return readString(5, 10); }
    QString selecteeIndicator() const { return readString(15, 1); }
    QString internationalDocumentVerification() const { return readString(16, 1); }
    QString marketingCarrierDesignator() const { return readString(17, 3); }
    QString frequentFlyerAirlineDesignator() const { return readString(20, 3); }
    // The name is part of the script interface as it is.
    QString frequenFlyerNumber() const { return readString(23, 16); }
    QString idAdIndicator() const { return readString(39, 1); }
    QString freeBaggageAllowance() const { return readString(40, 3); }
    QString fastTrack() const { return readString(43, 1); }
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::IataBcbpRepeatedConditionalSection)
