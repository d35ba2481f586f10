/*
 * Checks a 0080BL record once, on construction, and holds it only if its version, count digit and
 * length pass; otherwise m_block stays null and the lookups return null objects. Order blocks have
 * a fixed length per version, so their position is computed from the index. S-blocks vary in
 * length, so a search starts behind the last order block and steps from each one to the next.
 */
#include "vendor0080blblock.h"

#include "engine/logging.h"
#include "uic9183utils.h"
#include "vendorrecordreader_p.h"

#include <cstring>

using namespace Tavimo;

namespace {
constexpr int CountOffset = 2;
constexpr int FirstOrderBlock = 3;

// The order-block length of a record version; 0 for versions we cannot read.
int orderBlockLength(int version)
{
    switch (version) {
    case 2:
        return 46;
    case 3:
        return 26;
    default:
        return 0;
    }
}
} // namespace

Vendor0080BLBlock::Vendor0080BLBlock(const Uic9183Block &record)
{
    if (record.isNull()) {
        return;
    }
    const int version = record.version();
    if (version != 2 && version != 3) {
        qCWarning(logCategory) << "Unsupported version of 0080BL vendor block." << version;
        return;
    }
    if (record.contentSize() < 3) {
        return;
    }
    // A count byte that is no digit would put the S-blocks before the content
    // or far behind it.
    if (!VendorRecordReader::isDigits(record, CountOffset, 1)) {
        qCWarning(logCategory) << "0080BL invalid order block count";
        return;
    }
    if (record.size() < subblockOffset(record)) {
        return;
    }
    m_block = record;
}

int Vendor0080BLBlock::orderBlockCount() const
{
    return Uic9183Utils::readAsciiEncodedNumber(m_block, CountOffset, 1);
}

Vendor0080BLOrderBlock Vendor0080BLBlock::orderBlock(int i) const
{
    const int length = orderBlockLength(m_block.isNull() ? 0 : m_block.version());
    // The length test comes first, so a null record returns before the count is read, which would
    // log a warning.
    if (length == 0 || i < 0 || i >= orderBlockCount()) {
        return {};
    }
    return Vendor0080BLOrderBlock(m_block, FirstOrderBlock + i * length);
}

int Vendor0080BLBlock::subblockOffset(const Uic9183Block &record)
{
    const int count = Uic9183Utils::readAsciiEncodedNumber(record, CountOffset, 1);
    // In version 3 with two order blocks, those fill content bytes 3 to 54 and the S-blocks start
    // at 5 + 2 * 26 = 57; bytes 55 and 56 belong to neither.
    return 5 + count * orderBlockLength(record.isNull() ? 0 : record.version());
}

Vendor0080BLSubBlock Vendor0080BLBlock::firstBlock() const
{
    if (!isValid()) {
        return {};
    }
    return Vendor0080BLSubBlock(m_block, subblockOffset(m_block));
}

Vendor0080BLSubBlock Vendor0080BLBlock::findSubBlock(const char *id) const
{
    if (!id) {
        return {};
    }
    for (auto sub = firstBlock(); !sub.isNull(); sub = sub.nextBlock()) {
        // The id is followed directly by the length digits, not by a NUL, so the comparison must
        // stop after 3 bytes.
        if (std::strncmp(sub.id(), id, 3) == 0) {
            return sub;
        }
    }
    return {};
}

QVariant Vendor0080BLBlock::findSubBlock(const QString &id) const
{
    if (id.size() != 3 || !isValid()) {
        return {};
    }
    const auto sub = findSubBlock(id.toUtf8().constData());
    return sub.isNull() ? QVariant() : QVariant::fromValue(sub);
}
