#pragma once

#include "tavimo_export.h"

#include <QDateTime>
#include <QList>
#include <QVariant>

#include <memory>

namespace Tavimo {

class ExtractorPostprocessorPrivate;

/**
 * Turns the raw elements of one or more extraction results into a clean list: each element
 * normalised, elements describing the same thing merged, trips folded into the reservations that
 * book them, a reservation for a whole journey spread over its legs, and the list in time order.
 * Used by one thread at a time: result() rewrites the internal state although it is const.
 */
class TAVIMO_EXPORT ExtractorPostprocessor
{
public:
    ExtractorPostprocessor();
    ExtractorPostprocessor(ExtractorPostprocessor &&other) noexcept;
    ExtractorPostprocessor(const ExtractorPostprocessor &) = delete;
    ExtractorPostprocessor &operator=(const ExtractorPostprocessor &) = delete;
    ExtractorPostprocessor &operator=(ExtractorPostprocessor &&) = delete;
    ~ExtractorPostprocessor();

    /** Normalises @p elements and adds them, merging each into an earlier one it duplicates. */
    void process(const QList<QVariant> &elements);
    /** Everything processed so far, finished and in time order. */
    QList<QVariant> result() const;

    /** When the document was received; completes the days of boarding passes. */
    void setContextDate(const QDateTime &dt);
    /** Has no effect: filter the result with ExtractorValidator instead. */
    void setValidationEnabled(bool validate);

private:
    std::unique_ptr<ExtractorPostprocessorPrivate> d;
};

} // namespace Tavimo
