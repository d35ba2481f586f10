// Walking a protocol-buffers message field by field, into every sub-message.
#include "fuzzsetup.h"

#include "formats/protobufstreamreader.h"

#include <utility>
#include <vector>

using namespace Tavimo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // the fuzzer's bytes are only borrowed; a copy keeps sub-readers valid for the whole walk
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    std::vector<std::pair<ProtobufStreamReader, int>> stack { { ProtobufStreamReader(bytes), 0 } };
    while (!stack.empty()) {
        auto [reader, depth] = stack.back();
        stack.pop_back();
        // every step either consumes a byte or ends the walk, so this bounds a loop gone wrong
        for (size_t steps = 0; !reader.atEnd(); ++steps) {
            FUZZ_CHECK(steps <= size);
            reader.fieldNumber();
            const auto type = reader.wireType();
            if (type == ProtobufStreamReader::VARINT) {
                reader.readVarintField();
            } else if (type == ProtobufStreamReader::LEN) {
                auto copy = reader;
                copy.readString();
                const auto sub = reader.readSubMessage();
                if (depth < 100) {
                    stack.emplace_back(sub, depth + 1);
                }
            } else if (type > ProtobufStreamReader::I32) {
                // undefined wire types cannot be skipped
                auto copy = reader;
                copy.skip();
                break;
            } else {
                reader.skip();
                FUZZ_CHECK(reader.atEnd());
            }
        }
    }
    return 0;
}
