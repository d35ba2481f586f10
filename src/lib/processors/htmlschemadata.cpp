#include "engine/logging.h"
#include "formats/htmlelement.h"
#include "jsonld/jsonldutil.h"
#include "processors/htmlelementwalk_p.h"
#include "processors/htmlschemadata_p.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <map>
#include <utility>
#include <vector>

using namespace Tavimo;

namespace {
// Items nested deeper than this are dropped: the resulting JSON would be
// walked recursively further on, and real pages stay far below it.
constexpr std::size_t MaximumItemDepth = 64;

bool isJsonLdBlock(const HtmlElement &element)
{
    return element.name() == QLatin1String("script")
        && element.attribute(QStringLiteral("type")) == QLatin1String("application/ld+json");
}

QString typeFromItemType(const QString &itemType)
{
    return QUrl(itemType).fileName(QUrl::FullyDecoded);
}

bool isWhiteSpace(char c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

QByteArray repairJsonLd(QByteArray data)
{
    if (data.isEmpty()) {
        return data;
    }
    // Several objects written one after another instead of as an array.
    data.replace("}{", "},{");
    if (data.front() != '[' && data.back() != ']') {
        data.prepend('[');
        data.append(']');
    }
    // A comma after the last member of an object.
    for (auto idx = data.indexOf("\",\n"); idx >= 0; idx = data.indexOf("\",\n", idx + 3)) {
        auto next = idx + 3;
        while (next < data.size() && isWhiteSpace(data[next])) {
            ++next;
        }
        if (next < data.size() && data[next] == '}') {
            data[idx + 1] = ' ';
        }
    }
    // HTML-escaped quotes, from templates that escape the whole block.
    data.replace("&quot;", "\"");
    return data;
}

QString propertyValue(const HtmlElement &element)
{
    const auto name = element.name();
    if (name == QLatin1String("meta")) {
        return element.attribute(QStringLiteral("content"));
    }
    if (name == QLatin1String("time")) {
        return element.attribute(QStringLiteral("datetime"));
    }
    if (name == QLatin1String("a") || name == QLatin1String("img") || name == QLatin1String("link")) {
        for (const auto &attr : { QStringLiteral("href"), QStringLiteral("content"), QStringLiteral("src") }) {
            if (element.hasAttribute(attr)) {
                return element.attribute(attr);
            }
        }
    }
    return element.recursiveContent();
}

// Keys in ascending order, so that each insertion appends: building objects
// member by member would otherwise be quadratic in the number of members.
QJsonObject objectFromSorted(const std::map<QString, QJsonValue> &members)
{
    QJsonObject object;
    for (const auto &[key, value] : members) {
        object.insert(key, value);
    }
    return object;
}

/** One microdata item being filled. A name given several times gets all its values as an array. */
class Item
{
public:
    Item() = default;
    Item(QString itemProp, QString type)
        : itemProp(std::move(itemProp))
        , type(std::move(type))
    { }

    void insert(const QString &names, const QJsonValue &value)
    {
        for (const auto &name : QStringView(names).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            m_values[name.toString()].append(value);
        }
    }

    bool isEmpty() const { return m_values.empty(); }

    QJsonObject toObject() const
    {
        std::map<QString, QJsonValue> members;
        for (const auto &[name, values] : m_values) {
            members.emplace_hint(members.end(), name, values.size() == 1 ? values.at(0) : QJsonValue(values));
        }
        auto object = objectFromSorted(members);
        object.insert(QLatin1String("@type"), type);
        return object;
    }

    QString itemProp;
    QString type;

private:
    std::map<QString, QJsonArray> m_values;
};

/** The collected top-level elements. Items that name a property of the element before
 *  them are kept aside until the next element comes, for the same reason as above. */
class Output
{
public:
    void append(const QJsonValue &value)
    {
        flush();
        m_values.push_back(value);
    }

    bool lastIsObject() const { return !m_values.empty() && m_values.back().isObject(); }

    void setOnLast(const QString &key, const QJsonObject &value) { m_pending.insert_or_assign(key, value); }

    QJsonArray take()
    {
        flush();
        QJsonArray array;
        for (const auto &value : m_values) {
            array.append(value);
        }
        return array;
    }

private:
    void flush()
    {
        if (m_pending.empty()) {
            return;
        }
        const auto last = m_values.back().toObject();
        for (auto it = last.begin(); it != last.end(); ++it) {
            m_pending.try_emplace(it.key(), it.value());
        }
        m_values.back() = objectFromSorted(m_pending);
        m_pending.clear();
    }

    std::vector<QJsonValue> m_values;
    std::map<QString, QJsonValue> m_pending;
};

struct Frame
{
    HtmlElement next; // the next child to look at
    bool closesItem; // whether leaving this frame completes the innermost item
};

void appendJsonLdBlock(const HtmlElement &element, Output &output)
{
    QJsonArray values;
    HtmlSchemaData::appendJsonLdBlock(element.content().toUtf8(), values);
    for (const auto &value : std::as_const(values)) {
        output.append(value);
    }
}

// Fills @p item from the microdata below @p element. Nested items without a
// property name become items of their own in @p output, after the items nested
// in them. Iterative, since both elements and items nest without bound.
void fillItem(const HtmlElement &element, Item &item, Output &output)
{
    std::vector<Item> items;
    std::vector<Frame> frames { { element.firstChild(), false } };
    bool depthLogged = false;
    const auto current = [&]() -> Item & { return items.empty() ? item : items.back(); };
    while (!frames.empty()) {
        const auto child = frames.back().next;
        if (child.isNull()) {
            const bool closesItem = frames.back().closesItem;
            frames.pop_back();
            if (closesItem) {
                const auto nested = std::move(items.back());
                items.pop_back();
                if (nested.itemProp.isEmpty()) {
                    output.append(nested.toObject());
                } else {
                    current().insert(nested.itemProp, nested.toObject());
                }
            }
            continue;
        }
        frames.back().next = child.nextSibling();

        const auto itemProp = child.attribute(QStringLiteral("itemprop"));
        const auto itemType = child.attribute(QStringLiteral("itemtype"));
        if (JsonLd::isSchemaOrgNamespace(itemType)) {
            if (items.size() >= MaximumItemDepth) {
                if (!depthLogged) {
                    qCDebug(Tavimo::logCategory)
                        << "Microdata nested too deeply, ignoring items below depth" << MaximumItemDepth;
                    depthLogged = true;
                }
                continue;
            }
            items.emplace_back(itemProp, typeFromItemType(itemType));
            frames.push_back({ child.firstChild(), true });
        } else if (!itemProp.isEmpty()) {
            current().insert(itemProp, propertyValue(child));
        } else if (isJsonLdBlock(child)) {
            appendJsonLdBlock(child, output);
        } else {
            frames.push_back({ child.firstChild(), false });
        }
    }
}
} // namespace

void HtmlSchemaData::appendJsonLdBlock(const QByteArray &data, QJsonArray &output)
{
    QJsonParseError error;
    auto doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        doc = QJsonDocument::fromJson(repairJsonLd(data));
        if (doc.isNull()) {
            qCDebug(Tavimo::logCategory) << data;
            qCDebug(Tavimo::logCategory) << error.errorString() << "at offset" << error.offset;
            return;
        }
    }
    if (doc.isArray()) {
        const auto array = doc.array();
        for (const auto &value : array) {
            output.append(value);
        }
    } else if (doc.isObject()) {
        output.append(doc.object());
    }
}

QJsonArray HtmlSchemaData::extract(const HtmlElement &root)
{
    Output output;
    Internal::walkElements(root, [&output](const HtmlElement &element) {
        if (isJsonLdBlock(element)) {
            appendJsonLdBlock(element, output);
            return false;
        }
        const auto itemType = element.attribute(QStringLiteral("itemtype"));
        if (!JsonLd::isSchemaOrgNamespace(itemType)) {
            return true;
        }

        Item item;
        fillItem(element, item, output);
        if (item.isEmpty()) {
            return false;
        }
        item.type = typeFromItemType(itemType);
        auto object = item.toObject();
        const auto itemProp = element.attribute(QStringLiteral("itemprop"));
        // An item that names a property of the element before it belongs to that one,
        // as on pages that spread one booking over several blocks.
        if (!itemProp.isEmpty() && output.lastIsObject()) {
            output.setOnLast(itemProp, object);
        } else {
            object.insert(QLatin1String("@context"), JsonLd::schemaOrgIri);
            output.append(object);
        }
        return false;
    });
    return output.take();
}
