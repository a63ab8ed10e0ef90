#pragma once
// A forward-only XML reader over a document held in memory: it stands on one node at a
// time (element, text, end element, ...) and, on an element, can walk its attributes.
// Names and values come back as wide text. Documents with a document type declaration
// are refused (reading stops there with an error), so no entity is ever expanded from a
// declaration inside the file and nothing is fetched from outside.

#include <cstddef>
#include <string>

namespace Platform
{
enum class XmlNodeType
{
    None,
    Element,
    Attribute,
    Text,
    CData,
    ProcessingInstruction,
    Comment,
    DocumentType,
    Whitespace,
    EndElement,
    Other,
};

class XmlPullReader
{
public:
    XmlPullReader();
    ~XmlPullReader();
    XmlPullReader(const XmlPullReader&) = delete;
    XmlPullReader& operator=(const XmlPullReader&) = delete;

    // Keeps a copy of the document's bytes (its encoding is taken from the byte-order
    // mark or the declaration). False when the copy cannot be made.
    bool SetInput(const void* data, size_t size);
    // Makes the parser over the input; false when it cannot be created.
    bool Create();

    // Moves to the next node. False at the end of the document and after an error, which
    // ends the document for good (HadError tells them apart).
    bool Read(XmlNodeType& type);
    bool HadError() const { return m_error; }

    // Of the current node (an element or, while walking them, an attribute).
    bool GetQualifiedName(std::wstring& out) const;
    bool GetValue(std::wstring& out) const;
    bool IsEmptyElement() const;
    bool GetAttributeCount(int& count) const;
    bool MoveToFirstAttribute();
    bool MoveToNextAttribute();

private:
    bool Start(size_t pieceSize);
    int Advance();

    void* m_reader = nullptr;
    size_t m_pieceSize = 0;
    size_t m_delivered = 0;
    void* m_feed = nullptr;
    std::string m_input;
    bool m_error = false;
    bool m_finished = false;
};
} // namespace Platform
