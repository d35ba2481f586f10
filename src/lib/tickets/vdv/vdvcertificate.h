#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Tavimo {

/** A card-verifiable certificate of the VDV ticket PKI, holding a plain key
 *  or a key signed by a certification authority. */
class TAVIMO_TEST_EXPORT VdvCertificate
{
public:
    VdvCertificate();
    /** The certificate element at @p offset of @p data. */
    explicit VdvCertificate(const QByteArray &data, int offset = 0);

    /** A usable key: a plain key, or a signed key recovered with its CA's key. */
    bool isValid() const;
    bool needsCaKey() const;
    /** The size of the whole certificate element. */
    int size() const;

    QByteArrayView keyBody() const;
    int modulusSize() const;
    const uint8_t *modulus() const;
    int exponentSize() const;
    const uint8_t *exponent() const;

    /** Recovers a signed key with the key of the CA certificate @p ca. */
    void setCaCertificate(const VdvCertificate &ca);

    /** The CA certificate of the 8-byte reference @p caReference, its key
     *  recovered with the root CA when it is signed. */
    static VdvCertificate loadCaCertificate(const QByteArray &caReference);

    /** A folder searched for CA certificates before the environment variable
     *  TAVIMO_VDV_CERTIFICATE_DIR and the library's resources; empty for none. */
    static void setCertificateDirectory(const QString &path);

private:
    enum Type
    {
        Invalid,
        RawKey,
        SignedKey
    };
    static VdvCertificate loadCertificate(const QByteArray &caReference, bool isRoot);
    bool keyBodyUsable(QByteArrayView body) const;
    int modulusOffset() const;

    QByteArray m_data;
    int m_offset = -1;
    QByteArray m_recoveredData;
    Type m_type = Invalid;
};

} // namespace Tavimo
