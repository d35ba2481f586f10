#pragma once

#include "engine/abstractextractor.h"
#include "engine/extractorfilter.h"
#include "tavimo_export.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <vector>

namespace Tavimo {
class ScriptExtractorPrivate;

/** An extractor made of a JSON description and a JavaScript function. */
class TAVIMO_EXPORT ScriptExtractor : public AbstractExtractor
{
public:
    ScriptExtractor();
    ~ScriptExtractor() override;
    ScriptExtractor(const ScriptExtractor &) = delete;
    ScriptExtractor &operator=(const ScriptExtractor &) = delete;

    QString name() const override;
    bool canHandle(const ExtractorDocumentNode &node) const override;
    ExtractorResult extract(const ExtractorDocumentNode &node, const ExtractorEngine *engine) const override;

    /** Reads one description object of the file @p fileName; @p index is its
     *  position in the file's array, or -1 for a file describing one extractor. */
    bool load(const QJsonObject &obj, const QString &fileName, int index = -1);
    QJsonObject toJson() const;

    QString mimeType() const;
    void setMimeType(const QString &mimeType);
    QString scriptFileName() const;
    void setScriptFileName(const QString &scriptFileName);
    QString scriptFunction() const;
    void setScriptFunction(const QString &func);
    /** The description file this extractor was read from. */
    QString fileName() const;

    const std::vector<ExtractorFilter> &filters() const;
    void setFilters(const std::vector<ExtractorFilter> &filters);
    void setFilters(std::vector<ExtractorFilter> &&filters);

private:
    std::unique_ptr<ScriptExtractorPrivate> d;
};
} // namespace Tavimo
