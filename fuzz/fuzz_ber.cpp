// Walking BER elements: every child of every element, with the checks that a
// child stays inside its parent.
#include "fuzzsetup.h"

#include "tickets/vdv/berelement.h"

#include <vector>

using namespace Tavimo;

namespace {
void touch(const BER::Element &e, const QByteArray &bytes)
{
    // This offset has a meaning only because elements point into the buffer of the input; an
    // element holding its own copy would break the subtraction.
    const auto begin = e.rawData() - bytes.constData();
    FUZZ_CHECK(begin >= 0 && begin + e.size() <= bytes.size());
    FUZZ_CHECK(e.contentOffset() + e.contentSize() <= bytes.size());
    FUZZ_CHECK(e.typeSize() >= 1 && e.typeSize() <= 3);
    // Type 0 is accepted only for an element whose first byte really is zero.
    FUZZ_CHECK(e.type() != 0 || bytes.at(qsizetype(begin)) == 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    struct Level
    {
        BER::Element element;
        int depth;
    };
    std::vector<Level> stack;
    // The top-level siblings are stacked first; the walk then goes depth first, beginning with the
    // last of them.
    for (auto e = BER::Element(bytes); e.isValid(); e = e.next()) {
        stack.push_back({ e, 0 });
    }
    size_t steps = 0;
    while (!stack.empty()) {
        // The entry is copied out, because pop_back destroys the original.
        const auto [parent, depth] = stack.back();
        stack.pop_back();
        touch(parent, bytes);
        parent.find(0x5F4E);
        // Elements at depth 65 are still checked, but their children are not visited.
        if (depth > 64) {
            continue;
        }
        // The step count is shared by all parents: for 10 input bytes, the 642nd child fails the
        // check.
        for (auto child = parent.first(); child.isValid(); child = child.next()) {
            // every element takes at least two bytes, which bounds the walk
            FUZZ_CHECK(++steps <= size * 64 + 1);
            FUZZ_CHECK(child.contentOffset() + child.contentSize() <= parent.contentOffset() + parent.contentSize());
            FUZZ_CHECK(child.rawData() + child.size() <= parent.contentData() + parent.contentSize());
            stack.push_back({ child, depth + 1 });
        }
    }
    return 0;
}
