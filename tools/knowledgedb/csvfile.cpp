/*
 * Reads a whole CSV file into memory, splits it in one pass over the characters and takes the
 * first row as column names, through which value() finds its field.
 */
#include "csvfile.h"
#include "sourcewriter.h"

#include <QFile>

static QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one quote character: "a""b" yields a"b. It
            // must be tested before the closing quote.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.push_back(field);
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            // Treats CR LF as one line break, which would otherwise add an empty row.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
        } else {
            field += c;
        }
    }
    // Keeps a last line that has no line break; after a final break both are empty and no row is
    // added.
    if (!field.isEmpty() || !row.isEmpty()) {
        row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

CsvFile::CsvFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QFile::ReadOnly)) {
        fail(u"cannot read "_s + path);
    }
    m_rows = parseCsv(QString::fromUtf8(f.readAll()));
    if (m_rows.isEmpty()) {
        fail(u"empty CSV file "_s + path);
    }
    const auto header = m_rows.takeFirst();
    for (qsizetype i = 0; i < header.size(); ++i) {
        m_columns.insert(header[i], i);
    }
}

QString CsvFile::value(qsizetype row, const QString &column) const
{
    const auto it = m_columns.constFind(column);
    // fail() must not return here, as the iterator is dereferenced below.
    if (it == m_columns.constEnd()) {
        fail(u"no column "_s + column);
    }
    const auto &r = m_rows.at(row);
    return *it < r.size() ? r.at(*it) : QString();
}
