#pragma once

#include "engine/extractorresult.h"
#include "tavimo_export.h"

#include <memory>

class QJSEngine;

namespace Tavimo {
class ExtractorDocumentNode;
class ExtractorEngine;
class ExtractorScriptEnginePrivate;
class ScriptExtractor;

/** The script runtime of one ExtractorEngine: a JavaScript engine with the
 *  script objects and a watchdog that interrupts a script after 1000 ms.
 *  Scripts run on the caller's thread; a QCoreApplication must exist. */
class TAVIMO_EXPORT ExtractorScriptEngine
{
public:
    ExtractorScriptEngine();
    ~ExtractorScriptEngine();
    ExtractorScriptEngine(const ExtractorScriptEngine &) = delete;
    ExtractorScriptEngine &operator=(const ExtractorScriptEngine &) = delete;

    /** Hands the script objects the engine they serve. */
    void setEngine(const ExtractorEngine *engine);

    /** Runs @p extractor's script function on @p node for @p triggerNode.
     *  Runs may nest (a script extracting an embedded document); each is guarded
     *  by its own time limit, that of an outer run not counting the nested ones. */
    ExtractorResult execute(
        const ScriptExtractor *extractor, const ExtractorDocumentNode &node, const ExtractorDocumentNode &triggerNode);

    /** The JavaScript engine the scripts run in. */
    QJSEngine *jsEngine() const;

private:
    std::unique_ptr<ExtractorScriptEnginePrivate> d;
};
} // namespace Tavimo
