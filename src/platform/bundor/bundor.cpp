/*
 * Runs the life of an archive around the format hooks of a subclass. Reading loads all bytes
 * first, lets readArchive build the tree and then needs the source no more; writing collects
 * entries through writeEntry and stores the result only in close(). The mode is the sole mark of
 * being open and is set last, so a failed open() leaves the archive closed.
 */
#include "bundor.h"
#include "bundordirectory.h"
#include "bundorsavefile_p.h"

#include <QFile>

namespace {
constexpr qint64 ReadChunkSize = 1 << 16;

// At most MaximumArchiveSize bytes, without trusting what the device says its size is.
std::optional<QByteArray> readCapped(QIODevice *device)
{
    QByteArray data;
    while (true) {
        const auto chunk = device->read(ReadChunkSize);
        if (chunk.isEmpty()) {
            break;
        }
        // Checked before appending, so the buffer never passes the cap: exactly 1 GiB is accepted,
        // one byte more gives no result.
        if (qint64(data.size()) + chunk.size() > Bundor::MaximumArchiveSize) {
            return std::nullopt;
        }
        data += chunk;
    }
    return data;
}
} // namespace

struct Bundor::Private
{
    QString fileName;
    QIODevice *device = nullptr; // not owned
    bool ownsDeviceOpen = false; // the device was opened here and is closed here
    std::unique_ptr<BundorSaveFile> saveFile;
    std::unique_ptr<BundorDirectory> root;
    QIODevice::OpenMode mode = QIODevice::NotOpen;
    QString error;

    // Leaves a device that the caller had opened alone. Clearing the flag makes a second call do
    // nothing.
    void releaseDevice()
    {
        if (device && ownsDeviceOpen) {
            device->close();
        }
        ownsDeviceOpen = false;
    }
};

Bundor::Bundor(const QString &fileName)
    : d(std::make_unique<Private>())
{
    d->fileName = fileName;
}

Bundor::Bundor(QIODevice *device)
    : d(std::make_unique<Private>())
{
    d->device = device;
}

// Subclasses close in their own destructor, while their part still exists.
Bundor::~Bundor() = default;

bool Bundor::open(QIODevice::OpenMode mode)
{
    if (isOpen()) {
        close();
    }
    d->error.clear();
    // Flags such as Truncate or Text are dropped here. ReadWrite survives the mask with both bits
    // set and is refused below, as is NotOpen.
    mode &= QIODevice::ReadWrite;
    if (mode != QIODevice::ReadOnly && mode != QIODevice::WriteOnly) {
        setErrorString(QStringLiteral("Unsupported open mode"));
        return false;
    }

    QIODevice *device = d->device;
    std::unique_ptr<QFile> file;
    if (!device) {
        // a write killed before its rename left its file behind; nothing else clears it
        BundorSaveFile::removeStale(d->fileName);
    }
    if (device) {
        if (!device->isOpen()) {
            if (!device->open(mode)) {
                setErrorString(device->errorString());
                return false;
            }
            d->ownsDeviceOpen = true;
        } else if ((device->openMode() & mode) != mode) {
            setErrorString(QStringLiteral("Device not open for this mode"));
            return false;
        }
    } else if (mode == QIODevice::WriteOnly) {
        // The old file stays untouched while entries are added; only commit() in close() replaces
        // it.
        d->saveFile = std::make_unique<BundorSaveFile>(d->fileName);
        if (!d->saveFile->open()) {
            setErrorString(d->saveFile->errorString());
            d->saveFile.reset();
            return false;
        }
    } else {
        file = std::make_unique<QFile>(d->fileName);
        if (!file->open(QIODevice::ReadOnly)) {
            setErrorString(file->errorString());
            return false;
        }
        device = file.get();
    }

    if (mode == QIODevice::WriteOnly) {
        if (!beginWriting()) {
            // The mode is still NotOpen, so a later close() would return at once; the temporary
            // file and the device have to be released here.
            d->saveFile.reset();
            d->releaseDevice();
            return false;
        }
        d->mode = mode;
        return true;
    }

    const auto data = readCapped(device);
    if (file) {
        file->close();
    }
    // From here on only the bytes in memory matter, so the device is released before its content
    // is even judged.
    d->releaseDevice();
    if (!data) {
        setErrorString(QStringLiteral("Archive too large"));
        return false;
    }
    d->root = std::make_unique<BundorDirectory>(QString(), QDateTime());
    if (!readArchive(*data, d->root.get())) {
        // The tree goes before closeArchive(), because its files may read through objects which
        // that call frees. The same order holds in close().
        d->root.reset();
        closeArchive();
        return false;
    }
    d->mode = mode;
    return true;
}

bool Bundor::close()
{
    // A repeated close() succeeds without touching anything, so a subclass destructor can call it
    // whatever the state.
    if (!isOpen()) {
        return true;
    }
    bool ok = true;
    if (d->mode == QIODevice::WriteOnly) {
        const auto data = finishWriting();
        // When the format cannot finish, neither branch below runs and nothing is stored.
        ok = data.has_value();
        if (ok && d->saveFile) {
            ok = d->saveFile->commit(*data);
            if (!ok) {
                setErrorString(d->saveFile->errorString());
            }
        } else if (ok && d->device) {
            ok = d->device->write(*data) == data->size();
            if (!ok) {
                setErrorString(
                    d->device->errorString().isEmpty() ? QStringLiteral("Write failed") : d->device->errorString());
            }
        }
        // Reached after failures too: destroying a save file that was not committed removes its
        // temporary file.
        d->saveFile.reset();
        d->releaseDevice();
    }
    d->root.reset();
    closeArchive();
    d->mode = QIODevice::NotOpen;
    return ok;
}

bool Bundor::isOpen() const
{
    return d->mode != QIODevice::NotOpen;
}

QIODevice::OpenMode Bundor::mode() const
{
    return d->mode;
}

QString Bundor::errorString() const
{
    return d->error;
}

const BundorDirectory *Bundor::directory() const
{
    return d->root.get();
}

bool Bundor::writeFile(const QString &path, const QByteArray &data, quint32 permissions, const QString &user,
    const QString &group, const QDateTime &accessTime, const QDateTime &modificationTime, const QDateTime &creationTime)
{
    if (d->mode != QIODevice::WriteOnly) {
        setErrorString(QStringLiteral("Archive not open for writing"));
        return false;
    }
    return writeEntry(path, data, permissions, user, group, accessTime, modificationTime, creationTime);
}

void Bundor::setErrorString(const QString &text)
{
    d->error = text;
}
