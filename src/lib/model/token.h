#pragma once

#include "tavimo_export.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace Tavimo {

/** Reads the barcode kind and payload out of a ticket or membership token.
 *  A token is the barcode content behind a prefix naming its kind, such as
 *  "qrcode:" + text or "aztecbin:" + Base64 of the bytes, or a plain URL. */
class TAVIMO_EXPORT Token
{
    Q_GADGET
public:
    enum TokenType
    {
        Unknown = 0,
        Url = 1,
        QRCode = 2,
        AztecCode = 3,
        Code128 = 4,
        DataMatrix = 5,
        PDF417 = 6,
        Code39 = 7,
        EAN13 = 8,
    };
    Q_ENUM(TokenType)

    /** The barcode kind named by the token's prefix (case-insensitive). */
    static TokenType tokenType(QStringView token);
    /** The payload: text for text tokens, bytes for the binary prefixes, the
     *  whole token when no prefix is known, null for an empty token. */
    static QVariant tokenData(const QString &token);
};
} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Token)
