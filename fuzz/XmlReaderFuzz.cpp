// Parses fuzzed bytes as an XML file and walks the tree through every lookup.

#include "Core/XML/XMLNode.h"
#include "Core/XML/XMLReader.h"
#include "FuzzSupport.h"

#include <cstdint>

namespace
{
int Walk(const XMLNode* node, int depth)
{
    int visited = 1;
    const std::wstring& name = node->GetName();
    // The key is the node's own name, so these child lookups can match only where a child repeats
    // its parent's name.
    node->CountChildren(name.c_str());
    node->GetChild(name.c_str(), 1, false);
    for (const auto& attribute : node->GetAttributes())
    {
        // Names come from the node's own attributes, while values are whatever was parsed, so the
        // float read also meets text that isn't numeric.
        node->GetAttribute(attribute.first.c_str());
        node->GetAttributeFloat(attribute.first.c_str(), 1.0f);
    }
    for (const XMLNode* child : node->GetChildren())
        visited += Walk(child, depth + 1);
    return visited;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    // The 1 MiB cap also keeps the cast to int32_t below in range.
    if (size > (1u << 20))
        return 0;
    XMLNode* root = XMLReader::LoadFromMemory(data, static_cast<int32_t>(size), L"fuzz.xml");
    if (root)
    {
        Walk(root, 0);
        // Released only after the walk, which borrows node pointers without taking references.
        root->RemoveReference();
    }
    return 0;
}
