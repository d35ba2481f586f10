#pragma once

#include "engine/extractordocumentnode.h"

#include <QString>
#include <QStringList>

/** The MIME types of @p node's subtree, children in brackets: "a[b,c[d]]". */
inline QString nodeTree(const Tavimo::ExtractorDocumentNode &node)
{
    QString tree = node.mimeType();
    if (node.childNodes().empty()) {
        return tree;
    }
    QStringList children;
    for (const auto &child : node.childNodes()) {
        children.push_back(nodeTree(child));
    }
    return tree + u'[' + children.join(u',') + u']';
}
