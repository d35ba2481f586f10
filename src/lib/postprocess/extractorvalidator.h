#pragma once

#include "tavimo_export.h"

#include <memory>
#include <vector>

class QVariant;
struct QMetaObject;

namespace Tavimo {
class ExtractorValidatorPrivate;

/**
 * Decides whether an element of an extraction result is worth keeping: its type must be one of the
 * accepted top-level types, and it must carry what its kind of element needs to be useful (a flight
 * its day and airports, a reservation what it books, and so on).
 */
class TAVIMO_EXPORT ExtractorValidator
{
public:
    /** Accepts elements of every type, complete ones only. */
    ExtractorValidator();
    ExtractorValidator(ExtractorValidator &&other) noexcept;
    ExtractorValidator &operator=(ExtractorValidator &&other) noexcept;
    ExtractorValidator(const ExtractorValidator &) = delete;
    ExtractorValidator &operator=(const ExtractorValidator &) = delete;
    ~ExtractorValidator();

    /** Accept only elements of these classes or classes derived from them; empty accepts all. */
    void setAcceptedTypes(std::vector<const QMetaObject *> &&types);
    /** When false, a cancellation may pass without what it cancels: a cancelled reservation with
     *  its number and the time of the change. */
    void setAcceptOnlyCompleteElements(bool onlyComplete);

    /** Whether @p element is of an accepted type and complete. */
    bool isValidElement(const QVariant &element) const;

private:
    std::unique_ptr<ExtractorValidatorPrivate> d;
};
} // namespace Tavimo
