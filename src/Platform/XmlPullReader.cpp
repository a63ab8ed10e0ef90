#include "Platform/XmlPullReader.h"

#include "Platform/TextEncoding.h"

#include <climits>
#include <cstring>
#include <new>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>

namespace Platform
{
namespace
{
xmlTextReaderPtr Handle(void* reader)
{
    return static_cast<xmlTextReaderPtr>(reader);
}

// Parse errors end the document; they are not printed.
void IgnoreError(void*, const char*, xmlParserSeverities, xmlTextReaderLocatorPtr) {}
// Encoding and input errors bypass the reader's handler.
void IgnoreGenericError(void*, const char*, ...) {}

std::wstring FromUtf8(const xmlChar* text)
{
    return NarrowToWide(reinterpret_cast<const char*>(text));
}

// The document reaches the parser through a read callback, in pieces of the size the
// reader chooses. Large pieces parse fast; but a fault ends the whole piece it lies in, so
// the nodes of that piece before the fault would be lost. A document that turns out to be
// broken is therefore read again one byte at a time up to the node already reached, which
// gives every node before the fault, as a streaming reader would.
const size_t FastFeedSize = 4096;
const size_t ExactFeedSize = 1;

struct Feed
{
    const std::string* input;
    size_t position;
    size_t pieceSize;
};

int FeedRead(void* context, char* buffer, int length)
{
    Feed* feed = static_cast<Feed*>(context);
    size_t left = feed->input->size() - feed->position;
    size_t count = left < feed->pieceSize ? left : feed->pieceSize;
    if (length >= 0 && count > static_cast<size_t>(length))
        count = static_cast<size_t>(length);
    if (count > 0)
        std::memcpy(buffer, feed->input->data() + feed->position, count);
    feed->position += count;
    return static_cast<int>(count);
}

int FeedClose(void*)
{
    return 0;
}
} // namespace

XmlPullReader::XmlPullReader() {}

XmlPullReader::~XmlPullReader()
{
    if (m_reader)
        xmlFreeTextReader(Handle(m_reader));
    m_reader = nullptr;
    delete static_cast<Feed*>(m_feed);
    m_feed = nullptr;
}

bool XmlPullReader::SetInput(const void* data, size_t size)
{
    if (!data && size > 0)
        return false;
    if (size > static_cast<size_t>(INT_MAX))
        return false;
    m_input.assign(static_cast<const char*>(data), size);
    return true;
}

bool XmlPullReader::Start(size_t pieceSize)
{
    if (m_reader)
    {
        xmlFreeTextReader(Handle(m_reader));
        m_reader = nullptr;
    }
    if (!m_feed)
        m_feed = new (std::nothrow) Feed;
    if (!m_feed)
        return false;
    *static_cast<Feed*>(m_feed) = Feed{&m_input, 0, pieceSize};
    m_pieceSize = pieceSize;
    m_delivered = 0;
    xmlInitParser();
    xmlSetGenericErrorFunc(nullptr, IgnoreGenericError);
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlTextReaderPtr reader = xmlReaderForIO(FeedRead, FeedClose, m_feed, nullptr, nullptr, options);
    if (!reader)
        return false;
    xmlTextReaderSetErrorHandler(reader, IgnoreError, nullptr);
    m_reader = reader;
    return true;
}

bool XmlPullReader::Create()
{
    m_error = false;
    m_finished = false;
    if (m_input.empty())
    {
        // An empty document: nothing to read.
        if (m_reader)
            xmlFreeTextReader(Handle(m_reader));
        m_reader = nullptr;
        m_finished = true;
        return true;
    }
    return Start(FastFeedSize);
}

int XmlPullReader::Advance()
{
    int result = xmlTextReaderRead(Handle(m_reader));
    if (result < 0 && m_pieceSize != ExactFeedSize)
    {
        // Read the broken document again, finely, up to where the caller stands.
        const size_t reached = m_delivered;
        if (!Start(ExactFeedSize))
            return -1;
        for (size_t i = 0; i < reached; ++i)
        {
            if (xmlTextReaderRead(Handle(m_reader)) != 1)
                return -1;
        }
        m_delivered = reached;
        result = xmlTextReaderRead(Handle(m_reader));
    }
    if (result == 1)
        ++m_delivered;
    return result;
}

bool XmlPullReader::Read(XmlNodeType& type)
{
    type = XmlNodeType::None;
    if (m_finished || !m_reader)
        return false;
    int result = Advance();
    if (result != 1)
    {
        m_finished = true;
        m_error = result < 0;
        return false;
    }
    switch (xmlTextReaderNodeType(Handle(m_reader)))
    {
    case XML_READER_TYPE_ELEMENT: type = XmlNodeType::Element; break;
    case XML_READER_TYPE_ATTRIBUTE: type = XmlNodeType::Attribute; break;
    case XML_READER_TYPE_TEXT: type = XmlNodeType::Text; break;
    case XML_READER_TYPE_CDATA: type = XmlNodeType::CData; break;
    case XML_READER_TYPE_PROCESSING_INSTRUCTION: type = XmlNodeType::ProcessingInstruction; break;
    case XML_READER_TYPE_COMMENT: type = XmlNodeType::Comment; break;
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: type = XmlNodeType::Whitespace; break;
    case XML_READER_TYPE_END_ELEMENT: type = XmlNodeType::EndElement; break;
    case XML_READER_TYPE_DOCUMENT_TYPE:
        // Document type declarations are not accepted.
        m_finished = true;
        m_error = true;
        type = XmlNodeType::DocumentType;
        return false;
    default: type = XmlNodeType::Other; break;
    }
    return true;
}

bool XmlPullReader::GetQualifiedName(std::wstring& out) const
{
    out.clear();
    if (!m_reader || m_finished)
        return false;
    const xmlChar* name = xmlTextReaderConstName(Handle(m_reader));
    if (!name)
        return false;
    out = FromUtf8(name);
    return true;
}

bool XmlPullReader::GetValue(std::wstring& out) const
{
    out.clear();
    if (!m_reader || m_finished)
        return false;
    const xmlChar* value = xmlTextReaderConstValue(Handle(m_reader));
    if (!value)
        return false;
    out = FromUtf8(value);
    return true;
}

bool XmlPullReader::IsEmptyElement() const
{
    return m_reader && !m_finished && xmlTextReaderIsEmptyElement(Handle(m_reader)) == 1;
}

bool XmlPullReader::GetAttributeCount(int& count) const
{
    count = 0;
    if (!m_reader || m_finished)
        return false;
    int result = xmlTextReaderAttributeCount(Handle(m_reader));
    if (result < 0)
        return false;
    count = result;
    return true;
}

bool XmlPullReader::MoveToFirstAttribute()
{
    return m_reader && !m_finished && xmlTextReaderMoveToFirstAttribute(Handle(m_reader)) == 1;
}

bool XmlPullReader::MoveToNextAttribute()
{
    return m_reader && !m_finished && xmlTextReaderMoveToNextAttribute(Handle(m_reader)) == 1;
}
} // namespace Platform
