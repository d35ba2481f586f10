#include "formats/popplerglobalparams.h"

#include "engine/logging.h"

#include <Error.h>
#include <GlobalParams.h>

using namespace Tavimo;

namespace {
// Empty while a guard has its object installed; a nested guard then makes
// one of its own.
std::unique_ptr<GlobalParams> s_params;

void logPopplerError(ErrorCategory category, Goffset pos, const char *msg)
{
    qCDebug(Tavimo::logCategory) << "PDF library:" << static_cast<int>(category) << pos << msg;
}
} // namespace

PopplerGlobalParams::PopplerGlobalParams()
{
    // poppler prints to stderr unless a callback is set.
    setErrorCallback(&logPopplerError);
    if (!s_params) {
        s_params = std::make_unique<GlobalParams>();
    }
    m_saved = std::move(globalParams);
    globalParams = std::move(s_params);
}

PopplerGlobalParams::~PopplerGlobalParams()
{
    s_params = std::move(globalParams);
    globalParams = std::move(m_saved);
}
