#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

/** Ends the generator with a message: broken input or a violated table invariant. */
[[noreturn]] void fail(const QString &message);
/** Fails unless @p condition holds. */
void check(bool condition, const QString &message);

/** A float as a C++ literal that reads back as the same float. */
QString floatLiteral(float value);

/** Builds one generated C++ source file. */
class SourceWriter
{
public:
    /** @p include the header declaring the tables, @p ns their namespace. */
    SourceWriter(const QString &include, const QString &ns);

    /** A byte pool as `const char name[]` and its size (the NUL the literal adds not counted). */
    void pool(const QString &name, const QByteArray &bytes);
    /** An array of aggregates (each item the text of one initialiser) and its size. */
    void array(const QString &type, const QString &name, const QStringList &items);

    /** Writes the file when its content changed. */
    void write(const QString &path) const;

private:
    QByteArray m_text;
};
