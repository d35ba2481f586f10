// Barcode headers of both versions over the same bytes: every property read
// back through the meta-objects, as scripts would, and the FCB ticket data of
// every data block.

#include "fuzzsetup.h"

#include "uper/dosipas/v1/uicbarcodeheader.h"
#include "uper/dosipas/v2/uicbarcodeheader.h"

#include <QMetaProperty>
#include <QSequentialIterable>

// Recurses into gadget properties and sequence elements; any other value is a leaf, for which
// reading it was the whole test. The depth limit bounds the recursion on nested data.
static void walk(const QVariant &value, int depth)
{
    if (depth > 64) {
        return;
    }
    const auto metaObject = value.metaType().metaObject();
    if (metaObject && (value.metaType().flags() & QMetaType::IsGadget)) {
        for (int i = 0; i < metaObject->propertyCount(); ++i) {
            walk(metaObject->property(i).readOnGadget(value.constData()), depth + 1);
        }
        return;
    }
    // Strings and byte arrays are excluded so that they count as leaves and are not taken apart
    // into characters.
    if (value.canConvert<QVariantList>() && value.metaType() != QMetaType::fromType<QString>()
        && value.metaType() != QMetaType::fromType<QByteArray>()) {
        for (const auto &element : value.value<QSequentialIterable>()) {
            walk(element, depth + 1);
        }
    }
}

template<typename Header>
static void check(const QByteArray &input)
{
    const Header header(input);
    // Raw data must be present exactly when the header is valid, so callers may use either as the
    // test.
    FUZZ_CHECK(header.isValid() == !header.rawData().isEmpty());
    if (!header.isValid()) {
        return;
    }
    // A valid header keeps the entire input, not just the part that was decoded.
    FUZZ_CHECK(header.rawData() == input);
    for (const auto &block : header.level2SignedData.level1Data.dataSequence) {
        const auto ticket = block.fcb();
        // The implication runs one way: an FCB block may fail to decode, but a block of another
        // format must not yield a ticket.
        FUZZ_CHECK(!ticket || block.dataFormat.startsWith("FCB"));
    }
    static_cast<void>(header.level2SignedData.level2Data.fcb());
    walk(QVariant::fromValue(header), 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    check<Tavimo::Dosipas::v2::UicBarcodeHeader>(input);
    check<Tavimo::Dosipas::v1::UicBarcodeHeader>(input);
    return 0;
}
