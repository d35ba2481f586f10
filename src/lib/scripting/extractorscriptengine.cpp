/*
 * Runs extractor scripts in one JavaScript engine and turns what they return into JSON results.
 * execute() brackets each run with beginRun() and endRun(), which keep a stack of runs, because a
 * script may extract an embedded document and so start another script before it has finished. The
 * innermost run owns the watchdog and the context date of the JsonLd object; when it ends, both go
 * back to the run below it. The script objects live as long as the JavaScript engine and are
 * shared by all runs.
 */
#include "scripting/extractorscriptengine.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractorengine.h"
#include "engine/logging.h"
#include "scripting/barcode.h"
#include "scripting/bytearray.h"
#include "scripting/extractorengine.h"
#include "scripting/jsonld.h"
#include "scripting/scriptextractor.h"
#include "scripting/scriptvalue_p.h"
#include "scripting/scriptwatchdog_p.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJSEngine>
#include <QJsonArray>

#include <algorithm>
#include <array>

using namespace Tavimo;

namespace {
constexpr int ScriptTimeLimit = 1000; // ms

// Stored on the topmost node of a tree, so that is what identifies whose script engine it is.
ExtractorDocumentNode topmostNode(ExtractorDocumentNode node)
{
    for (auto parent = node.parent(); !parent.isNull(); parent = node.parent()) {
        node = parent;
    }
    return node;
}

// One entry for each execute() in progress, the innermost last. The trees are the topmost nodes of
// the node and of its trigger node; they stay null when the script could not be loaded or its
// function is not found.
struct ScriptRun
{
    quint64 id = 0;
    qint64 budget = ScriptTimeLimit; // ms left, without the time spent in nested runs
    QElapsedTimer sinceResume;
    QDateTime contextDate;
    std::array<ExtractorDocumentNode, 2> trees;
};
} // namespace

namespace Tavimo {
class ExtractorScriptEnginePrivate
{
public:
    ExtractorScriptEnginePrivate();
    void installScriptObjects();
    bool loadScript(const QString &fileName);
    ExtractorResult run(
        const ScriptExtractor *extractor, const ExtractorDocumentNode &node, const ExtractorDocumentNode &triggerNode);
    void beginRun();
    void endRun();

    JsApi::JsonLd *jsonLd = nullptr;
    JsApi::Barcode *barcode = nullptr;
    JsApi::ExtractorEngine *extractorEngine = nullptr;
    const ExtractorEngine *engine = nullptr;
    QJSEngine jsEngine;
    // Destroyed before the JavaScript engine it interrupts.
    ScriptWatchdog watchdog;
    std::vector<ScriptRun> runs;
    // Counts up with each run, so that nested runs are armed in the watchdog under different ids.
    quint64 lastRunId = 0;
};
} // namespace Tavimo

ExtractorScriptEnginePrivate::ExtractorScriptEnginePrivate()
    : watchdog(&jsEngine)
{
    installScriptObjects();
}

// Every script object is made and published here; the JavaScript engine owns them.
void ExtractorScriptEnginePrivate::installScriptObjects()
{
    jsEngine.installExtensions(QJSEngine::ConsoleExtension);
    auto globals = jsEngine.globalObject();

    jsonLd = new JsApi::JsonLd(&jsEngine);
    globals.setProperty(QStringLiteral("JsonLd"), jsEngine.newQObject(jsonLd));

    barcode = new JsApi::Barcode(&jsEngine);
    globals.setProperty(QStringLiteral("Barcode"), jsEngine.newQObject(barcode));

    globals.setProperty(QStringLiteral("ByteArray"), jsEngine.newQObject(new JsApi::ByteArray(&jsEngine)));

    extractorEngine = new JsApi::ExtractorEngine(&jsEngine);
    globals.setProperty(QStringLiteral("ExtractorEngine"), jsEngine.newQObject(extractorEngine));
}

// The script is read and evaluated anew for each run. Evaluation makes its top-level functions
// properties of the global object, which is where run() looks for the entry point. It happens
// after beginRun(), so top-level code counts towards the time limit as well.
bool ExtractorScriptEnginePrivate::loadScript(const QString &fileName)
{
    if (fileName.isEmpty()) {
        return false;
    }
    QFile file(fileName);
    if (!file.open(QFile::ReadOnly)) {
        qCWarning(logCategory) << "Failed to open extractor script" << fileName << file.errorString();
        return false;
    }
    const auto result = jsEngine.evaluate(QString::fromUtf8(file.readAll()), fileName, 1);
    if (result.isError()) {
        ScriptValue::printError(result, fileName);
        return false;
    }
    return true;
}

void ExtractorScriptEnginePrivate::beginRun()
{
    // Stops the clock of the outer run. If that script has used 300 ms, its budget drops from 1000
    // to 700; the nested run gets a full 1000 ms, and endRun() arms the watchdog for the outer one
    // with the remaining 700.
    if (!runs.empty()) {
        auto &outer = runs.back();
        outer.budget -= outer.sinceResume.elapsed();
    }
    ScriptRun run;
    run.id = ++lastRunId;
    run.sinceResume.start();
    runs.push_back(std::move(run));
    watchdog.arm(runs.back().id, ScriptTimeLimit);
}

void ExtractorScriptEnginePrivate::endRun()
{
    auto finished = std::move(runs.back());
    runs.pop_back();

    // A nested run works on the outer run's tree (or a part of it): the outer
    // script must still see the content of its nodes.
    for (auto &tree : finished.trees) {
        if (tree.isNull()) {
            continue;
        }
        // The finished run is already off the stack, so this looks only at the runs that go on.
        // Taking the script engine from a tree that one of them uses would break its script.
        const bool inUse = std::any_of(runs.begin(), runs.end(), [&tree](const auto &run) {
            return std::find(run.trees.begin(), run.trees.end(), tree) != run.trees.end();
        });
        if (!inUse) {
            tree.setScriptEngine(nullptr);
        }
    }

    if (runs.empty()) {
        watchdog.disarm();
        return;
    }
    // The nested run has put its own date into the shared JsonLd object. The timer starts afresh
    // here, so the nested time is not charged to the outer run.
    auto &outer = runs.back();
    jsonLd->setContextDate(outer.contextDate);
    outer.sinceResume.restart();
    watchdog.arm(outer.id, int(outer.budget));
}

ExtractorResult ExtractorScriptEnginePrivate::run(
    const ScriptExtractor *extractor, const ExtractorDocumentNode &node, const ExtractorDocumentNode &triggerNode)
{
    if (!loadScript(extractor->scriptFileName())) {
        return {};
    }
    const auto function = extractor->scriptFunction();
    auto mainFunc = jsEngine.globalObject().property(function);
    if (!mainFunc.isCallable()) {
        qCWarning(logCategory) << "Script entry point not found!" << function;
        return {};
    }
    qCDebug(logCategory) << "Running script extractor" << extractor->scriptFileName() << function;

    // This reference is valid only until the script is called: a nested run pushes onto the same
    // vector, which may move its elements.
    auto &current = runs.back();
    current.trees = { topmostNode(node), topmostNode(triggerNode) };
    // Both trees need the script engine before the content property is read below, since node
    // content is turned into script values through it.
    node.setScriptEngine(&jsEngine);
    triggerNode.setScriptEngine(&jsEngine);
    current.contextDate = node.contextDateTime();
    jsonLd->setContextDate(current.contextDate);
    extractorEngine->setCurrentNode(node);

    const auto nodeArg = jsEngine.toScriptValue(node);
    const auto dataArg = nodeArg.property(QStringLiteral("content"));
    const auto triggerArg = jsEngine.toScriptValue(triggerNode);
    const auto result = mainFunc.call({ dataArg, nodeArg, triggerArg });
    extractorEngine->clearCurrentNode();

    QJsonArray out;
    // An error gives an empty result. An array adds each of its objects in order and drops other
    // elements, a single object adds itself, and other values such as undefined or a number only
    // cause the warning.
    if (result.isError()) {
        ScriptValue::printError(result, extractor->scriptFileName());
    } else if (result.isArray()) {
        const auto length = result.property(QStringLiteral("length")).toUInt();
        for (quint32 i = 0; i < length; ++i) {
            const auto element = result.property(i);
            if (element.isObject()) {
                out.push_back(ScriptValue::toJson(element));
            }
        }
    } else if (result.isObject()) {
        out.push_back(ScriptValue::toJson(result));
    } else {
        qCWarning(logCategory) << "Invalid result type from script";
    }
    return ExtractorResult(out);
}

ExtractorScriptEngine::ExtractorScriptEngine()
    : d(std::make_unique<ExtractorScriptEnginePrivate>())
{ }

ExtractorScriptEngine::~ExtractorScriptEngine() = default;

void ExtractorScriptEngine::setEngine(const ExtractorEngine *engine)
{
    d->engine = engine;
    d->extractorEngine->setEngine(engine);
    d->barcode->setDecoder(engine ? engine->barcodeDecoder() : nullptr);
}

ExtractorResult ExtractorScriptEngine::execute(
    const ScriptExtractor *extractor, const ExtractorDocumentNode &node, const ExtractorDocumentNode &triggerNode)
{
    // run() returns early when a script cannot be loaded or has no entry point. Keeping the
    // bracket here makes endRun() follow in those cases too, so the stack and the watchdog stay in
    // step.
    d->beginRun();
    auto result = d->run(extractor, node, triggerNode);
    d->endRun();
    return result;
}

QJSEngine *ExtractorScriptEngine::jsEngine() const
{
    return &d->jsEngine;
}
