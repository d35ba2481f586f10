/*
 * Builds a ZIP archive in a libzip memory source: the constructor opens an empty archive over it,
 * add() registers entries, and finish() lets libzip write them and copies the bytes out. The
 * source carries an extra reference, because zip_close releases the archive's own one while the
 * result still has to be read. Entry bytes are handed over by pointer, so the list in Private has
 * to hold them until the archive is closed. A null archive handle means that opening failed or
 * finish() has run, and both add() and finish() then refuse.
 */
#include "zipwriter.h"
#include "zipreader.h"

#include <QList>

#include <zip.h>

#include <limits>

using namespace ZipArchive;

namespace {
// What libzip writes for an archive without entries is nothing at all; a reader wants
// at least the end of central directory record.
constexpr char EmptyArchive[22] = { 'P', 'K', 5, 6 };

// Lowest byte first, whatever the byte order of the machine: 0x01020304 becomes 04 03 02 01.
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) {
        b[i] = char((v >> (8 * i)) & 0xff);
    }
    return b;
}
} // namespace

struct ZipWriter::Private
{
    zip_source_t *source = nullptr; // the archive's bytes; kept past zip_close
    zip_t *zip = nullptr;
    QList<QByteArray> data; // libzip reads entry data in place until the archive is closed
    qsizetype entries = 0;
    QString error;

    void fail(const QString &message) { error = message; }
    void failFrom(zip_error_t *e) { error = QString::fromUtf8(zip_error_strerror(e)); }
};

ZipWriter::ZipWriter()
    : d(std::make_unique<Private>())
{
    zip_error_t error;
    zip_error_init(&error);
    d->source = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (d->source) {
        d->zip = zip_open_from_source(d->source, ZIP_TRUNCATE, &error);
        if (d->zip) {
            // A successful open takes over the reference the constructor held. This adds the one
            // that finish() reads through and the destructor frees.
            zip_source_keep(d->source);
        } else {
            zip_source_free(d->source);
            d->source = nullptr;
        }
    }
    if (!d->zip) {
        d->failFrom(&error);
    }
    zip_error_fini(&error);
}

ZipWriter::~ZipWriter()
{
    if (d->zip) {
        zip_discard(d->zip);
    }
    if (d->source) {
        zip_source_free(d->source);
    }
}

bool ZipWriter::add(const QString &path, const QByteArray &data, quint32 permissions, const QDateTime &modificationTime)
{
    if (!d->zip) {
        return false;
    }
    if (!ZipReader::isSafeEntryPath(path)) {
        d->fail(QStringLiteral("Unsafe entry name"));
        return false;
    }
    // The list may reallocate as it grows, but that moves only the QByteArray handles; the heap
    // bytes that libzip points to stay where they are.
    d->data.push_back(data);
    const auto &stored = d->data.back();
    auto *source = zip_source_buffer(d->zip, stored.constData(), zip_uint64_t(stored.size()), 0);
    if (!source) {
        d->failFrom(zip_get_error(d->zip));
        d->data.pop_back();
        return false;
    }
    const auto index = zip_file_add(d->zip, path.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        d->failFrom(zip_get_error(d->zip));
        // libzip owns the source only once zip_file_add has succeeded, so a refused one is freed
        // here, before its bytes are dropped.
        zip_source_free(source);
        d->data.pop_back();
        return false;
    }
    ++d->entries;
    const auto i = zip_uint64_t(index);
    // The Unix mode belongs in the upper 16 bits of the attributes: octal 0644 is 0x1A4 and is
    // stored as 0x01A40000.
    bool ok = zip_file_set_external_attributes(d->zip, i, 0, ZIP_OPSYS_UNIX, zip_uint32_t(permissions) << 16) == 0;
    if (modificationTime.isValid()) {
        const auto seconds = modificationTime.toSecsSinceEpoch();
        ok = ok && zip_file_set_mtime(d->zip, i, time_t(seconds), 0) == 0;
        // The DOS time is local and counts in two seconds; the extended timestamp keeps UTC seconds.
        if (seconds >= std::numeric_limits<qint32>::min() && seconds <= std::numeric_limits<qint32>::max()) {
            // Five bytes: a flag saying that the modification time follows, then the signed
            // seconds in little-endian order. One second after the epoch gives 01 01 00 00 00.
            const QByteArray field = QByteArray(1, char(1)) + le32(quint32(qint32(seconds)));
            ok = ok
                && zip_file_extra_field_set(d->zip, i, 0x5455, ZIP_EXTRA_FIELD_NEW,
                       reinterpret_cast<const zip_uint8_t *>(field.constData()), zip_uint16_t(field.size()),
                       ZIP_FL_LOCAL | ZIP_FL_CENTRAL)
                    == 0;
        }
    }
    if (!ok) {
        d->failFrom(zip_get_error(d->zip));
        zip_delete(d->zip, i);
        --d->entries;
        return false;
    }
    return true;
}

std::optional<QByteArray> ZipWriter::finish()
{
    if (!d->zip) {
        return std::nullopt;
    }
    if (zip_close(d->zip) != 0) {
        d->failFrom(zip_get_error(d->zip));
        // A failed zip_close leaves the handle open, so it has to be discarded here.
        zip_discard(d->zip);
        d->zip = nullptr;
        return std::nullopt;
    }
    d->zip = nullptr;
    d->data.clear();
    if (d->entries == 0) {
        return QByteArray(EmptyArchive, sizeof(EmptyArchive));
    }

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(d->source, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
        || st.size > zip_uint64_t(std::numeric_limits<qsizetype>::max())) {
        d->fail(QStringLiteral("Archive size unknown"));
        return std::nullopt;
    }
    if (zip_source_open(d->source) != 0) {
        d->failFrom(zip_source_error(d->source));
        return std::nullopt;
    }
    // The buffer starts uninitialized, so it may be returned only when the loop has filled it to
    // the last byte.
    QByteArray out(qsizetype(st.size), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < out.size()) {
        const auto n = zip_source_read(d->source, out.data() + filled, zip_uint64_t(out.size() - filled));
        if (n <= 0) {
            break;
        }
        filled += qsizetype(n);
    }
    zip_source_close(d->source);
    if (filled != out.size()) {
        d->fail(QStringLiteral("Archive could not be read back"));
        return std::nullopt;
    }
    return out;
}

QString ZipWriter::errorString() const
{
    return d->error;
}
