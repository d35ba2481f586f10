#pragma once

#include <QJsonValue>

class QJSValue;
class QString;

namespace Tavimo {

/** Conversions and messages shared by the script runtime and the script objects. */
namespace ScriptValue {

/** The JSON form of a script value, by way of its variant form. */
QJsonValue toJson(const QJSValue &value);

/** Logs a script error of the script file @p scriptFileName with its location and line. */
void printError(const QJSValue &error, const QString &scriptFileName);
} // namespace ScriptValue
} // namespace Tavimo
