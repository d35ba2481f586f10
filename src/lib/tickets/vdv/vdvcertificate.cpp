/*
 * Reads a certificate element and gives access to the RSA key in it. The constructor tells a plain
 * key, usable at once, from a signed one, which stays unusable until setCaCertificate() recovers
 * it with the issuer's key. Both kinds end up as a key body of the same layout, from which the
 * modulus and exponent getters work out their positions on each call. loadCaCertificate() reads
 * issuer certificates from files named after their reference and, where one is itself signed,
 * recovers it with the root certificate.
 */
#include "tickets/vdv/vdvcertificate.h"

#include "tickets/keyfolders_p.h"
#include "tickets/vdv/berelement.h"
#include "tickets/vdv/iso9796_2decoder.h"

#include <QDebug>
#include <QFile>
#include <QStringList>

using namespace Tavimo;

namespace {
constexpr uint32_t CertificateTag = 0x7F21;
constexpr uint32_t PlainKeyTag = 0x5F4E;
constexpr uint32_t SignedKeyTag = 0x5F37;
constexpr uint32_t SignatureRemainderTag = 0x5F38;
constexpr int ReferenceSize = 8;
constexpr int ExponentSize = 4;
constexpr qsizetype MinimumKeyBodySize = 33; // up to the marker byte that places the modulus

QString &certificateDirectory()
{
    // Shared by the whole process and handed out by reference, so the setter assigns through it
    // and later loads see the new folder.
    static QString dir;
    return dir;
}

// The reference of the root CA, whose certificate holds its key in the clear.
QByteArray rootCaReference()
{
    QByteArray ref("DEVDV", 5);
    ref.push_back(char(0x18));
    ref.push_back(char(0x01));
    ref.push_back(char(0x0A));
    return ref;
}

// Modulus length in bytes for a profile, for example 128 for a 1024-bit key; 0 marks an unknown
// profile.
int profileModulusSize(uint8_t profile)
{
    switch (profile) {
    case 3:
        return 192;
    case 4:
        return 128;
    case 7:
        return 248;
    default:
        return 0;
    }
}

// Gives an empty view when the range does not fit, so logging a short body cannot read past its
// end.
QByteArrayView slice(QByteArrayView body, qsizetype from, qsizetype n)
{
    return body.size() >= from + n ? body.sliced(from, n) : QByteArrayView();
}

// The parts of the holder's and the issuer's references that identify a certificate in the log.
void logReferences(QByteArrayView body)
{
    qDebug() << "CHR:" << slice(body, 13, 5).toByteArray() << slice(body, 19, 2).toByteArray().toHex();
    qDebug() << "CAR:" << slice(body, 1, 2).toByteArray() << slice(body, 3, 3).toByteArray();
}
} // namespace

VdvCertificate::VdvCertificate() = default;

VdvCertificate::VdvCertificate(const QByteArray &data, int offset)
    : m_data(data)
    , m_offset(offset)
{
    const BER::Element element(data, offset);
    if (!element.isValid() || element.type() != CertificateTag) {
        qDebug() << "Invalid certificate header:" << element.isValid() << data.size() << offset;
        m_offset = -1;
        return;
    }
    // A plain key wins when both kinds of element are present, as it needs no issuer.
    if (element.find(PlainKeyTag).isValid()) {
        qDebug() << "found decrypted key";
        // Has to be set before keyBody() is called, which picks its source by type.
        m_type = RawKey;
        const auto body = keyBody();
        if (!keyBodyUsable(body)) {
            qWarning() << "Invalid certificate key.";
            m_type = Invalid;
            return;
        }
        logReferences(body);
    } else if (element.find(SignedKeyTag).isValid()) {
        qDebug() << "found encrypted key";
        m_type = SignedKey;
    } else {
        qWarning() << "Invalid certificate content: neither a key nor a signature!";
    }
}

bool VdvCertificate::isValid() const
{
    if (m_type == RawKey) {
        return !m_data.isEmpty();
    }
    return m_type == SignedKey && !m_recoveredData.isEmpty();
}

bool VdvCertificate::needsCaKey() const
{
    return m_type == SignedKey && m_recoveredData.isEmpty();
}

// A signed certificate reports its size even before its key is recovered; a rejected one reports
// 0.
int VdvCertificate::size() const
{
    return m_type == Invalid ? 0 : BER::Element(m_data, m_offset).size();
}

// The view points into m_data or m_recoveredData, so it must not outlive this object or a change
// to those arrays. It is empty when there is no key body of sufficient length.
QByteArrayView VdvCertificate::keyBody() const
{
    if (m_type == RawKey) {
        const auto key = BER::Element(m_data, m_offset).find(PlainKeyTag);
        if (key.contentSize() < MinimumKeyBodySize) {
            return {};
        }
        return QByteArrayView(key.contentData(), key.contentSize());
    }
    if (m_type == SignedKey) {
        return m_recoveredData;
    }
    return {};
}

// The byte at index 32 decides where the modulus starts: 41 after a '*', else 39. The body must
// have at least 33 bytes, which callers check first.
int VdvCertificate::modulusOffset() const
{
    return keyBody().at(32) == '*' ? 41 : 39;
}

int VdvCertificate::modulusSize() const
{
    const auto body = keyBody();
    if (body.isEmpty()) {
        return 0;
    }
    const auto profile = uint8_t(body.front());
    const auto size = profileModulusSize(profile);
    if (size == 0) {
        qWarning().nospace() << "Unknown certificate profile identifier: " << profile;
    }
    return size;
}

const uint8_t *VdvCertificate::modulus() const
{
    return isValid() ? reinterpret_cast<const uint8_t *>(keyBody().constData()) + modulusOffset() : nullptr;
}

int VdvCertificate::exponentSize() const
{
    return ExponentSize;
}

const uint8_t *VdvCertificate::exponent() const
{
    // The exponent follows the modulus directly, so its position depends on the profile as well as
    // on the marker byte.
    return isValid() ? modulus() + modulusSize() : nullptr;
}

// A key body must hold the whole key its profile names; a short one or an unknown
// profile would make the key read past the body or leave it without a modulus.
bool VdvCertificate::keyBodyUsable(QByteArrayView body) const
{
    if (body.size() < MinimumKeyBodySize) {
        return false;
    }
    // modulusSize() and modulusOffset() read keyBody(), not the parameter, so the body under test
    // must already be stored in this object. With profile 4 and no marker, 39 + 128 + 4 = 171
    // bytes are needed.
    const auto size = modulusSize();
    return size > 0 && body.size() >= modulusOffset() + size + ExponentSize;
}

void VdvCertificate::setCaCertificate(const VdvCertificate &ca)
{
    if (!ca.isValid()) {
        qWarning() << "Invalid CA certificate.";
        return;
    }
    // Nothing to do for a plain key, a key already recovered or a rejected certificate.
    if (!needsCaKey()) {
        return;
    }
    Iso9796_2Decoder decoder;
    decoder.setKey(ca.modulus(), ca.modulusSize(), ca.exponent(), ca.exponentSize());
    const BER::Element certificate(m_data, m_offset);
    const auto signature = certificate.find(SignedKeyTag);
    decoder.addWithRecoveredMessage(
        reinterpret_cast<const uint8_t *>(signature.contentData()), signature.contentSize());
    // The signature element does not fill the certificate, so the rest of the message is expected
    // in an element of its own. It is appended after the recovered part.
    if (signature.size() < certificate.contentSize()) {
        const auto remainder = certificate.find(SignatureRemainderTag);
        if (remainder.isValid()) {
            decoder.addRemainder(reinterpret_cast<const uint8_t *>(remainder.contentData()), remainder.contentSize());
        } else {
            qWarning() << "Invalid signature remainder!" << remainder.isValid() << remainder.size() << signature.size()
                       << certificate.contentSize();
        }
    }
    // Stored before the check because keyBodyUsable() looks at the stored data.
    m_recoveredData = decoder.recoveredMessage();
    if (keyBodyUsable(m_recoveredData)) {
        qDebug() << "successfully decrypted key";
        logReferences(m_recoveredData);
        return;
    }
    qWarning() << "decrypting certificate key failed!";
    qDebug() << "size is:" << m_recoveredData.size();
    qDebug() << "expected:"
             << (m_recoveredData.size() >= MinimumKeyBodySize
                        ? profileModulusSize(uint8_t(m_recoveredData[0])) + ExponentSize + modulusOffset()
                        : MinimumKeyBodySize);
    qDebug() << QByteArray(signature.contentData(), signature.contentSize()).toHex();
    // Reset only after the messages above, which still read the recovered bytes. The Invalid type
    // also makes needsCaKey() false, so a failed recovery is not tried again.
    m_recoveredData.clear();
    m_type = Invalid;
}

VdvCertificate VdvCertificate::loadCaCertificate(const QByteArray &caReference)
{
    // Longer references are cut to 8 bytes before both the file lookup and the comparison with the
    // root.
    return loadCertificate(caReference.left(ReferenceSize), caReference.left(ReferenceSize) == rootCaReference());
}

VdvCertificate VdvCertificate::loadCertificate(const QByteArray &caReference, bool isRoot)
{
    // The upper-case hex form of the reference names the file; the root's is
    // 444556445618010A.vdv-cert.
    const QString name = QString::fromLatin1(caReference.toHex().toUpper()) + QLatin1String(".vdv-cert");
    QFile file(Internal::keyFilePath(certificateDirectory(), "TAVIMO_VDV_CERTIFICATE_DIR",
        QStringLiteral(":/org.halvex.orvel/tavimo/vdv/certs/"), name));
    if (!file.open(QFile::ReadOnly)) {
        qWarning() << "Failed to open CA cert file" << file.fileName() << file.errorString();
        return {};
    }
    VdvCertificate cert(file.readAll(), 0);
    if (cert.needsCaKey()) {
        if (isRoot) {
            // the root has nothing above it; following its signature would load it again
            qWarning() << "Root CA certificate without a plain key.";
            return {};
        }
        // Recursion ends after one step, since the nested call passes isRoot. If the root cannot
        // be loaded, the certificate is returned without a usable key and isValid() is false.
        cert.setCaCertificate(loadCertificate(rootCaReference(), true));
    }
    return cert;
}

void VdvCertificate::setCertificateDirectory(const QString &path)
{
    certificateDirectory() = path;
}
