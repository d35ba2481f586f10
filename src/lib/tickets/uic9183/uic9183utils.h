#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QString>

namespace Tavimo {
class Uic9183Block;

/** Bounds-checked readers of the fields of UIC 918.3 records. A read outside
 *  the data logs one warning and gives 0 or an empty text. */
namespace Uic9183Utils {
/** The @p length ASCII digits at @p offset as a number. Digits are not
 *  checked: any byte adds its code minus that of '0'. */
TAVIMO_EXPORT int readAsciiEncodedNumber(const QByteArray &data, int offset, int length);
/** The same, relative to the content of @p block and bounded by it. */
TAVIMO_EXPORT int readAsciiEncodedNumber(const Uic9183Block &block, int offset, int length);

/** UTF-8 text of at most @p length bytes at @p offset, up to the first NUL byte. */
TAVIMO_EXPORT QString readUtf8String(const QByteArray &data, int offset, int length);
/** The same, relative to the content of @p block and bounded by it. */
TAVIMO_EXPORT QString readUtf8String(const Uic9183Block &block, int offset, int length);
} // namespace Uic9183Utils
} // namespace Tavimo
