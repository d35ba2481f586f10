#pragma once

#include "tickets/uic9183/uic9183block.h"
#include "tickets/uic9183/vendor1154utsubblock.h"

#include <QMetaType>
#include <QVariant>

namespace Tavimo {

/** The 1154UT vendor record: text sub-blocks found by their 2-character ids. */
class TAVIMO_EXPORT Vendor1154UTBlock
{
    Q_GADGET

public:
    static constexpr const char RecordId[] = "1154UT";

    /** A null record. */
    Vendor1154UTBlock() = default;
    /** Holds @p record as it is. */
    explicit Vendor1154UTBlock(const Uic9183Block &record);

    bool isValid() const { return !m_block.isNull(); }

    Vendor1154UTSubBlock firstBlock() const;
    /** The first sub-block whose id is @p id (2 characters), or a null one. */
    Vendor1154UTSubBlock findSubBlock(const char *id) const;
    /** For scripts: the sub-block with the 2-character id @p id, or an invalid variant. */
    Q_INVOKABLE QVariant findSubBlock(const QString &id) const;

private:
    Uic9183Block m_block;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Vendor1154UTBlock)
