#pragma once
// One element of an XML document: its name, attributes, the last piece of text met
// directly inside it, and its child elements in document order. Nodes are reference
// counted; a node holds one reference on each child, so releasing the root releases the
// whole tree.

#include "Core/RefObject.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class XMLNode : public virtual RefObject
{
public:
    typedef Map<std::wstring, std::wstring> AttributeMap;

    explicit XMLNode(const std::wstring& name);
    ~XMLNode() override;

    // Reports a name that is already there; the new value replaces the old in any case.
    void AddAttribute(const wchar_t* name, const wchar_t* value);
    // The value of the first attribute, in name order, whose name matches ignoring case;
    // null when none.
    const wchar_t* GetAttribute(const wchar_t* name) const;
    // The attribute as a number; the default when it is absent or out of range. Text that
    // is not a number gives 0.
    float GetAttributeFloat(const wchar_t* name, float defaultValue) const;
    // The number of children with the name, ignoring case.
    int32_t CountChildren(const wchar_t* name) const;
    // The index-th (from 0) child with the name, ignoring case; null when there is none,
    // which is reported when required.
    XMLNode* GetChild(const wchar_t* name, int32_t index, bool required) const;

    // Appends a child and takes a reference on it.
    void AddChild(XMLNode* child);
    void SetInnerText(const std::wstring& text);

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetInnerText() const { return m_innerText; }
    bool HasText() const { return m_hasText; }
    const AttributeMap& GetAttributes() const { return m_attributes; }
    const Vector<XMLNode*>& GetChildren() const { return m_children; }

private:
    std::wstring m_name;
    std::wstring m_innerText;
    bool m_hasText = false;
    AttributeMap m_attributes;
    Vector<XMLNode*> m_children;
};
