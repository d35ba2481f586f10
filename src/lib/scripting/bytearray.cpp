/*
 * Turns binary data from scripts into text, inflated bytes or bit and protobuf readers, and hands
 * bytes back as script values. Results made of bytes go through toArrayBuffer(), so they reach the
 * script in one form, while a failed inflation or ticket decoding gives a default QJSValue, which
 * is undefined. The two text decodings share lengthToNul() for their end. No data is kept between
 * calls.
 */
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
constexpr qsizetype InitialInflateBuffer = 4096;
constexpr int ZlibOrGzipWindowBits = 15 + 32; // header kind detected by zlib

// Without a NUL the whole input counts; the four bytes A, B, NUL, C give 2.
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
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    // zlib reads through a non-const pointer but does not write the input.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    // uInt is narrower than qsizetype on 64-bit platforms, so a huge size is capped here instead
    // of wrapping round.
    stream.avail_in = uInt(std::min<qsizetype>(input.size(), std::numeric_limits<uInt>::max()));
    if (inflateInit2(&stream, ZlibOrGzipWindowBits) != Z_OK) {
        qCWarning(logCategory) << "zlib decompression failed" << (stream.msg ? stream.msg : "initialisation failed");
        return QJSValue();
    }
    // One byte more than allowed tells an output of exactly the maximum from a larger one.
    QByteArray output(std::min(InitialInflateBuffer, MaximumInflatedSize + 1), Qt::Uninitialized);
    qsizetype produced = 0;
    int res = Z_OK;
    while (true) {
        stream.next_out = reinterpret_cast<Bytef *>(output.data() + produced);
        stream.avail_out = uInt(output.size() - produced);
        res = ::inflate(&stream, Z_NO_FLUSH);
        produced = output.size() - qsizetype(stream.avail_out);
        // After the buffer has grown and no input is left, zlib cannot go on and reports
        // Z_BUF_ERROR. Empty input produces nothing, keeps the error and ends as undefined.
        if (res == Z_BUF_ERROR && produced > 0) {
            res = Z_OK; // the input ended right at a full buffer: what came out is kept
        }
        // Z_OK with room left in the buffer means that the input is used up, so a stream cut short
        // still gives what it held. Only a full buffer within the limit goes round again.
        if (res != Z_OK || stream.avail_out != 0 || produced > MaximumInflatedSize) {
            break;
        }
        // The size doubles from 4096 to 1048576 and then stops at 1048577; filling that last size
        // proves the output too large.
        output.resize(std::min(output.size() * 2, MaximumInflatedSize + 1));
    }
    const QByteArray message = stream.msg ? QByteArray(stream.msg) : QByteArray::number(res);
    const auto unread = stream.avail_in;
    inflateEnd(&stream);
    if (res != Z_OK && res != Z_STREAM_END) {
        qCWarning(logCategory) << "zlib decompression failed" << message << unread;
        return QJSValue();
    }
    if (produced > MaximumInflatedSize) {
        qCWarning(logCategory) << "zlib decompression failed: output larger than" << MaximumInflatedSize;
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
    // By Qt's default, characters outside the Base64 alphabet are skipped, so malformed text gives
    // bytes and not undefined.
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
