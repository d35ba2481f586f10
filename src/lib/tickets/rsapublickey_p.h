#pragma once

#include <QByteArray>

#include <memory>

using EVP_PKEY = struct evp_pkey_st;

namespace Tavimo {

/** An RSA public key for the raw public operation of signature recovery. */
class RsaPublicKey
{
public:
    RsaPublicKey();
    /** The key of the big-endian modulus @p n and exponent @p e; invalid when
     *  libcrypto refuses them. */
    RsaPublicKey(const uint8_t *n, qsizetype nSize, const uint8_t *e, qsizetype eSize);
    RsaPublicKey(RsaPublicKey &&) noexcept;
    RsaPublicKey &operator=(RsaPublicKey &&) noexcept;
    ~RsaPublicKey();

    bool isValid() const;
    /** The modulus size in bytes. */
    int size() const;

    /** @p data raised to the public exponent, without padding, as many bytes as
     *  the modulus; empty with the libcrypto error text in @p error on failure. */
    QByteArray publicDecrypt(const uint8_t *data, qsizetype size, QByteArray &error) const;

private:
    struct Deleter
    {
        void operator()(EVP_PKEY *key) const;
    };
    std::unique_ptr<EVP_PKEY, Deleter> m_key;
};

} // namespace Tavimo
