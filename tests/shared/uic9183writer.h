#pragma once

// Writes UIC 918.3 barcodes for tests: the signed header, the zlib payload
// and its records (U_HEAD, U_TLAY and any other), with a dummy signature.

#include <QByteArray>
#include <QList>
#include <QString>

namespace TestSupport {

struct Uic9183LayoutField
{
    int row = 0;
    int column = 0;
    int width = 0;
    QString text;
    int height = 1;
    char format = '0';
};

class Uic9183Writer
{
public:
    /** @p number as exactly @p digits decimal digits (wrapping larger ones). */
    static QByteArray digits(long long number, int digits)
    {
        QByteArray s = QByteArray::number(number).rightJustified(digits, '0', true);
        return s.right(digits);
    }

    /** A record: 6-character id, 2-digit version, 4-digit size of the whole record, content. */
    static QByteArray record(const QByteArray &id, int version, const QByteArray &content)
    {
        return id.left(6).leftJustified(6, ' ') + digits(version, 2) + digits(content.size() + 12, 4) + content;
    }

    /** A U_HEAD record of version 1 and size 53; @p issued is "ddMMyyyyhhmm". */
    static QByteArray head(const QByteArray &issuer = "1080", const QByteArray &ticketKey = "ABC123",
        const QByteArray &issued = "150320241030", char flags = '0', const QByteArray &languages = "DEEN")
    {
        const QByteArray content = issuer.leftJustified(4, ' ', true) + ticketKey.leftJustified(20, ' ', true)
            + issued.leftJustified(12, ' ', true) + flags + languages.leftJustified(4, ' ', true);
        return record("U_HEAD", 1, content);
    }

    /** One field of a layout: row, column, height, width, format and the text's byte length. */
    static QByteArray layoutField(const Uic9183LayoutField &f)
    {
        const QByteArray text = f.text.toUtf8();
        return digits(f.row, 2) + digits(f.column, 2) + digits(f.height, 2) + digits(f.width, 2) + f.format
            + digits(text.size(), 4) + text;
    }

    /** The content of a U_TLAY record: standard, field count, fields. */
    static QByteArray layoutContent(const QByteArray &standard, const QList<Uic9183LayoutField> &fields)
    {
        QByteArray content = standard.leftJustified(4, ' ', true) + digits(fields.size(), 4);
        for (const auto &f : fields) {
            content += layoutField(f);
        }
        return content;
    }

    static QByteArray layout(
        const QList<Uic9183LayoutField> &fields, const QByteArray &standard = "RCT2", int version = 1)
    {
        return record("U_TLAY", version, layoutContent(standard, fields));
    }

    /** A zlib stream (header, deflate data, checksum); level 9 gives the 0x78 0xDA header. */
    static QByteArray compress(const QByteArray &payload, int level = -1)
    {
        // qCompress puts the size as 4 bytes before the zlib stream
        return qCompress(payload, level).mid(4);
    }

    /** A whole barcode around the compressed @p message. */
    static QByteArray barcodeWithMessage(const QByteArray &message, int version = 1, int signatureSize = 50,
        const QByteArray &messageType = "#UT", const QByteArray &signer = "1080", const QByteArray &keyId = "00001",
        char signatureByte = 'S')
    {
        return messageType + digits(version, 2) + signer.leftJustified(4, ' ', true) + keyId.leftJustified(5, ' ', true)
            + QByteArray(signatureSize, signatureByte) + digits(message.size(), 4) + message;
    }

    /** A whole barcode with @p payload compressed. */
    static QByteArray barcode(const QByteArray &payload, int version = 1, int signatureSize = 50, int level = -1)
    {
        return barcodeWithMessage(compress(payload, level), version, signatureSize);
    }

    /** A 0080BL order block: dates "ddMMyyyy"; version 2 has 22 leading bytes and an 8-byte serial. */
    static QByteArray orderBlock(int version, const QByteArray &from, const QByteArray &to, const QByteArray &serial)
    {
        const int serialLength = version == 2 ? 8 : 10;
        return (version == 2 ? QByteArray(22, '.') : QByteArray()) + from.leftJustified(8, ' ', true)
            + to.leftJustified(8, ' ', true) + serial.leftJustified(serialLength, ' ', true);
    }

    /** A 0080BL S-block: 'S', 3-character id, 4-digit length, text. */
    static QByteArray sBlock(const QByteArray &id, const QByteArray &text)
    {
        return 'S' + id.leftJustified(3, ' ', true) + digits(text.size(), 4) + text;
    }

    /** A 0080BL record: order block count (one digit), order blocks, then S-blocks. */
    static QByteArray vendor0080BL(int version, const QList<QByteArray> &orderBlocks, const QByteArray &sBlocks)
    {
        return record("0080BL", version, "00" + digits(orderBlocks.size(), 1) + orderBlocks.join() + "00" + sBlocks);
    }

    /** A 1154UT sub-block: 2-character id, 3-digit length, text. */
    static QByteArray utSubBlock(const QByteArray &id, const QByteArray &text)
    {
        return id.leftJustified(2, ' ', true) + digits(text.size(), 3) + text;
    }

    /** @p value as @p bytes big-endian bytes. */
    static QByteArray bigEndian(quint64 value, int bytes)
    {
        QByteArray s(bytes, '\0');
        for (int i = bytes - 1; i >= 0; --i, value >>= 8) {
            s[i] = char(value & 0xFF);
        }
        return s;
    }
};

} // namespace TestSupport
