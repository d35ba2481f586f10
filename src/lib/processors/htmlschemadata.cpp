#include "processors/htmlschemadata_p.h"
#include "engine/logging.h"
#include "formats/htmlelement.h"
#include "jsonld/jsonldutil.h"
#include "processors/htmlelementwalk_p.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <vector>

using namespace Tavimo;

namespace {
// Items nested deeper than this are dropped: the resulting JSON would be
// walked recursively further on, and real pages stay far below it.
constexpr std::size_t MaximumItemDepth = 64;

bool isJsonLdBlock(const HtmlElement &element)
{
    return element.name() == QLatin1String("script") && element.attribute(QStringLiteral("type")) == QLatin1String("application/ld+json");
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

void insertProperty(QJsonObject &object, const QString &itemProp, const QJsonValue &value)
{
    const auto names = QStringView(itemProp).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const auto &name : names) {
        const auto key = name.toString();
        const auto existing = object.value(key);
        if (existing.isUndefined() || existing.isNull()) {
            object.insert(key, value);
        } else if (existing.isArray()) {
            auto array = existing.toArray();
            array.append(value);
            object.insert(key, array);
        } else {
            object.insert(key, QJsonArray({existing, value}));
        }
    }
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
        for (const auto &attr : {QStringLiteral("href"), QStringLiteral("content"), QStringLiteral("src")}) {
            if (element.hasAttribute(attr)) {
                return element.attribute(attr);
            }
        }
    }
    return element.recursiveContent();
}

struct Item {
    QJsonObject object;
    QString itemProp;
    QString type;
};

struct Frame {
    HtmlElement next; // the next child to look at
    bool closesItem; // whether leaving this frame completes the innermost item
};

// Fills an object from the microdata below @p element. Nested items without a
// property name become items of their own in @p output, after the items nested
// in them. Iterative, since both elements and items nest without bound.
QJsonObject fillItem(const HtmlElement &element, QJsonArray &output)
{
    std::vector<Item> items(1);
    std::vector<Frame> frames{{element.firstChild(), false}};
    bool depthLogged = false;
    while (!frames.empty()) {
        const auto child = frames.back().next;
        if (child.isNull()) {
            const bool closesItem = frames.back().closesItem;
            frames.pop_back();
            if (closesItem) {
                auto item = std::move(items.back());
                items.pop_back();
                item.object.insert(QLatin1String("@type"), item.type);
                if (item.itemProp.isEmpty()) {
                    output.append(item.object);
                } else {
                    insertProperty(items.back().object, item.itemProp, item.object);
                }
            }
            continue;
        }
        frames.back().next = child.nextSibling();

        const auto itemProp = child.attribute(QStringLiteral("itemprop"));
        const auto itemType = child.attribute(QStringLiteral("itemtype"));
        if (JsonLd::isSchemaOrgNamespace(itemType)) {
            if (items.size() > MaximumItemDepth) {
                if (!depthLogged) {
                    qCDebug(Tavimo::logCategory) << "Microdata nested too deeply, ignoring items below depth" << MaximumItemDepth;
                    depthLogged = true;
                }
                continue;
            }
            items.push_back({QJsonObject(), itemProp, typeFromItemType(itemType)});
            frames.push_back({child.firstChild(), true});
        } else if (!itemProp.isEmpty()) {
            insertProperty(items.back().object, itemProp, propertyValue(child));
        } else if (isJsonLdBlock(child)) {
            HtmlSchemaData::appendJsonLdBlock(child.content().toUtf8(), output);
        } else {
            frames.push_back({child.firstChild(), false});
        }
    }
    return items.front().object;
}
}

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
    QJsonArray output;
    Internal::walkElements(root, [&output](const HtmlElement &element) {
        if (isJsonLdBlock(element)) {
            appendJsonLdBlock(element.content().toUtf8(), output);
            return false;
        }
        const auto itemType = element.attribute(QStringLiteral("itemtype"));
        if (!JsonLd::isSchemaOrgNamespace(itemType)) {
            return true;
        }

        auto object = fillItem(element, output);
        if (object.isEmpty()) {
            return false;
        }
        object.insert(QLatin1String("@type"), typeFromItemType(itemType));
        const auto itemProp = element.attribute(QStringLiteral("itemprop"));
        // An item that names a property of the item before it belongs to that one,
        // as on pages that spread one booking over several blocks.
        if (!itemProp.isEmpty() && !output.isEmpty() && output.last().isObject()) {
            auto previous = output.last().toObject();
            previous.insert(itemProp, object);
            output[output.size() - 1] = previous;
        } else {
            object.insert(QLatin1String("@context"), JsonLd::schemaOrgIri);
            output.append(object);
        }
        return false;
    });
    return output;
}
