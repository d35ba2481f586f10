#pragma once

#include "platformexport.h"

#include <QDateTime>
#include <QString>

/** One named node of an archive's tree: a file or a directory. */
class TAVIMO_PLATFORM_EXPORT BundorEntry
{
public:
    BundorEntry(const QString &name, const QDateTime &date);
    virtual ~BundorEntry();
    BundorEntry(const BundorEntry &) = delete;
    BundorEntry &operator=(const BundorEntry &) = delete;

    /** The name within its directory, without any "/". */
    QString name() const;
    /** The modification time; invalid when the archive records none. */
    QDateTime date() const;
    virtual bool isDirectory() const;
    bool isFile() const;

private:
    QString m_name;
    QDateTime m_date;
};
