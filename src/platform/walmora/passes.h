#pragma once

#include "platformexport.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <memory>

namespace ZipArchive {
class ZipReader;
}

namespace Walmora {

/** A bundle of wallet passes: a ZIP file whose ".pkpass" entries are passes. */
class TAVIMO_PLATFORM_EXPORT Passes : public QObject
{
    Q_OBJECT
public:
    ~Passes() override;

    /** The bundle in the ZIP file @p data; null when it is no readable archive. The caller owns it. */
    static Passes *fromData(const QByteArray &data, QObject *parent = nullptr);

    /** The names of the passes, in archive order. */
    QStringList entries() const;
    /** The ZIP file of the pass @p entry; empty when it cannot be read. */
    QByteArray passData(const QString &entry) const;

private:
    explicit Passes(std::unique_ptr<ZipArchive::ZipReader> &&zip, QObject *parent);

    std::unique_ptr<ZipArchive::ZipReader> m_zip;
    QStringList m_entries;
};
} // namespace Walmora

Q_DECLARE_METATYPE(Walmora::Passes *)
