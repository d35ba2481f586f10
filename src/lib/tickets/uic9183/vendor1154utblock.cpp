/*
 * Searches a record whose content is a chain of sub-blocks starting at offset 0. The record is
 * held unchecked; each sub-block validates itself, and the first null one ends the search.
 */
#include "vendor1154utblock.h"

#include <cstring>

using namespace Tavimo;

Vendor1154UTBlock::Vendor1154UTBlock(const Uic9183Block &record)
    : m_block(record)
{ }

Vendor1154UTSubBlock Vendor1154UTBlock::firstBlock() const
{
    return Vendor1154UTSubBlock(m_block, 0);
}

Vendor1154UTSubBlock Vendor1154UTBlock::findSubBlock(const char *id) const
{
    if (!id) {
        return {};
    }
    for (auto sub = firstBlock(); !sub.isNull(); sub = sub.nextBlock()) {
        // The length digits follow the id directly, so only two bytes may be compared.
        if (std::strncmp(sub.id(), id, 2) == 0) {
            return sub;
        }
    }
    return {};
}

QVariant Vendor1154UTBlock::findSubBlock(const QString &id) const
{
    if (id.size() != 2 || !isValid()) {
        return {};
    }
    const auto sub = findSubBlock(id.toUtf8().constData());
    return sub.isNull() ? QVariant() : QVariant::fromValue(sub);
}
