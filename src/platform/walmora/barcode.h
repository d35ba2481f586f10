/*
 * Holds one barcode as a small value that can be copied and kept in a QVariant. Its read-only
 * gadget properties let scripts see the same data as C++ callers.
 */
#pragma once

#include "platformexport.h"

#include <QMetaType>
#include <QString>

namespace Walmora {

/** One barcode of a pass. */
class TAVIMO_PLATFORM_EXPORT Barcode
{
    Q_GADGET
    Q_PROPERTY(int format READ formatValue CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString messageEncoding READ messageEncoding CONSTANT)
    Q_PROPERTY(QString alternativeText READ alternativeText CONSTANT)
public:
    // The numbers are the positions in the barcodeFormats array of pass.cpp plus one, so a name
    // not found there (-1) becomes Invalid. Reordering one side alone breaks the cast in
    // readBarcode.
    enum Format
    {
        Invalid = 0,
        QR = 1,
        PDF417 = 2,
        Aztec = 3,
        Code128 = 4,
    };
    Q_ENUM(Format)

    Barcode() = default;
    Barcode(Format format, const QString &message, const QString &messageEncoding, const QString &alternativeText);

    Format format() const { return m_format; }
    QString message() const { return m_message; }
    /** The character set the message is meant to be encoded in, e.g. "iso-8859-1". */
    QString messageEncoding() const { return m_messageEncoding; }
    QString alternativeText() const { return m_alternativeText; }

private:
    int formatValue() const { return m_format; }

    Format m_format = Invalid;
    QString m_message;
    QString m_messageEncoding;
    QString m_alternativeText;
};
} // namespace Walmora

Q_DECLARE_METATYPE(Walmora::Barcode)
