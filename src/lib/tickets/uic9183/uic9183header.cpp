/*
 * Recognises the header of a barcode and tells where its compressed message starts. The fixed part
 * is 3 characters of message type, 2 of version, 4 of signer and 5 of key id, 14 in all; the
 * signature, 4 size digits and the zlib stream follow. The constructor keeps the data only if a
 * zlib header sits where the version puts it, so a non-empty array means a valid header and the
 * accessors read from it on demand.
 */
#include "uic9183header.h"

#include "engine/logging.h"
#include "uic9183utils.h"

#include <cstring>

using namespace Tavimo;

namespace {
// 14 fixed bytes, 50 of signature, 4 size digits and the 2 bytes of a zlib header; with 64
// signature bytes the same sum gives 84.
constexpr int MinimumSize = 70;
constexpr int MinimumSizeV2 = 84;
constexpr int ComparedPrefix = 14;

bool isZlibHeader(const QByteArray &data, qsizetype offset)
{
    // 0x9C and 0xDA follow 0x78 at zlib's default and best compression; streams with another
    // second byte are not recognised.
    return offset >= 0 && offset + 1 < data.size() && quint8(data[offset]) == 0x78
        && (quint8(data[offset + 1]) == 0x9C || quint8(data[offset + 1]) == 0xDA);
}

// Version 2 allows signatures of 50 or 64 bytes without saying which; the
// start of the zlib stream behind the signature tells.
int signatureSizeOf(const QByteArray &data, int version)
{
    switch (version) {
    case 1:
        return 50;
    case 2:
        if (isZlibHeader(data, ComparedPrefix + 64 + 4)) {
            return 64;
        }
        // When neither place holds a zlib header, 64 is returned and the constructor's own check
        // at that place then fails.
        return isZlibHeader(data, ComparedPrefix + 50 + 4) ? 50 : 64;
    default:
        return 0;
    }
}
} // namespace

Uic9183Header::Uic9183Header() = default;

Uic9183Header::Uic9183Header(const QByteArray &data)
{
    if (data.size() < MinimumSize || !(data.startsWith("#UT") || data.startsWith("OTI"))) {
        return;
    }
    const int version = Uic9183Utils::readAsciiEncodedNumber(data, 3, 2);
    if (version != 1 && version != 2) {
        return;
    }
    if (version == 2 && data.size() < MinimumSizeV2) {
        return;
    }
    if (!isZlibHeader(data, ComparedPrefix + signatureSizeOf(data, version) + 4)) {
        qCWarning(Tavimo::logCategory) << "UIC 918-3 payload has wrong zlib header.";
        return;
    }
    m_data = data;
}

Uic9183Header::Uic9183Header(const Uic9183Header &) = default;
Uic9183Header::Uic9183Header(Uic9183Header &&) noexcept = default;
Uic9183Header::~Uic9183Header() = default;
Uic9183Header &Uic9183Header::operator=(const Uic9183Header &) = default;
Uic9183Header &Uic9183Header::operator=(Uic9183Header &&) noexcept = default;

bool Uic9183Header::isValid() const
{
    return !m_data.isEmpty();
}

QString Uic9183Header::messageType() const
{
    return Uic9183Utils::readUtf8String(m_data, 0, 3);
}

int Uic9183Header::version() const
{
    return Uic9183Utils::readAsciiEncodedNumber(m_data, 3, 2);
}

int Uic9183Header::signerCompanyCodeNumeric() const
{
    return Uic9183Utils::readAsciiEncodedNumber(m_data, 5, 4);
}

QString Uic9183Header::signerCompanyCode() const
{
    return Uic9183Utils::readUtf8String(m_data, 5, 4);
}

QString Uic9183Header::signatureKeyId() const
{
    return Uic9183Utils::readUtf8String(m_data, 9, 5);
}

int Uic9183Header::signatureSize() const
{
    return isValid() ? signatureSizeOf(m_data, version()) : 0;
}

int Uic9183Header::compressedMessageSize() const
{
    return Uic9183Utils::readAsciiEncodedNumber(m_data, signatureSize() + ComparedPrefix, 4);
}

int Uic9183Header::compressedMessageOffset() const
{
    // 68 for a 50-byte signature, 82 for one of 64; meaningful only for a valid header.
    return signatureSize() + ComparedPrefix + 4;
}

bool Uic9183Header::operator==(const Uic9183Header &other) const
{
    return isValid() && other.isValid()
        && std::memcmp(m_data.constData(), other.m_data.constData(), ComparedPrefix) == 0;
}
