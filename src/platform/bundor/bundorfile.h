#pragma once

#include "bundorentry.h"

#include <QByteArray>

#include <functional>

/** A file of an archive; its content is read from the archive when asked for. */
class TAVIMO_PLATFORM_EXPORT BundorFile : public BundorEntry
{
public:
    using Reader = std::function<QByteArray()>;
    BundorFile(const QString &name, const QDateTime &date, Reader reader);
    ~BundorFile() override;

    /** The whole content; empty when it cannot be read or exceeds the archive's caps. */
    QByteArray data() const;

private:
    Reader m_reader;
};
