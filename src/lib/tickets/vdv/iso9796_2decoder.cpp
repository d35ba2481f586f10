/*
 * Turns RSA signature blocks back into the message bytes embedded in them. The key has to be set
 * first, then addWithRecoveredMessage() opens a block and appends its payload, and addRemainder()
 * adds the bytes that did not fit into the signature. All results collect in one buffer, so the
 * order of calls is the order of the message.
 */
#include "tickets/vdv/iso9796_2decoder.h"

#include "tickets/rsapublickey_p.h"

#include <QDebug>

using namespace Tavimo;

namespace {
constexpr uint8_t Header = 0x6A; // scheme 1, partial recovery
constexpr uint8_t Trailer = 0xBC; // SHA-1 implied
constexpr qsizetype HashAndTrailerSize = 21;
} // namespace

Iso9796_2Decoder::Iso9796_2Decoder()
    : m_key(std::make_unique<RsaPublicKey>())
{ }

Iso9796_2Decoder::~Iso9796_2Decoder() = default;

void Iso9796_2Decoder::setKey(const uint8_t *modulus, int modulusSize, const uint8_t *exponent, int exponentSize)
{
    *m_key = RsaPublicKey(modulus, modulusSize, exponent, exponentSize);
}

void Iso9796_2Decoder::addWithRecoveredMessage(const uint8_t *data, int size)
{
    QByteArray error;
    const auto block = m_key->publicDecrypt(data, size, error);
    if (block.isEmpty()) {
        qWarning() << "RSA error:" << error;
        return;
    }
    if (block.size() > HashAndTrailerSize && uint8_t(block.front()) == Header && uint8_t(block.back()) == Trailer) {
        // Drops the header byte in front and the 20 hash bytes plus trailer behind: a 128-byte
        // block yields 128 - 1 - 21 = 106 message bytes.
        m_recoveredMessage.append(block.constData() + 1, block.size() - 1 - HashAndTrailerSize);
    } else {
        // the block may hold ticket data, so its bytes stay at debug level
        qWarning() << "RSA message recovery failed:" << block.size();
        qDebug() << "RSA message recovery failed:" << block.toHex() << block.size();
    }
}

void Iso9796_2Decoder::addRemainder(const uint8_t *data, int size)
{
    if (!m_recoveredMessage.isEmpty() && size > 0) {
        m_recoveredMessage.append(reinterpret_cast<const char *>(data), size);
    }
}

QByteArray Iso9796_2Decoder::recoveredMessage() const
{
    return m_recoveredMessage;
}
