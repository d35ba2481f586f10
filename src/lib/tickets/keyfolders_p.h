#pragma once

#include <QString>

namespace Tavimo::Internal {

/** The path of the key or certificate file @p name: in the folder set through the
 *  API, else in the one named by the environment variable @p environmentVariable,
 *  else in the library's resource folder @p resourceFolder. A deployment's own
 *  files thus override the built-in ones. */
QString keyFilePath(
    const QString &apiFolder, const char *environmentVariable, const QString &resourceFolder, const QString &name);

} // namespace Tavimo::Internal
