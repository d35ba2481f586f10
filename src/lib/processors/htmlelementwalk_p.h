#pragma once

#include "formats/htmlelement.h"

#include <vector>

namespace Tavimo::Internal {

/** Visits @p root and the elements below it depth first, each before its
 *  children, in document order. @p visit returns whether the children of the
 *  element it was given are visited. Iterative: page nesting is not bounded. */
template<typename Visitor>
void walkElements(const HtmlElement &root, Visitor &&visit)
{
    std::vector<HtmlElement> path;
    HtmlElement element = root;
    while (!element.isNull()) {
        if (visit(element)) {
            if (const auto child = element.firstChild(); !child.isNull()) {
                path.push_back(element);
                element = child;
                continue;
            }
        }
        while (true) {
            if (path.empty()) {
                return; // never step to a sibling of the root
            }
            element = element.nextSibling();
            if (!element.isNull()) {
                break;
            }
            element = path.back();
            path.pop_back();
        }
    }
}
} // namespace Tavimo::Internal
