/*
 * Splits a barcode token into kind and payload by matching its start against two fixed tables, one
 * for each function. Neither function keeps state or calls the other.
 */
#include "model/token.h"

using namespace Qt::Literals::StringLiterals;

namespace Tavimo {

Token::TokenType Token::tokenType(QStringView token)
{
    // Prefixes without a colon cover both the text and the binary forms.
    struct Prefix
    {
        QStringView prefix;
        TokenType type;
    };
    // The "http" entry also matches "https" addresses.
    static constexpr Prefix prefixes[] = {
        { u"qrcode", QRCode },
        { u"aztec", AztecCode },
        { u"barcode128:", Code128 },
        { u"datamatrix:", DataMatrix },
        { u"pdf417", PDF417 },
        { u"code39:", Code39 },
        { u"ean13:", EAN13 },
        { u"http", Url },
    };
    for (const auto &p : prefixes) {
        if (token.startsWith(p.prefix, Qt::CaseInsensitive)) {
            return p.type;
        }
    }
    return Unknown;
}

QVariant Token::tokenData(const QString &token)
{
    struct Prefix
    {
        QStringView prefix;
        bool binary;
    };
    // Each prefix ends in a colon, so none is the start of another and their order does not
    // matter.
    static constexpr Prefix prefixes[] = {
        { u"qrcode:", false },
        { u"qrcodebin:", true },
        { u"azteccode:", false },
        { u"aztecbin:", true },
        { u"barcode128:", false },
        { u"datamatrix:", false },
        { u"pdf417:", false },
        { u"pdf417bin:", true },
        { u"ean13:", false },
        { u"code39:", false },
    };
    for (const auto &p : prefixes) {
        if (!token.startsWith(p.prefix, Qt::CaseInsensitive)) {
            continue;
        }
        // Cuts by prefix length: "QRCODE:abc" gives "abc", and "aztecbin:AAEC" ends up as the
        // bytes 0, 1, 2.
        const auto rest = QStringView(token).mid(p.prefix.size());
        if (p.binary) {
            // Lenient decoding: characters outside the alphabet are skipped.
            return QByteArray::fromBase64(rest.toLatin1());
        }
        return rest.toString();
    }
    // Without this test an empty token would return a valid variant holding an empty string.
    if (token.isEmpty()) {
        return {};
    }
    return token;
}
} // namespace Tavimo
