#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

/** A CSV file with a header line (RFC 4180 quoting). */
class CsvFile
{
public:
    /** Fails the generator when the file cannot be read. */
    explicit CsvFile(const QString &path);

    qsizetype size() const { return m_rows.size(); }
    /** The named column of a row; empty when the row is short. */
    QString value(qsizetype row, const QString &column) const;

private:
    QHash<QString, qsizetype> m_columns;
    QList<QStringList> m_rows;
};
