/*
 * Generates the members of CreativeWork, whose fields live in a separate header so that subclasses
 * can build on them.
 */
#include "model/creativework.h"
#include "model/creativework_p.h"

namespace Tavimo {
TAVIMO_MAKE_VALUE(CreativeWork)
TAVIMO_MAKE_PROPERTY(CreativeWork, QString, name, setName)
TAVIMO_MAKE_PROPERTY(CreativeWork, QString, description, setDescription)
TAVIMO_MAKE_PROPERTY(CreativeWork, QString, encodingFormat, setEncodingFormat)
} // namespace Tavimo
