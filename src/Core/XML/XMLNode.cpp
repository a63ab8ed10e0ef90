/*
 * Holds one element of an XML tree: its name, attributes, inner text and counted references to its
 * children. Lookups scan in stored order and compare names without regard to case, so the first
 * match wins. Releasing a node's last reference also releases its hold on the children, and so on
 * down the tree.
 */
#include "Core/XML/XMLNode.h"

#include "Core/Assert.h"

#include <cfloat>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace
{
bool EqualsIgnoringCase(const std::wstring& a, const wchar_t* b)
{
    size_t i = 0;
    for (; i < a.size(); ++i)
    {
        if (b[i] == 0 || std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    }
    // Both texts must end together, or "item" would equal "items".
    return b[i] == 0;
}
} // namespace

XMLNode::XMLNode(const std::wstring& name) : m_name(name) {}

XMLNode::~XMLNode()
{
    for (XMLNode* child : m_children)
    {
        if (child)
            child->RemoveReference();
    }
    m_children.clear();
}

void XMLNode::AddAttribute(const wchar_t* name, const wchar_t* value)
{
    if (!name || !value)
        return;
    std::wstring key = name;
    // The search happens before the store because operator[] would silently replace an earlier
    // value of the same name.
    ASSERT(m_attributes.find(key) == m_attributes.end(), L"Already found an attribute named %s", name);
    m_attributes[key] = value;
}

const wchar_t* XMLNode::GetAttribute(const wchar_t* name) const
{
    if (!name)
        return nullptr;
    for (const auto& attribute : m_attributes)
    {
        if (EqualsIgnoringCase(attribute.first, name))
            return attribute.second.c_str();
    }
    return nullptr;
}

float XMLNode::GetAttributeFloat(const wchar_t* name, float defaultValue) const
{
    const wchar_t* text = GetAttribute(name);
    if (!text)
        return defaultValue;
    // Text that does not start with a number gives 0, not the default, and trailing characters are
    // ignored: "12px" gives 12.
    double value = std::wcstod(text, nullptr);
    // wcstod returns plus or minus HUGE_VAL on overflow. "1e39" passes this test, as it fits a
    // double, and is caught by the float limit below.
    if (value == HUGE_VAL || value == -HUGE_VAL)
        return defaultValue;
    // A number beyond the float range would not survive the conversion either.
    if (std::fabs(value) > FLT_MAX)
        return defaultValue;
    return static_cast<float>(value);
}

int32_t XMLNode::CountChildren(const wchar_t* name) const
{
    if (!name)
        return 0;
    int32_t count = 0;
    for (const XMLNode* child : m_children)
    {
        if (EqualsIgnoringCase(child->m_name, name))
            ++count;
    }
    return count;
}

XMLNode* XMLNode::GetChild(const wchar_t* name, int32_t index, bool required) const
{
    if (name && index >= 0)
    {
        // The index counts only children with this name: among a, b, a, index 1 of "a" is the
        // third child.
        int32_t seen = 0;
        for (XMLNode* child : m_children)
        {
            if (EqualsIgnoringCase(child->m_name, name))
            {
                if (seen == index)
                    return child;
                ++seen;
            }
        }
    }
    if (required)
        ASSERT(false, L"Could not find child node %s (index count %d)", name ? name : L"", index);
    return nullptr;
}

void XMLNode::AddChild(XMLNode* child)
{
    // Null is refused because CountChildren and GetChild dereference the stored children without a
    // test.
    if (!child)
        return;
    // The node takes a reference of its own, which the destructor gives back; the caller still has
    // to release the one it holds.
    child->AddReference();
    m_children.push_back(child);
}

void XMLNode::SetInnerText(const std::wstring& text)
{
    m_innerText = text;
    // Set for an empty text too, so the flag tells text that was set from text that never was.
    m_hasText = true;
}
