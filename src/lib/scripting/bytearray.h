#pragma once

#include "tavimo_export.h"

#include <QByteArray>
#include <QJSValue>
#include <QObject>
#include <QVariant>

class QJSEngine;

namespace Tavimo {
namespace JsApi {

/** The script object "ByteArray": decompression, Base64, text decodings,
 *  bit and protobuf readers and RSP-6 tickets over binary data. */
class TAVIMO_EXPORT ByteArray : public QObject
{
    Q_OBJECT
public:
    /** Serves @p engine, which becomes its parent. */
    explicit ByteArray(QJSEngine *engine);
    ~ByteArray() override;

    /** Far above any ticket payload, low enough that a compression bomb costs little (bytes). */
    static constexpr qsizetype MaximumInflatedSize = 1 << 20;

    /** The zlib or gzip stream @p input inflated; undefined on error or when it
     *  would exceed MaximumInflatedSize. */
    Q_INVOKABLE QJSValue inflate(const QByteArray &input) const;
    Q_INVOKABLE QString toBase64(const QByteArray &input) const;
    Q_INVOKABLE QJSValue fromBase64(const QString &b64) const;
    /** The bytes up to the first NUL. */
    Q_INVOKABLE QString decodeUtf8(const QByteArray &input) const;
    /** The bytes up to the first NUL. */
    Q_INVOKABLE QString decodeLatin1(const QByteArray &input) const;
    Q_INVOKABLE QVariant toBitArray(const QByteArray &input) const;
    Q_INVOKABLE QVariant toProtobufStreamReader(const QByteArray &input) const;
    /** The payload of an RSP-6 ticket text; undefined when it cannot be decoded. */
    Q_INVOKABLE QJSValue decodeRsp6Ticket(const QString &text) const;
    Q_INVOKABLE QJSValue toArrayBuffer(const QByteArray &input) const;

private:
    QJSEngine *m_engine;
};
} // namespace JsApi
} // namespace Tavimo
