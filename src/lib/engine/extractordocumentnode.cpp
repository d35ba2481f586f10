/*
 * Keeps a node's data in a reference-counted private part, so a change made through one handle
 * shows in its copies. Children are held by strong handles and parents by weak links, which avoids
 * ownership cycles between the two. Destruction and assignment pass the old private part through
 * one helper, which lets the processor release the node with its last handle. Context dates,
 * locations and the script engine are looked up from a node towards the root.
 */
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentnode_p.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/extractorfilter.h"

#include <QJSEngine>

using namespace Tavimo;

namespace {
// Runs the processor's release when @p d is the last handle of its node, then
// drops it. Every place that lets go of a private part goes through here, so
// self-assignment and moved-from handles cannot release twice.
void dropPrivate(std::shared_ptr<ExtractorDocumentNodePrivate> &d)
{
    // The flag is set before releaseNode() runs. The temporary handle raises the count to 2, so
    // its own destructor comes back here, finds another owner and only drops its reference. A node
    // without a processor goes without a release.
    if (d && d.use_count() == 1 && d->processor && !d->released) {
        d->released = true;
        ExtractorDocumentNode self(d);
        d->processor->releaseNode(self);
    }
    d.reset();
}
} // namespace

ExtractorDocumentNode::ExtractorDocumentNode()
    : d(std::make_shared<ExtractorDocumentNodePrivate>())
{ }

// A null pointer, such as an expired parent link gives, becomes an empty private part, so the
// methods can use d without testing it.
ExtractorDocumentNode::ExtractorDocumentNode(const std::shared_ptr<ExtractorDocumentNodePrivate> &dd)
    : d(dd ? dd : std::make_shared<ExtractorDocumentNodePrivate>())
{ }

ExtractorDocumentNode::ExtractorDocumentNode(const ExtractorDocumentNode &other) = default;

// A moved-from handle gets a fresh private part of its own, so that every
// handle has one and stays usable.
ExtractorDocumentNode::ExtractorDocumentNode(ExtractorDocumentNode &&other) noexcept
    : d(std::exchange(other.d, std::make_shared<ExtractorDocumentNodePrivate>()))
{ }

ExtractorDocumentNode::~ExtractorDocumentNode()
{
    dropPrivate(d);
}

ExtractorDocumentNode &ExtractorDocumentNode::operator=(const ExtractorDocumentNode &other)
{
    // Taken before anything is dropped, so that assigning a handle to itself keeps its node.
    auto incoming = other.d;
    // On self-assignment d and previous share one private part, so the count is 2 and
    // dropPrivate() releases nothing.
    auto previous = std::exchange(d, std::move(incoming));
    dropPrivate(previous);
    return *this;
}

ExtractorDocumentNode &ExtractorDocumentNode::operator=(ExtractorDocumentNode &&other) noexcept
{
    if (this != &other) {
        // The inner exchange takes the other handle's node and leaves it an empty one; the outer
        // puts that node here and hands back the old one to be dropped.
        auto previous = std::exchange(d, std::exchange(other.d, std::make_shared<ExtractorDocumentNodePrivate>()));
        dropPrivate(previous);
    }
    return *this;
}

bool ExtractorDocumentNode::operator==(const ExtractorDocumentNode &other) const
{
    return d == other.d;
}

bool ExtractorDocumentNode::isNull() const
{
    return d->content.isNull() || !d->processor || d->mimeType.isEmpty();
}

ExtractorDocumentNode ExtractorDocumentNode::parent() const
{
    return ExtractorDocumentNode(d->parent.lock());
}

// Sets the upward link only; the parent's child list changes through appendChild(). The link is
// weak and does not keep the parent alive.
void ExtractorDocumentNode::setParent(const ExtractorDocumentNode &parent)
{
    d->parent = parent.d;
}

QString ExtractorDocumentNode::mimeType() const
{
    return d->mimeType;
}

void ExtractorDocumentNode::setMimeType(const QString &mimeType)
{
    d->mimeType = mimeType;
}

QVariant ExtractorDocumentNode::content() const
{
    return d->content;
}

void ExtractorDocumentNode::setContent(const QVariant &content)
{
    d->content = content;
}

const ExtractorDocumentProcessor *ExtractorDocumentNode::processor() const
{
    return d->processor;
}

// The pointer is kept as given and used again when the last handle goes, so the processor has to
// outlive the node.
void ExtractorDocumentNode::setProcessor(const ExtractorDocumentProcessor *processor)
{
    d->processor = processor;
}

const std::vector<ExtractorDocumentNode> &ExtractorDocumentNode::childNodes() const
{
    return d->childNodes;
}

void ExtractorDocumentNode::appendChild(const ExtractorDocumentNode &child)
{
    // A script's top-level code extracts before its run has a current node.
    if (child.isNull() || isNull()) {
        return;
    }
    // The link goes into the child's shared private part, so handles taken earlier see the new
    // parent too. Content, processor and MIME type must be set before this call, or the null test
    // above leaves the child out.
    child.d->parent = d;
    d->childNodes.push_back(child);
}

ExtractorResult ExtractorDocumentNode::result() const
{
    return d->result;
}

void ExtractorDocumentNode::addResult(ExtractorResult &&result)
{
    d->result.append(std::move(result));
}

void ExtractorDocumentNode::setResult(ExtractorResult &&result)
{
    d->result = std::move(result);
}

namespace {
// Walks up the weak parent links, holding each parent only for its step.
template<typename Get, typename IsSet>
auto lookUpChain(const std::shared_ptr<ExtractorDocumentNodePrivate> &start, Get get, IsSet isSet)
{
    // The start node's own value wins. With an invalid date on a page and a valid one on its
    // document, the document's is returned; if no node has one, the result is the topmost node's
    // unset value.
    auto value = get(*start);
    auto node = start->parent.lock();
    while (!isSet(value) && node) {
        value = get(*node);
        node = node->parent.lock();
    }
    return value;
}
} // namespace

QDateTime ExtractorDocumentNode::contextDateTime() const
{
    return lookUpChain(
        d, [](const ExtractorDocumentNodePrivate &p) { return p.contextDateTime; },
        [](const QDateTime &dt) { return dt.isValid(); });
}

void ExtractorDocumentNode::setContextDateTime(const QDateTime &contextDateTime)
{
    d->contextDateTime = contextDateTime;
}

QVariant ExtractorDocumentNode::location() const
{
    return lookUpChain(
        d, [](const ExtractorDocumentNodePrivate &p) { return p.location; },
        [](const QVariant &v) { return !v.isNull(); });
}

void ExtractorDocumentNode::setLocation(const QVariant &location)
{
    d->location = location;
}

QJsonArray ExtractorDocumentNode::jsonLdResult() const
{
    return d->result.jsonLdResult();
}

// The variants wrap handles, not deep copies: they share the nodes and put off their release while
// they live.
QVariantList ExtractorDocumentNode::childNodesVariant() const
{
    QVariantList l;
    l.reserve(qsizetype(d->childNodes.size()));
    for (const auto &child : d->childNodes) {
        l.push_back(QVariant::fromValue(child));
    }
    return l;
}

QJSValue ExtractorDocumentNode::contentJsValue() const
{
    if (!d->processor) {
        return {};
    }
    auto *jsEngine = lookUpChain(
        d, [](const ExtractorDocumentNodePrivate &p) { return p.scriptEngine; },
        [](QJSEngine *e) { return e != nullptr; });
    if (!jsEngine) {
        return {};
    }
    return d->processor->contentAsScriptValue(*this, jsEngine);
}

void ExtractorDocumentNode::setScriptEngine(QJSEngine *jsEngine) const
{
    // Climbs to the node without a living parent. If that node is hung under another parent later,
    // it keeps this engine, and lookups from below find it before one set higher up.
    auto node = d;
    while (auto parent = node->parent.lock()) {
        node = std::move(parent);
    }
    node->scriptEngine = jsEngine;
}

QVariantList ExtractorDocumentNode::findChildNodes(const QJSValue &jsFilter) const
{
    const auto filter = ExtractorFilter::fromJSValue(jsFilter);
    std::vector<ExtractorDocumentNode> matches;
    filter.allMatches(*this, matches);

    QVariantList l;
    l.reserve(qsizetype(matches.size()));
    for (const auto &node : matches) {
        l.push_back(QVariant::fromValue(node));
    }
    return l;
}

QString ExtractorDocumentNode::usedExtractor() const
{
    return d->usedExtractor;
}

void ExtractorDocumentNode::setUsedExtractor(const QString &extractorName)
{
    d->usedExtractor = extractorName;
}

#include "moc_extractordocumentnode.cpp"
