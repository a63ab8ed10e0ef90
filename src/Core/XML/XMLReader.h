#pragma once
// Turns an XML file into a tree of XMLNode. Only element names, attributes and text are
// kept; comments, processing instructions, CDATA and white space are dropped.

#include <cstdint>

class XMLNode;

namespace Platform
{
class XmlPullReader;
}

class XMLReader
{
public:
    // Loads the file through the pack-aware file handle. The root node belongs to the
    // caller, who releases it; null when the file cannot be read or has no element.
    static XMLNode* Load(const wchar_t* path);
    // The same for a document already in memory; path only names it in messages.
    static XMLNode* LoadFromMemory(const void* data, int32_t size, const wchar_t* path);
    // Builds the node of the element the reader stands on, with its whole subtree.
    static XMLNode* ReadNode(Platform::XmlPullReader* reader);
};
