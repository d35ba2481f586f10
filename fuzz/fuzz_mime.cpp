// E-mail: the MIME layer on its own, then the e-mail processor through the engine.
#include "fuzzengine.h"

#include <letrova/headers.h>
#include <letrova/message.h>

#include <vector>

namespace {
// Parses the bytes as one message and visits its parts with an explicit stack, reading headers,
// decoded content and text from each. Along the way it checks that the tree is consistent:
// children point back to the part that listed them, and a part is top level exactly when it has no
// parent. The engine then gets the original bytes, whatever became of the walk.
void walkPart(const Letrova::Content *part)
{
    for (const auto *header : part->headers()) {
        header->type();
        header->asUnicodeString();
    }
    if (const auto *ct = part->contentType()) {
        ct->mimeType();
        ct->isMultipart();
        ct->isPlainText();
        ct->isHTMLText();
        ct->isSubtype("related");
        ct->parameter("type");
        ct->name();
    }
    if (const auto *cd = part->contentDisposition()) {
        cd->filename();
    }
    if (const auto *date = part->date()) {
        date->dateTime();
    }
    if (const auto *id = part->contentID()) {
        id->identifier();
    }
    part->headerByType("From");
    part->decodedContent();
    part->decodedText();
    FUZZ_CHECK(part->topLevel() && (part->isTopLevel() == !part->parent()));
}

void walkMessage(const QByteArray &data)
{
    Letrova::Message message;
    message.setContent(Letrova::CRLFtoLF(data));
    // Tested before parse(), so input without both a head and a body never gets to the tree walk.
    if (message.head().isEmpty() || message.body().isEmpty()) {
        return;
    }
    message.parse();
    // iterative, so that deeply nested parts cannot exhaust the fuzzer's own stack
    std::vector<const Letrova::Content *> stack { &message };
    // The stack holds plain pointers into message, which therefore has to outlive the loop. Taking
    // from the back makes the walk depth first.
    while (!stack.empty()) {
        const auto *part = stack.back();
        stack.pop_back();
        walkPart(part);
        for (const auto *sub : part->contents()) {
            FUZZ_CHECK(sub->parent() == part);
            stack.push_back(sub);
        }
        // An embedded message is pushed separately from contents(), and without the parent check
        // made for ordinary children.
        if (part->bodyIsMessage()) {
            FUZZ_CHECK(part->bodyAsMessage());
            stack.push_back(part->bodyAsMessage());
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    walkMessage(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    fuzzEngine(data, size, {}, u"message/rfc822");
    return 0;
}
