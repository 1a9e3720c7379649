#pragma once

#include <tinyxml.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace Halvex::TestSupport {

// Elements in a parsed tree, at the deepest, counted without recursion. The parser links every element
// it starts into the tree, so this is also how deep it nested while parsing.
inline int xmlTreeDepth(const TiXmlNode& nodeP)
{
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> open{{&nodeP, 0}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        for (const TiXmlNode* child = node->FirstChild(); child != nullptr; child = child->NextSibling()) {
            open.emplace_back(child, depth + (child->ToElement() != nullptr ? 1 : 0));
        }
    }
    return deepest;
}

} // namespace Halvex::TestSupport
