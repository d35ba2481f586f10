#pragma once

#include "engine/extractordocumentnode.h"

#include <QString>

// Writes a node tree compactly, so one string can state a whole expected tree:
// "type[@context date][#location]" followed by its children in parentheses.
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
