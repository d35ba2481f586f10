#pragma once

#include "engine/extractordocumentnode.h"
#include "engine/ownedptr.h"

#include <QJSEngine>
#include <QMetaType>
#include <QObject>

namespace Tavimo::Internal {

/** Node content holding a document object of type @p T: owned by the node when the
 *  processor decoded it, borrowed when the caller handed it in. */
template<typename T>
struct OwnedObjectContent
{
    using Owned = OwnedPtr<T>;

    /** Lets filters and callers reach the object the same way whether the node owns it or not. */
    static void registerConverters()
    {
        static const bool converted = QMetaType::registerConverter<Owned, T *>(&Owned::get)
            && QMetaType::registerConverter<Owned, QObject *>([](const Owned &obj) -> QObject * { return obj.get(); });
        Q_UNUSED(converted);
    }

    /** Takes ownership of @p obj. */
    static void setOwned(ExtractorDocumentNode &node, T *obj) { node.setContent(QVariant::fromValue(Owned(obj))); }

    static T *object(const ExtractorDocumentNode &node)
    {
        const auto content = node.content();
        if (content.metaType() == QMetaType::fromType<Owned>()) {
            return content.template value<Owned>().get();
        }
        return qobject_cast<T *>(content.template value<QObject *>());
    }

    /** Deletes the object when the node owns it; a borrowed one is left alone. */
    static void release(ExtractorDocumentNode &node)
    {
        const auto content = node.content();
        if (content.metaType() == QMetaType::fromType<Owned>()) {
            delete content.template value<Owned>().get();
            node.setContent({});
        }
    }

    static QJSValue scriptValue(const ExtractorDocumentNode &node, QJSEngine *jsEngine)
    {
        const auto obj = object(node);
        if (!obj) {
            return {};
        }
        // The node or the caller owns the object, never the script engine.
        QJSEngine::setObjectOwnership(obj, QJSEngine::CppOwnership);
        return jsEngine->newQObject(obj);
    }
};
} // namespace Tavimo::Internal
