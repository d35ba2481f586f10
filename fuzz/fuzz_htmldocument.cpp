// HTML parsing, XPath evaluation and walking the element tree.
#include "fuzzsetup.h"

#include "formats/htmldocument.h"
#include "formats/htmlelement.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <memory>

using namespace Tavimo;

namespace {
void walk(const HtmlElement &root)
{
    // iterative, so deeply nested hostile markup cannot exhaust the fuzzer's own stack
    std::vector<HtmlElement> stack { root };
    // Children are pushed in order and taken from the back, so the last child's subtree is visited
    // first.
    while (!stack.empty()) {
        const auto e = stack.back();
        stack.pop_back();
        e.name();
        e.content();
        e.parent();
        for (const auto &attr : e.attributes()) {
            e.attribute(attr);
            // Looks the attribute up by its upper-case name as well; the answer is not checked,
            // since either is acceptable here.
            e.hasAttribute(attr.toUpper());
        }
        for (auto child = e.firstChild(); !child.isNull(); child = child.nextSibling()) {
            stack.push_back(child);
        }
    }
}

void visitResult(const QVariant &result)
{
    if (result.canConvert<QVariantList>()) {
        for (const auto &v : result.toList()) {
            // An entry that holds no HtmlElement becomes a default-constructed one, so the
            // accessors are also called on null elements.
            const auto e = v.value<HtmlElement>();
            e.name();
            e.content();
            e.recursiveContent();
            e.attributes();
            e.firstChild();
            e.nextSibling();
            e.parent();
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    // The expression is taken from the front of the input, at most 64 characters, and what follows
    // it is the markup.
    const auto xpath = QString::fromStdString(fdp.ConsumeRandomLengthString(64));
    const auto html = fdp.ConsumeRemainingBytes<char>();
    std::unique_ptr<HtmlDocument> doc(
        HtmlDocument::fromData(QByteArray(html.data(), static_cast<qsizetype>(html.size()))));
    if (!doc) {
        return 0;
    }
    doc->rawData();
    const auto root = doc->root();
    walk(root);
    root.recursiveContent();
    for (const auto *expr : { "//td", "//a/@href", "//text()", "count(//*)", "string(//title)", "//*[@class]/..",
             "//table//tr[2]/td[1]" }) {
        visitResult(doc->eval(QString::fromLatin1(expr)));
    }
    visitResult(doc->eval(xpath));
    // Evaluates relative to a child element instead of the document; a root without children makes
    // this a call on a null element.
    visitResult(root.firstChild().eval(xpath));
    return 0;
}
