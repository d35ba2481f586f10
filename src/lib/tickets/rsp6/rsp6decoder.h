#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QString>

namespace Tavimo {

/** RSP-6 tickets: the text printed in the barcode of British rail tickets. */
namespace Rsp6Decoder {
/** The ticket payload recovered from the Latin-1 bytes @p data of the barcode
 *  text; empty when the text is not an RSP-6 ticket or no key of its issuer opens it. */
TAVIMO_EXPORT QByteArray decode(const QByteArray &data);

/** A folder with issuer key files ("<issuer id>.json"), searched before the folder
 *  named by the environment variable TAVIMO_RSP6_KEY_DIR and before the library's
 *  resources. Set it before decoding starts; an empty path removes it. */
TAVIMO_EXPORT void setKeyDirectory(const QString &path);
} // namespace Rsp6Decoder
} // namespace Tavimo
