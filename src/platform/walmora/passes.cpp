/*
 * Opens a ZIP bundle held in memory and picks out the entries ending in .pkpass. The archive stays
 * open as long as the object, so passData can unpack an entry on demand.
 */
#include "passes.h"

#include <ziparchive/zipreader.h>

using namespace Walmora;

Passes::Passes(std::unique_ptr<ZipArchive::ZipReader> &&zip, QObject *parent)
    : QObject(parent)
    , m_zip(std::move(zip))
{
    for (const auto &name : m_zip->entryNames()) {
        if (name.endsWith(QLatin1String(".pkpass"), Qt::CaseInsensitive)) {
            m_entries.push_back(name);
        }
    }
}

Passes::~Passes() = default;

Passes *Passes::fromData(const QByteArray &data, QObject *parent)
{
    auto zip = std::make_unique<ZipArchive::ZipReader>(data);
    if (!zip->isValid()) {
        return nullptr;
    }
    return new Passes(std::move(zip), parent);
}

QStringList Passes::entries() const
{
    return m_entries;
}

// Each successful read draws on the reader's total budget, also when the same entry is read again.
QByteArray Passes::passData(const QString &entry) const
{
    return m_zip->read(entry);
}
