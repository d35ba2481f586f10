/*
 * Recognises iCalendar data by its content or file name, keeps the parsed calendar in a node, and
 * breaks that node up into event nodes for a separate processor.
 */
#pragma once

#include "engine/extractordocumentprocessor.h"

namespace Tavimo {

/** iCalendar files, with one child per event. */
class TAVIMO_TEST_EXPORT IcalCalendarProcessor : public ExtractorDocumentProcessor
{
public:
    bool acceptsData(const QByteArray &encodedData, QStringView fileName) const override;
    ExtractorDocumentNode nodeFromData(const QByteArray &encodedData) const override;
    void expandChildren(ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;
};
} // namespace Tavimo
