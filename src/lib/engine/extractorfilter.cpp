/*
 * Tests document nodes against a MIME type, a field and a regular expression, at the place in the
 * tree that the scope names. walkScope() picks the nodes to start from, Walk::step() tests them
 * and moves up or down, and the node's processor reads the field from its content. Filters for
 * application/ld+json also look into the results a node already holds. matches() stops at the
 * first hit, while allMatches() collects the hits. Copies of a filter share their data until a
 * setter detaches it.
 */
#include "engine/extractorfilter.h"
#include "engine/extractordocumentnode.h"
#include "engine/extractordocumentprocessor.h"
#include "engine/logging.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>
#include <QRegularExpression>

using namespace Tavimo;

namespace Tavimo {
class ExtractorFilterPrivate : public QSharedData
{
public:
    QString mimeType;
    QString fieldName;
    // The default pattern is empty, which is valid and matches any text.
    QRegularExpression exp;
    ExtractorFilter::Scope scope = ExtractorFilter::Current;
};
} // namespace Tavimo

ExtractorFilter::ExtractorFilter()
    : d(new ExtractorFilterPrivate)
{ }

ExtractorFilter::ExtractorFilter(const ExtractorFilter &) = default;
ExtractorFilter::ExtractorFilter(ExtractorFilter &&) noexcept = default;
ExtractorFilter::~ExtractorFilter() = default;
ExtractorFilter &ExtractorFilter::operator=(const ExtractorFilter &) = default;
ExtractorFilter &ExtractorFilter::operator=(ExtractorFilter &&) noexcept = default;

QString ExtractorFilter::mimeType() const
{
    return d->mimeType;
}

void ExtractorFilter::setMimeType(const QString &mimeType)
{
    // Without the detach, the change would also show in the copies that share this data.
    d.detach();
    d->mimeType = mimeType;
}

QString ExtractorFilter::fieldName() const
{
    return d->fieldName;
}

void ExtractorFilter::setFieldName(const QString &fieldName)
{
    d.detach();
    d->fieldName = fieldName;
}

QString ExtractorFilter::pattern() const
{
    return d->exp.pattern();
}

void ExtractorFilter::setPattern(const QString &pattern)
{
    d.detach();
    d->exp.setPattern(pattern);
}

ExtractorFilter::Scope ExtractorFilter::scope() const
{
    return d->scope;
}

void ExtractorFilter::setScope(Scope scope)
{
    d.detach();
    d->scope = scope;
}

bool ExtractorFilter::matches(const QString &data) const
{
    if (!d->exp.isValid()) {
        qCDebug(Tavimo::logCategory) << d->exp.errorString() << d->exp.pattern();
        return false;
    }
    // The search is unanchored: the pattern AB matches "xABy", while ^AB$ does not. An empty
    // pattern also matches the empty text that a missing object property gives.
    return d->exp.match(data).hasMatch();
}

namespace {
// Tells where a step goes on after the node itself has missed: nowhere, to its parent or to its
// children.
enum class StepKind
{
    Self,
    Ancestors,
    Descendants
};

// The text a dot-separated field path reaches inside one JSON-LD object;
// empty when the path leaves the objects or ends at anything but a string.
QString jsonFieldText(const QJsonValue &element, const QString &fieldName)
{
    QJsonValue v = element;
    // For "price.value", {"price": {"value": "5"}} gives "5". With the number 5 in its place the
    // result is empty, because toString() does not convert numbers.
    for (const auto part : QStringView(fieldName).split(QLatin1Char('.'))) {
        if (!v.isObject()) {
            return {};
        }
        v = v.toObject().value(part);
    }
    return v.toString();
}

// One search over the tree. Without an output vector it stops at the first
// hit; with one it collects, and then a step reports whether anything has
// been collected so far.
class Walk
{
public:
    Walk(const ExtractorFilter &filter, std::vector<ExtractorDocumentNode> *out)
        : m_filter(filter)
        , m_out(out)
    { }

    bool step(const ExtractorDocumentNode &node, StepKind kind) const;

private:
    bool directMatch(const ExtractorDocumentNode &node) const;
    // Without an output vector this is false, so a yes-or-no search reads it as a miss.
    bool collected() const { return m_out && !m_out->empty(); }

    const ExtractorFilter &m_filter;
    std::vector<ExtractorDocumentNode> *m_out;
};

bool Walk::directMatch(const ExtractorDocumentNode &node) const
{
    if (m_filter.mimeType() != node.mimeType()) {
        return false;
    }
    // With neither field nor pattern, the filter asks for the type alone and the content is not
    // read.
    if (m_filter.fieldName().isEmpty() && m_filter.pattern().isEmpty()) {
        return true;
    }
    return node.processor()->matchesFilter(m_filter, node);
}

bool Walk::step(const ExtractorDocumentNode &node, StepKind kind) const
{
    // Ends the climb when there is no parent left, and protects directMatch(), which uses the
    // processor unchecked.
    if (node.isNull()) {
        return false;
    }
    // A direct hit ends this branch: a walk down does not look below it, and a walk up stops at
    // the nearest match.
    if (directMatch(node)) {
        if (m_out) {
            m_out->push_back(node);
        }
        return true;
    }

    // Here the node may be of another type, since its extracted results are what is searched.
    // Ancestors are left out; the engine merges results into a parent after its children have been
    // processed.
    if (kind != StepKind::Ancestors && m_filter.mimeType() == QLatin1String("application/ld+json")
        && !node.result().isEmpty()) {
        // When collecting below, the deepest matching nodes win over this one.
        if (m_out && kind == StepKind::Descendants) {
            bool childHit = false;
            for (const auto &child : node.childNodes()) {
                childHit |= step(child, StepKind::Descendants);
            }
            if (childHit) {
                return true;
            }
        }
        const auto elements = node.jsonLdResult();
        for (const auto &element : elements) {
            if (m_filter.matches(jsonFieldText(element, m_filter.fieldName()))) {
                if (!m_out) {
                    return true;
                }
                m_out->push_back(node);
            }
        }
        if (m_out && kind == StepKind::Descendants) {
            // The children were walked above and found nothing.
            return collected();
        }
    }

    switch (kind) {
    case StepKind::Descendants:
        for (const auto &child : node.childNodes()) {
            // When collecting, the loop goes on to the siblings after a hit.
            if (step(child, StepKind::Descendants) && !m_out) {
                return true;
            }
        }
        return collected();
    case StepKind::Ancestors:
        return step(node.parent(), StepKind::Ancestors);
    case StepKind::Self:
        break;
    }
    return collected();
}

bool walkScope(
    const ExtractorFilter &filter, const ExtractorDocumentNode &node, std::vector<ExtractorDocumentNode> *out)
{
    const Walk walk(filter, out);
    // The given node itself is tested for Current alone; the other scopes begin at its parent or
    // its children.
    switch (filter.scope()) {
    case ExtractorFilter::Current:
        return walk.step(node, StepKind::Self);
    case ExtractorFilter::Parent:
        return walk.step(node.parent(), StepKind::Self);
    case ExtractorFilter::Ancestors:
        return walk.step(node.parent(), StepKind::Ancestors);
    case ExtractorFilter::Children:
    case ExtractorFilter::Descendants: {
        const auto kind = filter.scope() == ExtractorFilter::Children ? StepKind::Self : StepKind::Descendants;
        bool hit = false;
        for (const auto &child : node.childNodes()) {
            // Unlike ||, the |= still calls step() after a hit, so that collecting reaches each
            // child.
            hit |= walk.step(child, kind);
            if (hit && !out) {
                return true;
            }
        }
        return hit;
    }
    }
    return false;
}

// Plain key names only: QMetaEnum::keyToValue() would also take "Tavimo::ExtractorFilter::Parent".
ExtractorFilter::Scope scopeFromName(const QString &name)
{
    const auto me = QMetaEnum::fromType<ExtractorFilter::Scope>();
    for (int i = 0; i < me.keyCount(); ++i) {
        if (name == QLatin1String(me.key(i))) {
            return static_cast<ExtractorFilter::Scope>(me.value(i));
        }
    }
    return ExtractorFilter::Current;
}

// Text and binary content is matched as a whole, so those filters need no field.
bool isWholeContentType(const QString &mimeType)
{
    return mimeType == QLatin1String("text/plain") || mimeType == QLatin1String("application/octet-stream");
}
} // namespace

bool ExtractorFilter::matches(const ExtractorDocumentNode &node) const
{
    return walkScope(*this, node, nullptr);
}

// Hits are appended; what the vector already holds stays in it.
void ExtractorFilter::allMatches(const ExtractorDocumentNode &node, std::vector<ExtractorDocumentNode> &matches) const
{
    walkScope(*this, node, &matches);
}

// Overwrites all parts of the filter even when it returns false, so the former values are lost.
// Absent keys become empty text, or Current for the scope.
bool ExtractorFilter::load(const QJsonObject &obj)
{
    d.detach();
    d->mimeType = obj.value(QLatin1String("mimeType")).toString();
    if (d->mimeType.isEmpty()) {
        qCDebug(Tavimo::logCategory) << "unspecified filter MIME type";
    }
    d->fieldName = obj.value(QLatin1String("field")).toString();
    d->exp.setPattern(obj.value(QLatin1String("match")).toString());
    const auto scope = obj.value(QLatin1String("scope"));
    d->scope = scope.isString() ? scopeFromName(scope.toString()) : Current;

    // {"mimeType": "text/plain", "match": "x"} passes without a field, but with "application/pdf"
    // as the type it is refused.
    if (d->mimeType.isEmpty() || (d->fieldName.isEmpty() && !isWholeContentType(d->mimeType))) {
        return false;
    }
    return d->exp.isValid();
}

QJsonObject ExtractorFilter::toJson() const
{
    QJsonObject obj;
    obj.insert(QLatin1String("mimeType"), d->mimeType);
    // Follows the rule in load(), which does not require a field for these types.
    if (!isWholeContentType(d->mimeType)) {
        obj.insert(QLatin1String("field"), d->fieldName);
    }
    obj.insert(QLatin1String("match"), pattern());
    // Written as the key name, which scopeFromName() reads back.
    obj.insert(QLatin1String("scope"), QLatin1String(QMetaEnum::fromType<Scope>().valueToKey(d->scope)));
    return obj;
}

ExtractorFilter ExtractorFilter::fromJSValue(const QJSValue &js)
{
    // The new filter shares its data with no copy yet, so it is filled without a detach.
    ExtractorFilter f;
    f.d->mimeType = js.property(QStringLiteral("mimeType")).toString();
    const auto field = js.property(QStringLiteral("field"));
    // For an absent property toString() would give the text "undefined", which must not become the
    // field name.
    if (field.isString()) {
        f.d->fieldName = field.toString();
    }
    const auto match = js.property(QStringLiteral("match"));
    if (match.isString()) {
        f.d->exp.setPattern(match.toString());
    }
    // An absent scope reads as "undefined", which is no key name, and so becomes Current.
    f.d->scope = scopeFromName(js.property(QStringLiteral("scope")).toString());
    return f;
}

#include "moc_extractorfilter.cpp"
