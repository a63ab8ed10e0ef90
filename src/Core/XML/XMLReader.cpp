/*
 * Parses a document by pulling nodes from a forward-only reader and building the tree recursively.
 * Load copies the whole file into a temporary buffer and hands it to LoadFromMemory, which skips
 * ahead to the first element and lets ReadNode build everything below it. Each ReadNode call
 * consumes the reader up to its own element's end, so its caller carries on with the next sibling.
 */
#include "Core/XML/XMLReader.h"

#include "Core/Assert.h"
#include "Core/IO/GameFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/XML/XMLNode.h"
#include "Platform/XmlPullReader.h"

#include <string>

using Platform::XmlNodeType;
using Platform::XmlPullReader;

XMLNode* XMLReader::Load(const wchar_t* path)
{
    GameFile file;
    if (path)
        file.Open(path, L"rb");
    if (!file.IsOpen())
    {
        LogError(L"Could not open file");
        return nullptr;
    }
    int32_t size = file.GetSize();
    char* buffer = static_cast<char*>(Allocate(size > 0 ? static_cast<uint32_t>(size) : 0u));
    if (!buffer)
    {
        file.Close();
        return nullptr;
    }
    // A short read is fine: the count returned by Read, not the file size, is what gets parsed. A
    // negative count becomes 0 below.
    int32_t read = size > 0 ? file.Read(buffer, 1, size) : 0;
    file.Close();
    if (read < 0)
        read = 0;
    XMLNode* root = LoadFromMemory(buffer, read, path);
    // The buffer can go now because the reader that used it was local to LoadFromMemory, and the
    // nodes keep their own wstring copies.
    FreeMemory(buffer);
    return root;
}

XMLNode* XMLReader::LoadFromMemory(const void* data, int32_t size, const wchar_t* path)
{
    const wchar_t* name = path ? path : L"";
    XmlPullReader reader;
    // The sign is tested before the cast, which would turn -1 into a huge length.
    if (size < 0 || !reader.SetInput(data, static_cast<size_t>(size)))
    {
        LogError(L"Failed to created memory stream from XML file");
        return nullptr;
    }
    if (!reader.Create())
    {
        ASSERT(false, L"Could not create XML reader");
        return nullptr;
    }

    XmlNodeType type = XmlNodeType::None;
    // Stops on the root element without reading past it, since ReadNode expects the reader to
    // stand on the element it builds. A declaration or comment before the root is passed over
    // here.
    while (reader.Read(type))
    {
        if (type == XmlNodeType::Element)
            break;
    }
    if (type != XmlNodeType::Element)
        return nullptr;

    XMLNode* root = ReadNode(&reader);
    ASSERT(root != nullptr, L"Could not find root node in %s", name);
    return root;
}

XMLNode* XMLReader::ReadNode(XmlPullReader* reader)
{
    if (!reader)
    {
        ASSERT(false, L"Reader should not be NULL");
        return nullptr;
    }

    std::wstring name;
    if (!reader->GetQualifiedName(name))
    {
        ASSERT(false, L"XML node has no name");
        return nullptr;
    }
    if (name.empty())
        return nullptr;

    XMLNode* node = ENGINE_NEW XMLNode(name);
    if (!node)
        return nullptr;
    // Asked while the reader still stands on the element, before the attribute walk moves it. An
    // empty element such as <a/> has no end tag, so reading on for one would swallow the parent's
    // content.
    const bool empty = reader->IsEmptyElement();

    int attributeCount = 0;
    if (!reader->GetAttributeCount(attributeCount))
        ASSERT(false, L"Could not get attribute count from node %s", name);
    if (attributeCount > 0)
    {
        if (!reader->MoveToFirstAttribute())
        {
            ASSERT(false, L"Could not move to first attribute in node %s", name);
        }
        else
        {
            do
            {
                std::wstring attributeName;
                std::wstring value;
                bool hasName = reader->GetQualifiedName(attributeName) && !attributeName.empty();
                if (!hasName)
                {
                    ASSERT(false, L"Could not get the name of an attribute in node %s", name);
                    // In a do-while, continue jumps to the loop condition, so the reader still
                    // moves to the next attribute and only this one is dropped.
                    continue;
                }
                if (!reader->GetValue(value))
                {
                    ASSERT(false, L"Could not get the value of attribute %s in node %s", attributeName, name);
                    continue;
                }
                node->AddAttribute(attributeName.c_str(), value.c_str());
            } while (reader->MoveToNextAttribute());
        }
    }

    if (empty)
        return node;

    XmlNodeType type = XmlNodeType::None;
    while (reader->Read(type))
    {
        switch (type)
        {
        case XmlNodeType::Element:
        {
            // Recurses one level per nested element. On return the child's end tag has been
            // consumed, so the next EndElement seen in this loop is this node's own.
            XMLNode* child = ReadNode(reader);
            if (child)
            {
                node->AddChild(child);
                // AddChild took the parent's reference; this gives up the one from creation,
                // leaving the parent as sole owner.
                child->RemoveReference();
            }
            break;
        }
        case XmlNodeType::Attribute:
            ASSERT(false, L"Found additional attributes that were not added initially in node %s", name);
            break;
        case XmlNodeType::Text:
        {
            std::wstring text;
            if (!reader->GetValue(text))
            {
                ASSERT(false, L"Could not get the text of node %s", name);
                break;
            }
            // Runs once per text piece: <a>x<b/>y</a> sets "x", then "y".
            node->SetInnerText(text);
            break;
        }
        case XmlNodeType::EndElement:
            return node;
        default:
            break;
        }
    }
    // Reached when the input ends before the end tag; the node is returned with what was gathered
    // so far.
    return node;
}
