#include "tickets/rsp6/rsp6decoder.h"

#include <QDebug>

using namespace Tavimo;

namespace {
constexpr qsizetype MinimumSize = 20;
constexpr qsizetype IssuerOffset = 13;

// The RSA public key of an issuer, by its two-character code. No issuer keys
// are carried yet, so every ticket is refused here.
QByteArray publicKeyForIssuer(const QByteArray &issuer)
{
    Q_UNUSED(issuer);
    return {};
}
} // namespace

QByteArray Rsp6Decoder::decode(const QByteArray &data)
{
    if (data.size() < MinimumSize) {
        qDebug() << "RSP-6 ticket too short:" << data.size();
        return {};
    }
    if (!data.startsWith("06")) {
        qDebug() << "Not an RSP-6 ticket";
        return {};
    }
    const auto issuer = data.mid(IssuerOffset, 2);
    const auto key = publicKeyForIssuer(issuer);
    if (key.isEmpty()) {
        qWarning() << "No RSP-6 key for issuer" << issuer;
        return {};
    }
    // Unreachable until keys exist: the RSA recovery of the payload belongs here.
    return {};
}
