#pragma once

#include "tavimo_export.h"

#include <QByteArray>

#include <memory>

namespace Tavimo {
class RsaPublicKey;

/** Recovers the message of ISO/IEC 9796-2 signatures (scheme 1, SHA-1, partial
 *  recovery) with an RSA public key. The hash is not checked. */
class TAVIMO_TEST_EXPORT Iso9796_2Decoder
{
public:
    Iso9796_2Decoder();
    ~Iso9796_2Decoder();
    Iso9796_2Decoder(const Iso9796_2Decoder &) = delete;
    Iso9796_2Decoder &operator=(const Iso9796_2Decoder &) = delete;

    /** Big-endian modulus and public exponent. */
    void setKey(const uint8_t *modulus, int modulusSize, const uint8_t *exponent, int exponentSize);
    void addWithRecoveredMessage(const uint8_t *data, int size);
    /** The part of the message outside the signature; ignored when nothing was recovered. */
    void addRemainder(const uint8_t *data, int size);
    QByteArray recoveredMessage() const;

private:
    std::unique_ptr<RsaPublicKey> m_key;
    QByteArray m_recoveredMessage;
};
} // namespace Tavimo
