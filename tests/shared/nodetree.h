#pragma once

// Node trees written as one string, so a test can state a whole expected tree.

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

// "type[@context date][#location]" followed by its children in parentheses; a
// date or location is written where it differs from the parent's.
inline QString describeTree(const Tavimo::ExtractorDocumentNode &node)
{
    auto text = node.mimeType();
    if (const auto dt = node.contextDateTime();
        dt.isValid() && (node.parent().isNull() || node.parent().contextDateTime() != dt)) {
        text += QLatin1Char('@') + dt.toUTC().toString(Qt::ISODate);
    }
    if (const auto loc = node.location();
        loc.isValid() && (node.parent().isNull() || node.parent().location() != loc)) {
        text += QLatin1Char('#') + loc.toString();
    }
    if (!node.childNodes().empty()) {
        QStringList children;
        for (const auto &child : node.childNodes()) {
            children.push_back(describeTree(child));
        }
        text += QLatin1Char('(') + children.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return text;
}
