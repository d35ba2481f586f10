// One vendor record of a UIC 918.3 payload: the first byte picks the record
// id (0080BL, 0080VU or 1154UT), the second its version digit, the rest is
// the content. The record is read through every property, sub-block and
// entry, as scripts and the ticket accessors would.
#include "fuzzsetup.h"

#include "tickets/uic9183/uic9183block.h"
#include "tickets/uic9183/vendor0080blblock.h"
#include "tickets/uic9183/vendor0080vublock.h"
#include "tickets/uic9183/vendor1154utblock.h"

#include <QMetaProperty>
#include <QVariant>

using namespace Tavimo;

namespace {
// Wraps the input in a well-formed record header, parses it as a block and sends it to the reader
// for the chosen vendor id. The readers walk sub-blocks or ticket entries and read their
// properties through the meta-object, while checks hold the walk to the record: sub-blocks must
// lie inside its content, each must start after the one before, and their number is bounded by the
// content size.
template<typename T>
void readProperties(const T &value)
{
    const auto *mo = &T::staticMetaObject;
    for (int i = 0; i < mo->propertyCount(); ++i) {
        mo->property(i).readOnGadget(&value);
    }
}

// headerSize is the number of bytes a sub-block spends before its content, 8 for 0080BL and 5 for
// 1154UT.
template<typename Sub>
void checkSubBlock(const Uic9183Block &record, const Sub &sub, int headerSize)
{
    FUZZ_CHECK(sub.contentSize() >= 0 && sub.size() == sub.contentSize() + headerSize);
    // Compares pointers, so sub has to refer to the same buffer as record and not to a copy of it.
    FUZZ_CHECK(sub.content() >= record.content()
        && sub.content() + sub.contentSize() <= record.content() + record.contentSize());
    sub.toString();
    readProperties(sub);
}

void read0080BL(const Uic9183Block &record)
{
    const Vendor0080BLBlock bl(record);
    readProperties(bl);
    // Starts at -1 so that an index below the valid range is asked for too.
    for (int i = -1; i <= 10; ++i) {
        readProperties(bl.orderBlock(i));
    }
    Vendor0080BLBlock::subblockOffset(record);
    // every S-block takes at least 8 bytes and the walk moves forward only
    int count = 0;
    // Content start of the previous sub-block; null until the first has been seen.
    const char *last = nullptr;
    for (auto sub = bl.firstBlock(); !sub.isNull(); sub = sub.nextBlock()) {
        // With 80 bytes of content at most 11 rounds pass, so a walk that stops advancing is
        // caught here.
        FUZZ_CHECK(++count <= record.contentSize() / 8 + 1);
        FUZZ_CHECK(!last || sub.content() > last);
        last = sub.content();
        checkSubBlock(record, sub, 8);
    }
    for (const auto *id : { "001", "014", "015", "016", "017", "018", "023", "028", "035", "036" }) {
        bl.findSubBlock(QString::fromLatin1(id));
    }
    // Two characters, where the ids above have three.
    bl.findSubBlock(QStringLiteral("00"));
}

void read0080VU(const Uic9183Block &record)
{
    const Vendor0080VUBlock vu(record);
    readProperties(vu.commonData());
    const int tickets = int(vu.commonData().numberOfTickets());
    // Goes from -1 to one past the last ticket, and both ends must give a null entry. With no
    // tickets, that leaves -1 and 0.
    for (int i = -1; i <= tickets; ++i) {
        const auto entry = vu.ticketData(i);
        FUZZ_CHECK(entry.isNull() || (i >= 0 && i < tickets));
        readProperties(entry);
    }
}

void read1154UT(const Uic9183Block &record)
{
    const Vendor1154UTBlock ut(record);
    int count = 0;
    const char *last = nullptr;
    for (auto sub = ut.firstBlock(); !sub.isNull(); sub = sub.nextBlock()) {
        // The same bound as for 0080BL, with the 5 bytes of a smaller header: 50 bytes of content
        // allow 11 rounds.
        FUZZ_CHECK(++count <= record.contentSize() / 5 + 1);
        FUZZ_CHECK(!last || sub.content() > last);
        last = sub.content();
        checkSubBlock(record, sub, 5);
    }
    for (const auto *id : { "OD", "DO", "KJ", "KK" }) {
        ut.findSubBlock(QString::fromLatin1(id));
    }
    // Three characters, where the ids above have two.
    ut.findSubBlock(QStringLiteral("ODX"));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Two bytes are needed for the selectors. The upper limit keeps the record length within its
    // four digits: 9000 bytes of input give 8998 of content and a length of 9010.
    if (size < 2 || size > 9000) {
        return 0;
    }
    static const char *const ids[] = { "0080BL", "0080VU", "1154UT" };
    const char *id = ids[data[0] % 3];
    const QByteArray content(reinterpret_cast<const char *>(data) + 2, qsizetype(size - 2));
    // The header is 12 bytes: six of id, two of version and four of length, which counts the
    // header itself. With a second byte of 13 and 20 bytes of content, the version is "03" and the
    // length "0032".
    const QByteArray record = QByteArray(id) + '0' + char('0' + data[1] % 10)
        + QByteArray::number(content.size() + 12).rightJustified(4, '0') + content;
    const Uic9183Block block(record, 0);
    // The header above is always well formed, so a null block would mean that the parser refused a
    // proper record.
    FUZZ_CHECK(!block.isNull());
    switch (data[0] % 3) {
    case 0:
        read0080BL(block);
        break;
    case 1:
        read0080VU(block);
        break;
    default:
        read1154UT(block);
        break;
    }
    return 0;
}
