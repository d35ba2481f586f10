#pragma once

#include "engine/extractordocumentprocessor.h"

#include <QString>

namespace Tavimo {

/** Hands PDF files to the separate extractor program, so that they are parsed outside
 *  the caller's process, and takes the program's JSON-LD output as the node's result. */
class TAVIMO_TEST_EXPORT ExternalProcessor : public ExtractorDocumentProcessor
{
public:
    /** Runs the program installed with the library. */
    ExternalProcessor();
    /** Runs the program in @p programDirectory instead. */
    explicit ExternalProcessor(const QString &programDirectory);

    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    void beforeExtractors(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;

    /** The canonical path of the program; empty when it was not found. */
    QString programPath() const;

private:
    QString m_programPath;
};
} // namespace Tavimo
