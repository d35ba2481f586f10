#pragma once

#include "engine/extractordocumentnode.h"
#include "engine/extractorresult.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class QJSEngine;

namespace Tavimo {
class ExtractorDocumentProcessor;

class ExtractorDocumentNodePrivate
{
public:
    std::weak_ptr<ExtractorDocumentNodePrivate> parent;
    std::vector<ExtractorDocumentNode> childNodes;
    QString mimeType;
    QVariant content;
    QDateTime contextDateTime;
    const ExtractorDocumentProcessor *processor = nullptr;
    ExtractorResult result;
    QVariant location;
    QJSEngine *scriptEngine = nullptr;
    QString usedExtractor;
    // The processor may see the node again during its release (it gets a
    // handle to it); this keeps the release to exactly one run.
    bool released = false;
};
} // namespace Tavimo
