#pragma once

#include "tavimo_export.h"

#include <memory>

class GlobalParams;

namespace Tavimo {

/** Installs our own poppler settings object for the duration of one PDF
 *  operation, and routes poppler's error messages to debug logging.
 *  poppler keeps its settings in one process-wide pointer that the
 *  application may use too; we put ours in and the application's back. */
class TAVIMO_EXPORT PopplerGlobalParams
{
public:
    PopplerGlobalParams();
    ~PopplerGlobalParams();
    PopplerGlobalParams(const PopplerGlobalParams &) = delete;
    PopplerGlobalParams &operator=(const PopplerGlobalParams &) = delete;

private:
    std::unique_ptr<GlobalParams> m_saved;
};

} // namespace Tavimo
