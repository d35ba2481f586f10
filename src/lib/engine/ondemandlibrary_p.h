#pragma once

namespace Tavimo::Internal {

/**
 * Libraries that only some documents need (PDF, e-mail, calendar, ZIP, HTML,
 * barcodes, signatures) are loaded when first called, so that starting a
 * program that links the library costs only Qt.
 */
namespace OnDemandLibrary {
/** The address of @p symbol in the library of @p soname, loading it first; null if either is missing. */
void *symbol(const char *soname, const char *symbol);
}

} // namespace Tavimo::Internal
