/*
 * Tries the two override folders in order and otherwise returns the resource path without testing
 * that it exists.
 */
#include "tickets/keyfolders_p.h"

#include <QFile>

QString Tavimo::Internal::keyFilePath(
    const QString &apiFolder, const char *environmentVariable, const QString &resourceFolder, const QString &name)
{
    for (const auto &folder : { apiFolder, qEnvironmentVariable(environmentVariable) }) {
        if (!folder.isEmpty() && QFile::exists(folder + QLatin1Char('/') + name)) {
            return folder + QLatin1Char('/') + name;
        }
    }
    // No separator is inserted, so resourceFolder must end with its own slash.
    return resourceFolder + name;
}
