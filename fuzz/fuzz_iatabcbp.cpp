// A boarding-pass text: validation, every section of every leg, and the reservations.
#include "fuzzsetup.h"

#include "tickets/iata/iatabcbp.h"
#include "tickets/iata/iatabcbpparser.h"

#include <QDateTime>
#include <QMetaProperty>
#include <QString>

using namespace Tavimo;

template<typename T>
static void readAll(const T &gadget)
{
    // The static meta-object gives the properties without an instance lookup, and the offset
    // leaves out inherited ones.
    const auto &mo = T::staticMetaObject;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        mo.property(i).readOnGadget(&gadget);
    }
}

static void walk(const IataBcbp &pass)
{
    // A leap day as context makes the getters resolve their dates against 29 February.
    const QDateTime context(QDate(2024, 2, 29), QTime(12, 0));
    readAll(pass.uniqueMandatorySection());
    readAll(pass.uniqueConditionalSection());
    readAll(pass.securitySection());
    pass.uniqueConditionalSection().dateOfIssue(context);
    pass.hasSecuritySection();
    // Five legs are read whatever number the pass states, so sections beyond its last leg are
    // requested too, also for an invalid pass.
    for (int leg = 0; leg < 5; ++leg) {
        readAll(pass.repeatedMandatorySection(leg));
        readAll(pass.repeatedConditionalSection(leg));
        pass.repeatedMandatorySection(leg).dateOfFlight(context);
        pass.airlineUseSection(leg);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // No copy is made here, so bytes must not outlive the fuzzer's buffer; the text below has its
    // own storage.
    const auto bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto text = QString::fromUtf8(bytes);
    IataBcbp::maybeIataBcbp(bytes);
    IataBcbp::maybeIataBcbp(text);

    const IataBcbp pass(text);
    // Raw data is null exactly when the pass is invalid.
    FUZZ_CHECK(pass.isValid() == !pass.rawData().isNull());
    walk(pass);
    const auto result = IataBcbpParser::parse(pass, QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
    // A valid pass must give one reservation per leg: three legs, three results. For an invalid
    // one the count is left open.
    FUZZ_CHECK(!pass.isValid() || result.size() == pass.uniqueMandatorySection().numberOfLegs());
    // The same text seen as Latin-1 reaches the checks on characters above U+007F.
    walk(IataBcbp(QString::fromLatin1(bytes)));
    return 0;
}
