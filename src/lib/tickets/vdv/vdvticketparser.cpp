/*
 * Walks a barcode as consecutive BER elements (signature, remainder, certificate, CA reference)
 * and recovers the ticket from the first two with the key held by the third. Each element is
 * located by the sizes of those before it, so the checks have to run in this order. A certificate
 * that still needs a CA key gets it through the CA reference, and only then are its modulus and
 * exponent handed to the decoder. The outcome of the last parse stays in m_ticket.
 */
#include "tickets/vdv/vdvticketparser.h"

#include "engine/logging.h"
#include "tickets/vdv/berelement.h"
#include "tickets/vdv/iso9796_2decoder.h"
#include "tickets/vdv/vdvcertificate.h"

#include <cstring>

using namespace Tavimo;

namespace {
constexpr qsizetype MinimumSize = 352;
constexpr uint32_t SignatureTag = 0x9E;
constexpr uint32_t SignatureRemainderTag = 0x9A;
constexpr uint32_t CaReferenceTag = 0x42;
constexpr int CaReferenceSize = 8;
constexpr int TrailerSize = 5; // "VDV" and a 16-bit version

const uint8_t *bytes(const BER::Element &e)
{
    return reinterpret_cast<const uint8_t *>(e.contentData());
}
} // namespace

VdvTicketParser::VdvTicketParser() = default;
VdvTicketParser::~VdvTicketParser() = default;

bool VdvTicketParser::maybeVdvTicket(const QByteArray &data)
{
    if (data.size() < MinimumSize) {
        return false;
    }
    const BER::Element signature(data);
    if (!signature.isValid() || signature.type() != SignatureTag) {
        return false;
    }
    const auto remainder = signature.next();
    // The length check keeps the pointer arithmetic inside the content. With 20 content bytes the
    // comparison covers bytes 15 to 17; the version in bytes 18 and 19 is not looked at.
    return remainder.isValid() && remainder.type() == SignatureRemainderTag && remainder.contentSize() >= TrailerSize
        && std::memcmp(remainder.contentData() + remainder.contentSize() - TrailerSize, "VDV", 3) == 0;
}

bool VdvTicketParser::parse(const QByteArray &data)
{
    // Clearing first means that a failed parse does not leave the previous ticket behind.
    m_ticket = VdvTicket();

    const BER::Element signature(data);
    if (!signature.isValid() || signature.type() != SignatureTag) {
        qCDebug(logCategory) << "Invalid VDV ticket signature.";
        return false;
    }
    const auto remainder = signature.next();
    if (!remainder.isValid() || remainder.type() != SignatureRemainderTag) {
        qCDebug(logCategory) << "Invalid VDV signature remainder.";
        return false;
    }

    const auto certOffset = signature.size() + remainder.size();
    VdvCertificate cvCert(data, certOffset);
    // A certificate that merely lacks its CA key is not valid yet but passes here; it is completed
    // further down.
    if (!cvCert.isValid() && !cvCert.needsCaKey()) {
        qCDebug(logCategory) << "Invalid CV signature:" << cvCert.isValid() << certOffset << cvCert.size();
        return false;
    }

    const BER::Element carElement(data, certOffset + cvCert.size());
    if (!carElement.isValid() || carElement.type() != CaReferenceTag) {
        qCDebug(logCategory) << "Invalid CA Reference.";
        return false;
    }
    // The eight bytes copied below, and the indexes 5 to 7 into them, rely on this minimum.
    if (carElement.contentSize() < CaReferenceSize) {
        qCDebug(logCategory) << "Cannot obtain CA Reference.";
        return false;
    }
    const QByteArray car(carElement.contentData(), CaReferenceSize);
    // Byte 5 carries two values, so 0x21 is logged as 1 and then 2.
    qCDebug(logCategory) << "CV CAR:" << car.left(5) << (uint8_t(car[5]) & 0x0F) << (uint8_t(car[5]) >> 4)
                         << uint8_t(car[6]) << uint8_t(car[7]);

    // a plain CV key is usable as it is, without the CA it names
    if (cvCert.needsCaKey()) {
        const auto caCert = VdvCertificate::loadCaCertificate(car);
        if (!caCert.isValid()) {
            qCWarning(logCategory) << "Could not find CA certificate" << car.toHex();
            return false;
        }
        cvCert.setCaCertificate(caCert);
        if (!cvCert.isValid()) {
            qCWarning(logCategory) << "Failed to decode CV certificate.";
            return false;
        }
    }

    Iso9796_2Decoder decoder;
    decoder.setKey(cvCert.modulus(), cvCert.modulusSize(), cvCert.exponent(), cvCert.exponentSize());
    decoder.addWithRecoveredMessage(bytes(signature), signature.contentSize());
    decoder.addRemainder(bytes(remainder), remainder.contentSize());
    m_ticket = VdvTicket(decoder.recoveredMessage(), data);
    return m_ticket.isValid();
}

VdvTicket VdvTicketParser::ticket() const
{
    return m_ticket;
}

void VdvTicketParser::setCertificateDirectory(const QString &path)
{
    VdvCertificate::setCertificateDirectory(path);
}
