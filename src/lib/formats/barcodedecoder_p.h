#pragma once

#include "tavimo_export.h"

class QImage;

namespace Tavimo::Internal {

/** @p image as 8-bit grey, pixel for pixel as QImage::convertToFormat() makes it;
 *  1-bit and palette images are converted here, several times faster. */
TAVIMO_TEST_EXPORT QImage toGreyImage(const QImage &image);

} // namespace Tavimo::Internal
