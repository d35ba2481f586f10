#include "tickets/rsp6/rsp6decoder.h"

#include "tickets/keyfolders_p.h"
#include "tickets/rsapublickey_p.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <openssl/bn.h>
#include <openssl/err.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace Tavimo;

namespace {
constexpr qsizetype MinimumSize = 20;
constexpr qsizetype IssuerOffset = 13;
constexpr qsizetype BlockOffset = 15;
// Far above the block of any RSA key in use (a 4096-bit key needs 871 letters);
// it bounds the big-number work for a hostile text.
constexpr qsizetype MaximumSize = 2048;

QString &keyDirectory()
{
    static QString dir;
    return dir;
}

bool isIssuerChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

std::vector<RsaPublicKey> loadKeys(const QByteArray &issuer)
{
    const QString name = QString::fromLatin1(issuer) + QLatin1String(".json");
    QFile file(Internal::keyFilePath(
        keyDirectory(), "TAVIMO_RSP6_KEY_DIR", QStringLiteral(":/org.halvex.orvel/tavimo/rsp6/keys/"), name));
    if (!file.open(QFile::ReadOnly)) {
        qWarning() << "failed to open RSP-6 key file:" << file.fileName() << file.errorString();
        return {};
    }
    std::vector<RsaPublicKey> keys;
    const auto array = QJsonDocument::fromJson(file.readAll()).array();
    for (const auto &entry : array) {
        const auto obj = entry.toObject();
        const auto n = QByteArray::fromBase64(obj.value(QLatin1String("n")).toString().toLatin1());
        const auto e = QByteArray::fromBase64(obj.value(QLatin1String("e")).toString().toLatin1());
        keys.emplace_back(reinterpret_cast<const uint8_t *>(n.constData()), n.size(),
            reinterpret_cast<const uint8_t *>(e.constData()), e.size());
    }
    return keys;
}

struct BigNumFree
{
    void operator()(BIGNUM *b) const { BN_free(b); }
};

// The letters from position 15 on as a base-26 number, the last letter the most significant.
std::unique_ptr<BIGNUM, BigNumFree> blockNumber(const QByteArray &data)
{
    std::unique_ptr<BIGNUM, BigNumFree> number(BN_new());
    if (!number) {
        return {};
    }
    BN_zero(number.get());
    for (auto i = data.size() - 1; i >= BlockOffset; --i) {
        const auto c = data[i];
        if (c < 'A' || c > 'Z' || !BN_mul_word(number.get(), 26)
            || !BN_add_word(number.get(), static_cast<BN_ULONG>(c - 'A'))) {
            ERR_clear_error();
            return {};
        }
    }
    return number;
}

// PKCS #1 v1.5 block of type 1 (0x00 0x01 0xFF.. 0x00 data) or type 2 (0x00 0x02
// nonzero.. 0x00 data), with at least 8 padding bytes; the data behind the padding.
std::optional<QByteArray> checkPkcs1Padding(const QByteArray &block, uint8_t blockType)
{
    constexpr qsizetype MinimumPadding = 8;
    if (block.size() < 3 + MinimumPadding || block[0] != 0 || uint8_t(block[1]) != blockType) {
        return {};
    }
    qsizetype i = 2;
    for (; i < block.size(); ++i) {
        const auto b = uint8_t(block[i]);
        if (b == 0) {
            break;
        }
        if (blockType == 1 && b != 0xFF) {
            return {};
        }
    }
    if (i == block.size() || i - 2 < MinimumPadding) {
        return {};
    }
    return block.mid(i + 1);
}
} // namespace

QByteArray Rsp6Decoder::decode(const QByteArray &data)
{
    if (data.size() < MinimumSize || !data.startsWith("06")) {
        return {};
    }
    if (data.size() > MaximumSize) {
        qDebug() << "RSP-6 ticket too long:" << data.size();
        return {};
    }
    const auto issuer = data.mid(IssuerOffset, 2);
    qDebug() << "looking for key:" << issuer;
    // the issuer names a file, so only ids of the issuers' form are looked up
    const auto keys
        = std::all_of(issuer.begin(), issuer.end(), isIssuerChar) ? loadKeys(issuer) : std::vector<RsaPublicKey>();
    if (keys.empty()) {
        qWarning() << "no RSP-6 key found for issuer:" << issuer;
        return {};
    }

    const auto number = blockNumber(data);
    const auto numberSize = number ? BN_num_bytes(number.get()) : 0;
    for (const auto &key : keys) {
        // padded to the key's size, so that a number with a zero leading byte keeps its place value
        if (!number || !key.isValid() || numberSize > key.size()) {
            continue;
        }
        QByteArray block(key.size(), Qt::Uninitialized);
        BN_bn2binpad(number.get(), reinterpret_cast<unsigned char *>(block.data()), key.size());
        std::reverse(block.begin(), block.end());

        QByteArray error;
        const auto decrypted
            = key.publicDecrypt(reinterpret_cast<const uint8_t *>(block.constData()), block.size(), error);
        if (decrypted.isEmpty()) {
            qDebug() << "RSA error:" << error;
            continue;
        }
        if (auto payload = checkPkcs1Padding(decrypted, 1)) {
            return *payload;
        }
        if (auto payload = checkPkcs1Padding(decrypted, 2)) {
            return *payload;
        }
    }
    return {};
}

void Rsp6Decoder::setKeyDirectory(const QString &path)
{
    keyDirectory() = path;
}
