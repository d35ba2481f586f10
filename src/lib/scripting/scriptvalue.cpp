/*
 * Converts script values to JSON and writes script errors to the log, preferring the location that
 * the error itself carries over the script file name given by the caller.
 */
#include "engine/logging.h"
#include "scripting/scriptvalue_p.h"

#include <QJSValue>
#include <QUrl>

using namespace Tavimo;

QJsonValue ScriptValue::toJson(const QJSValue &value)
{
    return QJsonValue::fromVariant(value.toVariant());
}

void ScriptValue::printError(const QJSValue &error, const QString &scriptFileName)
{
    const auto fileName = error.property(QStringLiteral("fileName"));
    QString location;
    // A script can throw any value, not just an Error object; a thrown string has no "fileName",
    // so the caller's name is used and the line number is printed as 0.
    if (fileName.isString()) {
        location = fileName.toString();
    } else if (scriptFileName.startsWith(u':')) {
        location = QLatin1String("qrc:/") + QStringView(scriptFileName).mid(1);
    } else {
        location = QUrl::fromLocalFile(scriptFileName).toString();
    }
    qCWarning(logCategory).noquote().nospace()
        << "JS ERROR: [" << location << "]:" << error.property(QStringLiteral("lineNumber")).toInt() << ": "
        << error.toString();
}
