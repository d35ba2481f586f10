#include "scripting/bytearray.h"
#include "engine/logging.h"
#include "formats/protobufstreamreader.h"
#include "scripting/bitarray.h"
#include "tickets/rsp6/rsp6decoder.h"

#include <QJSEngine>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

using namespace Tavimo;
using namespace Tavimo::JsApi;

namespace {
constexpr qsizetype MaxInflatedSize = 4096;
constexpr int ZlibOrGzipWindowBits = 15 + 32; // header kind detected by zlib

qsizetype lengthToNul(const QByteArray &input)
{
    const auto nul = std::memchr(input.constData(), 0, size_t(input.size()));
    return nul ? static_cast<const char *>(nul) - input.constData() : input.size();
}
} // namespace

ByteArray::ByteArray(QJSEngine *engine)
    : QObject(engine)
    , m_engine(engine)
{ }

ByteArray::~ByteArray() = default;

QJSValue ByteArray::inflate(const QByteArray &input) const
{
    QByteArray output(MaxInflatedSize, Qt::Uninitialized);
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    // zlib reads through a non-const pointer but does not write the input.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    stream.avail_in = uInt(std::min<qsizetype>(input.size(), std::numeric_limits<uInt>::max()));
    stream.next_out = reinterpret_cast<Bytef *>(output.data());
    stream.avail_out = uInt(output.size());
    if (inflateInit2(&stream, ZlibOrGzipWindowBits) != Z_OK) {
        qCWarning(logCategory) << "zlib decompression failed" << (stream.msg ? stream.msg : "initialisation failed");
        return QJSValue();
    }
    const auto res = ::inflate(&stream, Z_NO_FLUSH);
    const auto produced = output.size() - qsizetype(stream.avail_out);
    const QByteArray message = stream.msg ? QByteArray(stream.msg) : QByteArray::number(res);
    const auto unread = stream.avail_in;
    inflateEnd(&stream);
    if (res != Z_OK && res != Z_STREAM_END) {
        qCWarning(logCategory) << "zlib decompression failed" << message << unread;
        return QJSValue();
    }
    output.truncate(produced);
    return toArrayBuffer(output);
}

QString ByteArray::toBase64(const QByteArray &input) const
{
    return QString::fromLatin1(input.toBase64());
}

QJSValue ByteArray::fromBase64(const QString &b64) const
{
    return toArrayBuffer(QByteArray::fromBase64(b64.toUtf8()));
}

QString ByteArray::decodeUtf8(const QByteArray &input) const
{
    return QString::fromUtf8(input.constData(), lengthToNul(input));
}

QString ByteArray::decodeLatin1(const QByteArray &input) const
{
    return QString::fromLatin1(input.constData(), lengthToNul(input));
}

QVariant ByteArray::toBitArray(const QByteArray &input) const
{
    return QVariant::fromValue(BitArray(input));
}

QVariant ByteArray::toProtobufStreamReader(const QByteArray &input) const
{
    return QVariant::fromValue(ProtobufStreamReader(input));
}

QJSValue ByteArray::decodeRsp6Ticket(const QString &text) const
{
    const auto payload = Rsp6Decoder::decode(text.toLatin1());
    if (payload.isEmpty()) {
        return QJSValue();
    }
    return toArrayBuffer(payload);
}

QJSValue ByteArray::toArrayBuffer(const QByteArray &input) const
{
    return m_engine->toScriptValue(input);
}
