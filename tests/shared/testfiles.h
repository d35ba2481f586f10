#pragma once

// Files that tests write for the code under test to find: extractor
// descriptions, scripts, stand-in programs.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace TestSupport {

/** Writes @p content to @p path, making its folder; a fixture that cannot be written stops the test. */
inline void writeFile(const QString &path, const QByteArray &content, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QFile::WriteOnly | QFile::Truncate) || f.write(content) != content.size()) {
        qFatal("cannot write test file %s", qPrintable(path));
    }
    f.close();
    if (executable) {
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
}

} // namespace TestSupport
