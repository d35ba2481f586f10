/*
 * Calls the stored reader anew for each data() request and keeps no copy; without a reader the
 * content is empty.
 */
#include "bundorfile.h"

#include <utility>

BundorFile::BundorFile(const QString &name, const QDateTime &date, Reader reader)
    : BundorEntry(name, date)
    , m_reader(std::move(reader))
{ }

BundorFile::~BundorFile() = default;

QByteArray BundorFile::data() const
{
    return m_reader ? m_reader() : QByteArray();
}
