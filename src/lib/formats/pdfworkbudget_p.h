#pragma once

#include <QtGlobal>

#include <algorithm>

namespace Tavimo {

/** What rendering may still spend on one document: decoded content bytes
 *  and drawing operations (operators, characters, paths, images). Each
 *  page render takes at most a page's share of it.
 *  Tickets and booking confirmations use a few hundred kilobytes and some
 *  ten thousand operations per page; the limits leave a wide margin and
 *  stop compressed content bombs and endless operator lists. */
class PdfWorkBudget
{
public:
    static constexpr qint64 PageContentBytes = 16 * 1024 * 1024;
    static constexpr qint64 PageOperations = 1'000'000;
    static constexpr qint64 DocumentContentBytes = 4 * PageContentBytes;
    static constexpr qint64 DocumentOperations = 4 * PageOperations;

    qint64 pageContentBytes() const { return std::min(PageContentBytes, contentBytes); }
    qint64 pageOperations() const { return std::min(PageOperations, operations); }
    bool isExhausted() const { return contentBytes <= 0 || operations <= 0; }

    qint64 contentBytes = DocumentContentBytes;
    qint64 operations = DocumentOperations;
    /** The document's running out is logged once. */
    bool exhaustionLogged = false;
};

} // namespace Tavimo
