#pragma once

#include "engine/extractordocumentprocessor.h"

#include <QString>

namespace Tavimo {
class TrainStation;

/** ERA SSB railway barcodes; version 3 tickets become a train reservation or a ticket. */
class TAVIMO_TEST_EXPORT SsbDocumentProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    void beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;

    /** The station that a version 3 station field names: numeric UIC codes when
     *  @p alphaFlag is 0, a five-letter code when it is 1; an empty station otherwise. */
    static TrainStation station(quint64 alphaFlag, const QString &code, quint64 number);
};
} // namespace Tavimo
