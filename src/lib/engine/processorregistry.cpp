/*
 * Builds the process-wide tables that lead from a MIME type to the document processor for it.
 * Creators are first collected through provideBuiltIn(); the registry's constructor then walks the
 * built-in table and hands each processor it can create to registerProcessor(), which files it by
 * type and aliases. A creator provided after the first instance() call therefore no longer reaches
 * that registry. To look up a type that may be an alias, call resolveAlias() first and pass its
 * result to find().
 */
#include "engine/extractordocumentprocessor.h"
#include "engine/logging.h"
#include "engine/processorregistry_p.h"

#include <algorithm>

using namespace Tavimo;
using namespace Tavimo::Internal;

namespace {
enum class ListKind
{
    Canonical,
    Fallback
};

struct BuiltInProcessor
{
    const char16_t *mimeType;
    // Unused slots are null and are skipped when the table is read.
    const char16_t *aliases[3];
    ListKind list;
};

// The document kinds of the library in registration order. The canonical ones
// are probed sorted by MIME type, the fallback ones in this order, so the most
// general kinds come last.
constexpr BuiltInProcessor builtInProcessors[] = {
    { u"application/pdf", {}, ListKind::Canonical },
    { u"application/vnd.apple.pkpass", {}, ListKind::Canonical },
    { u"application/vnd.apple.pkpasses", {}, ListKind::Canonical },
    { u"internal/event", {}, ListKind::Canonical },
    { u"internal/qimage", { u"image/png", u"image/jpeg", u"image/gif" }, ListKind::Canonical },
    { u"internal/era-elb", {}, ListKind::Canonical },
    { u"internal/era-ssb", {}, ListKind::Canonical },
    { u"internal/iata-bcbp", {}, ListKind::Canonical },
    { u"internal/uic9183", {}, ListKind::Canonical },
    { u"internal/uic-dosipas", {}, ListKind::Canonical },
    { u"internal/vdv", {}, ListKind::Canonical },
    { u"text/calendar", {}, ListKind::Canonical },
    { u"application/x-plist", {}, ListKind::Canonical },
    { u"internal/http-response", {}, ListKind::Canonical },
    { u"internal/har-archive", {}, ListKind::Canonical },
    { u"application/ld+json", { u"application/json" }, ListKind::Fallback },
    { u"message/rfc822", { u"application/mbox" }, ListKind::Fallback },
    { u"text/html", { u"application/xhtml+xml" }, ListKind::Fallback },
    { u"text/plain", {}, ListKind::Fallback },
    { u"application/octet-stream", {}, ListKind::Fallback },
};

struct Provided
{
    QString mimeType;
    ProcessorRegistry::Creator creator;
};

// Filled during library load, before any registry exists, and only read afterwards.
std::vector<Provided> &providedProcessors()
{
    // A function-local static is constructed on first call, so static initialisers in other files
    // can append here whatever order they run in.
    static std::vector<Provided> s_provided;
    return s_provided;
}

ProcessorRegistry::Creator creatorFor(QStringView mimeType)
{
    const auto &provided = providedProcessors();
    // With two creators for one type, the first provided is used.
    const auto it
        = std::find_if(provided.begin(), provided.end(), [mimeType](const auto &p) { return p.mimeType == mimeType; });
    return it == provided.end() ? nullptr : it->creator;
}

// Code-unit order, case-sensitive.
bool entryLess(const ProcessorRegistry::Entry &lhs, QStringView rhs)
{
    return QStringView(lhs.mimeType).compare(rhs, Qt::CaseSensitive) < 0;
}

// False when the type is already there; the first registration stays in force.
bool insertSorted(
    std::vector<ProcessorRegistry::Entry> &list, QStringView mimeType, const ExtractorDocumentProcessor *processor)
{
    // Needs a list already sorted by entryLess. Adding "internal/event" to "application/pdf",
    // "text/plain" stops at "text/plain", and inserting before it keeps the order that later
    // binary searches rely on.
    const auto it = std::lower_bound(list.begin(), list.end(), mimeType, entryLess);
    if (it != list.end() && it->mimeType == mimeType) {
        return false;
    }
    list.insert(it, { mimeType.toString(), processor });
    return true;
}

void warnDuplicate(QStringView mimeType)
{
    qCWarning(Tavimo::logCategory) << "Document processor already registered for mimetype:" << mimeType;
}
} // namespace

ProcessorRegistry::ProcessorRegistry()
{
    for (const auto &builtIn : builtInProcessors) {
        const auto creator = creatorFor(builtIn.mimeType);
        // A table row without a creator is left out, aliases included.
        if (!creator) {
            continue;
        }
        const QStringView mimeType(builtIn.mimeType);
        std::vector<QStringView> aliases;
        for (const auto *alias : builtIn.aliases) {
            if (alias) {
                aliases.emplace_back(alias);
            }
        }
        const bool canonical = builtIn.list == ListKind::Canonical;
        // Exactly one of the two type arguments is non-empty: "text/html" goes in as fallback with
        // an empty canonical type, "application/pdf" the other way round.
        registerProcessor(
            creator(), canonical ? mimeType : QStringView(), aliases, canonical ? QStringView() : mimeType);
    }
}

// Defined here because destroying the owned processors needs their complete type, which the header
// only forward-declares.
ProcessorRegistry::~ProcessorRegistry() = default;

ProcessorRegistry *ProcessorRegistry::instance()
{
    // Created once, safely against concurrent first use; destroyed at exit.
    static ProcessorRegistry s_registry;
    return &s_registry;
}

// The constant result lets the initialiser of a static variable make the call.
bool ProcessorRegistry::provideBuiltIn(QStringView mimeType, Creator creator)
{
    providedProcessors().push_back({ mimeType.toString(), creator });
    return true;
}

const ExtractorDocumentProcessor *ProcessorRegistry::separateProcessProcessor()
{
    // A null result is kept as well, so a creator provided after the first call has no effect.
    static const std::unique_ptr<ExtractorDocumentProcessor> s_processor = [] {
        const auto creator = creatorFor(u"internal/external-process");
        return creator ? creator() : nullptr;
    }();
    return s_processor.get();
}

void ProcessorRegistry::registerProcessor(std::unique_ptr<ExtractorDocumentProcessor> &&processor,
    QStringView canonicalMimeType, const std::vector<QStringView> &aliases, QStringView fallbackMimeType)
{
    if (!processor) {
        return;
    }
    if (!canonicalMimeType.isEmpty()) {
        // Both insertions run before either result is checked, so a type known to one list still
        // enters the other.
        const bool inCanonical = insertSorted(m_canonical, canonicalMimeType, processor.get());
        const bool inLookup = insertSorted(m_lookup, canonicalMimeType, processor.get());
        if (!inCanonical || !inLookup) {
            warnDuplicate(canonicalMimeType);
        }
    }
    const auto target = canonicalMimeType.isEmpty() ? fallbackMimeType : canonicalMimeType;
    for (const auto alias : aliases) {
        // Unlike the sorted lists, a repeated alias takes the latest target.
        m_aliases.insert(alias.toString(), target.toString());
    }
    if (!fallbackMimeType.isEmpty()) {
        // Probing order keeps duplicates here, while the lookup list stays with the first.
        m_fallback.push_back({ fallbackMimeType.toString(), processor.get() });
        if (!insertSorted(m_lookup, fallbackMimeType, processor.get())) {
            warnDuplicate(fallbackMimeType);
        }
    }
    // The entries hold plain pointers; moving the owner leaves the object's address unchanged, and
    // it lives as long as the registry.
    m_processors.push_back(std::move(processor));
}

// Resolves one step: "image/png" gives "internal/qimage", and an unknown type comes back
// unchanged.
QString ProcessorRegistry::resolveAlias(QStringView mimeType) const
{
    const auto it = m_aliases.constFind(mimeType.toString());
    return it == m_aliases.constEnd() ? mimeType.toString() : it.value();
}

// The returned pointer refers into m_lookup, so a later registerProcessor() can invalidate it.
const ProcessorRegistry::Entry *ProcessorRegistry::find(QStringView mimeType) const
{
    const auto it = std::lower_bound(m_lookup.begin(), m_lookup.end(), mimeType, entryLess);
    return (it != m_lookup.end() && it->mimeType == mimeType) ? &*it : nullptr;
}
