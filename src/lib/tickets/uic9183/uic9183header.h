#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace Tavimo {

/** The signed header in front of the compressed records of a UIC 918.3 barcode. */
class TAVIMO_EXPORT Uic9183Header
{
    Q_GADGET
    Q_PROPERTY(QString messageType READ messageType)
    Q_PROPERTY(int version READ version)
    Q_PROPERTY(int signerCompanyCodeNumeric READ signerCompanyCodeNumeric)
    Q_PROPERTY(QString signerCompanyCode READ signerCompanyCode)
    Q_PROPERTY(QString signatureKeyId READ signatureKeyId)
    Q_PROPERTY(int signatureSize READ signatureSize)
    Q_PROPERTY(int compressedMessageSize READ compressedMessageSize)

public:
    /** An invalid header. */
    Uic9183Header();
    /** The header of the barcode bytes @p data; invalid when they do not start with one. */
    explicit Uic9183Header(const QByteArray &data);
    Uic9183Header(const Uic9183Header &);
    Uic9183Header(Uic9183Header &&) noexcept;
    ~Uic9183Header();
    Uic9183Header &operator=(const Uic9183Header &);
    Uic9183Header &operator=(Uic9183Header &&) noexcept;

    bool isValid() const;

    QString messageType() const;
    int version() const;
    int signerCompanyCodeNumeric() const;
    QString signerCompanyCode() const;
    QString signatureKeyId() const;
    /** Bytes of signature after the first 14 header bytes. */
    int signatureSize() const;
    /** The size the header declares; the compressed message runs to the end of the data regardless. */
    int compressedMessageSize() const;
    int compressedMessageOffset() const;

    /** Both valid with the same message type, version, signer and key; signatures are not compared. */
    bool operator==(const Uic9183Header &other) const;

private:
    QByteArray m_data;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Uic9183Header)
