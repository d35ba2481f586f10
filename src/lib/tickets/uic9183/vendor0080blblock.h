#pragma once

#include "tickets/uic9183/uic9183block.h"
#include "tickets/uic9183/vendor0080blorderblock.h"
#include "tickets/uic9183/vendor0080blsubblock.h"

#include <QMetaType>
#include <QVariant>

namespace Tavimo {

/** The 0080BL vendor record (versions 2 and 3): order blocks with validity
 *  dates, then S-blocks of text found by their 3-character ids. */
class TAVIMO_EXPORT Vendor0080BLBlock
{
    Q_GADGET
    Q_PROPERTY(int orderBlockCount READ orderBlockCount)

public:
    static constexpr const char RecordId[] = "0080BL";

    /** A null record. */
    Vendor0080BLBlock() = default;
    /** Keeps @p record when its version is 2 or 3 and it is long enough for
     *  the order blocks it announces. */
    explicit Vendor0080BLBlock(const Uic9183Block &record);

    bool isValid() const { return !m_block.isNull(); }

    /** The one-digit order block count. */
    int orderBlockCount() const;
    /** Order block @p i; null when out of range. */
    Q_INVOKABLE Tavimo::Vendor0080BLOrderBlock orderBlock(int i) const;

    /** The content offset of the first S-block of @p record. */
    static int subblockOffset(const Uic9183Block &record);

    Vendor0080BLSubBlock firstBlock() const;
    /** The first S-block whose id is @p id (3 characters), or a null one. */
    Vendor0080BLSubBlock findSubBlock(const char *id) const;
    /** For scripts: the S-block with the 3-character id @p id, or an invalid variant. */
    Q_INVOKABLE QVariant findSubBlock(const QString &id) const;

private:
    Uic9183Block m_block;
};

} // namespace Tavimo

Q_DECLARE_METATYPE(Tavimo::Vendor0080BLBlock)
