/*
 * Stores an archive node's name and date; a node counts as a file unless its class overrides
 * isDirectory(), which isFile() negates.
 */
#include "bundorentry.h"

BundorEntry::BundorEntry(const QString &name, const QDateTime &date)
    : m_name(name)
    , m_date(date)
{ }

BundorEntry::~BundorEntry() = default;

QString BundorEntry::name() const
{
    return m_name;
}

QDateTime BundorEntry::date() const
{
    return m_date;
}

bool BundorEntry::isDirectory() const
{
    return false;
}

bool BundorEntry::isFile() const
{
    return !isDirectory();
}
