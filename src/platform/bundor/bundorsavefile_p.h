#pragma once

#include <QByteArray>
#include <QString>

/** Replaces a file as a whole: the bytes go to a temporary file in the same folder,
 *  which takes the file's name by one rename once it is complete on disk, so the file
 *  is either the old one or the new one. Where the system allows it the temporary file
 *  has no name until then. A writer killed between naming it and the rename leaves it
 *  behind as "." + file name + ".tmp-" + six letters or digits; removeStale() clears
 *  those of one file. */
class BundorSaveFile
{
public:
    explicit BundorSaveFile(const QString &fileName);
    /** Drops the temporary file unless commit() put it in place. */
    ~BundorSaveFile();
    BundorSaveFile(const BundorSaveFile &) = delete;
    BundorSaveFile &operator=(const BundorSaveFile &) = delete;

    /** Creates the temporary file; false when the folder takes none. */
    bool open();
    /** Writes @p data and puts it in place of the file; when this fails the file is as before. */
    bool commit(const QByteArray &data);
    QString errorString() const;

    /** Removes the temporary files that interrupted writes of @p fileName left behind. */
    static void removeStale(const QString &fileName);

private:
    bool fail(const char *what);
    bool nameTemporary();

    QString m_target; // the file replaced, symbolic links followed
    QString m_temporary; // empty while the temporary file has no name
    int m_fd = -1;
    QString m_error;
};
