// The string helpers on arbitrary text.
#include "fuzzsetup.h"

#include "postprocess/stringutil.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QString>

using namespace Tavimo;

// Cuts the input into a prefix, a second string and the main text, and passes them to each helper
// in turn. Results are dropped except for the ratio, whose range is checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    const auto prefix = fdp.ConsumeRandomLengthString(16);
    const auto other = QString::fromStdString(fdp.ConsumeRandomLengthString(64));
    const auto bytes = fdp.ConsumeRemainingBytesAsString();
    // Kept as bytes beside the decoded s, because the prefix test works on undecoded data.
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const auto s = QString::fromUtf8(raw);

    StringUtil::simplifyForMatching(s);
    StringUtil::preferredSpelling(s, other);
    const auto ratio = StringUtil::commonPrefixRatio(s, other);
    // A NaN fails this as well, since both comparisons are then false.
    FUZZ_CHECK(ratio >= 0.0f && ratio <= 1.0f);
    StringUtil::cleanText(s);
    StringUtil::toAsciiApproximation(s);
    // c_str() ends at the first zero byte, so a prefix containing one is seen shortened.
    StringUtil::startsWithAfterSpace(raw, prefix.c_str());
    StringUtil::dropPunctuationOnly(s);
    StringUtil::stripLeadingZeros(s);
    return 0;
}
