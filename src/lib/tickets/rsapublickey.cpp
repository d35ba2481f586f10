/*
 * Builds a libcrypto RSA key from raw modulus and exponent bytes and applies the public operation
 * to single blocks. The constructor turns the bytes into big numbers, packs them into a parameter
 * list and creates the key from that; m_key is set only after the last step, so isValid() reports
 * whether all of them succeeded. publicDecrypt() works on that key and leaves the padding in its
 * result for the caller to check. Where a libcrypto call fails, the error queue is emptied before
 * returning.
 */
#include "tickets/rsapublickey_p.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <limits>

using namespace Tavimo;

namespace {
// The free function is a template argument, so the deleter has no state and the smart pointers
// store no function pointer.
template<typename T, void (*Free)(T *)>
struct Freer
{
    void operator()(T *p) const { Free(p); }
};
using BigNum = std::unique_ptr<BIGNUM, Freer<BIGNUM, BN_free>>;
using ParamBuilder = std::unique_ptr<OSSL_PARAM_BLD, Freer<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>>;
using Params = std::unique_ptr<OSSL_PARAM, Freer<OSSL_PARAM, OSSL_PARAM_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, Freer<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;

// The text of the oldest queued libcrypto error; the queue is emptied so that
// an expected failure leaves nothing behind for unrelated code.
QByteArray takeError()
{
    char buffer[256] = {};
    ERR_error_string_n(ERR_get_error(), buffer, sizeof(buffer));
    ERR_clear_error();
    return QByteArray(buffer);
}

BigNum bigNum(const uint8_t *data, qsizetype size)
{
    // BN_bin2bn() takes an int length; a larger size would be changed by the cast below.
    if (size <= 0 || size > std::numeric_limits<int>::max()) {
        return {};
    }
    return BigNum(BN_bin2bn(data, int(size), nullptr));
}
} // namespace

void RsaPublicKey::Deleter::operator()(EVP_PKEY *key) const
{
    EVP_PKEY_free(key);
}

RsaPublicKey::RsaPublicKey() = default;

RsaPublicKey::RsaPublicKey(const uint8_t *n, qsizetype nSize, const uint8_t *e, qsizetype eSize)
{
    const auto modulus = bigNum(n, nSize);
    const auto exponent = bigNum(e, eSize);
    // Zero bytes make a big number that is not null but has the value 0, so zero needs its own
    // test.
    if (!modulus || !exponent || BN_is_zero(modulus.get()) || BN_is_zero(exponent.get())) {
        ERR_clear_error();
        return;
    }
    const ParamBuilder builder(OSSL_PARAM_BLD_new());
    // The builder refers to the big numbers until OSSL_PARAM_BLD_to_param() has run, so modulus
    // and exponent must live at least that long.
    if (!builder || !OSSL_PARAM_BLD_push_BN(builder.get(), "n", modulus.get())
        || !OSSL_PARAM_BLD_push_BN(builder.get(), "e", exponent.get())) {
        ERR_clear_error();
        return;
    }
    const Params params(OSSL_PARAM_BLD_to_param(builder.get()));
    const KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY *key = nullptr;
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) <= 0
        || EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0) {
        ERR_clear_error();
        return;
    }
    // From here on m_key owns the key and frees it through Deleter.
    m_key.reset(key);
}

// A moved-from object holds no key, so it reports itself invalid with size 0.
RsaPublicKey::RsaPublicKey(RsaPublicKey &&) noexcept = default;
RsaPublicKey &RsaPublicKey::operator=(RsaPublicKey &&) noexcept = default;
RsaPublicKey::~RsaPublicKey() = default;

bool RsaPublicKey::isValid() const
{
    return bool(m_key);
}

int RsaPublicKey::size() const
{
    return m_key ? EVP_PKEY_get_size(m_key.get()) : 0;
}

QByteArray RsaPublicKey::publicDecrypt(const uint8_t *data, qsizetype size, QByteArray &error) const
{
    if (!m_key) {
        error = QByteArrayLiteral("no key");
        return {};
    }
    // The context is made anew for each call, so no operation state remains in this const object.
    const KeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, m_key.get(), nullptr));
    if (!context || EVP_PKEY_verify_recover_init(context.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_NO_PADDING) <= 0) {
        error = takeError();
        return {};
    }
    // Unpadded recovery yields as many bytes as the modulus; outSize passes in this capacity and
    // returns the number of bytes written.
    QByteArray out(qsizetype(this->size()), Qt::Uninitialized);
    size_t outSize = size_t(out.size());
    if (EVP_PKEY_verify_recover(
            context.get(), reinterpret_cast<unsigned char *>(out.data()), &outSize, data, size_t(size))
        <= 0) {
        error = takeError();
        return {};
    }
    out.truncate(qsizetype(outSize));
    return out;
}
