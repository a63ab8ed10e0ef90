/*
 * Turns numbers, vectors and strings into bytes and hands them to the virtual Write of a derived
 * archive. Numbers go out as they lie in memory, without a tag for their type, so a reader must
 * ask for the same types in the same order. A string is a 32-bit count followed by its text
 * without a terminator; wide text is converted to UTF-16 on the way. m_status and m_bytesMoved are
 * replaced by each write, so an earlier failure is lost unless the caller checks in between.
 */
#include "Core/Archive/OutputArchive.h"

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"

#include <cstring>

OutputArchive::OutputArchive()
{
    m_trace = false;
    // m_trace ends up true only when the log is open, so the writes below need to test nothing
    // else.
    if (TORVELLAN_ARCHIVE_TRACE)
        m_trace = m_traceLog.Open(L"OutputArchiveLog.txt", "w");
}

OutputArchive::~OutputArchive()
{
    if (m_traceLog.IsOpen())
        m_traceLog.Close();
}

void OutputArchive::BeginOperation()
{
    m_status = ArchiveOk;
    m_bytesMoved = 0;
}

void OutputArchive::WriteFloat(float value)
{
    BeginOperation();
    Write(&value, 4);
    if (m_trace)
        m_traceLog.Write(L"float32 %f \n", static_cast<double>(value));
}

void OutputArchive::WriteInt32(int32_t value)
{
    BeginOperation();
    Write(&value, 4);
    if (m_trace)
        m_traceLog.Write(L"int32 %i \n", value);
}

void OutputArchive::WriteUInt32(uint32_t value)
{
    BeginOperation();
    Write(&value, 4);
    if (m_trace)
        m_traceLog.Write(L"uint32 %u \n", value);
}

void OutputArchive::WriteInt16(int16_t value)
{
    BeginOperation();
    Write(&value, 2);
    if (m_trace)
        m_traceLog.Write(L"int16 %i \n", static_cast<int>(value));
}

void OutputArchive::WriteInt8(int8_t value)
{
    BeginOperation();
    Write(&value, 1);
    if (m_trace)
        m_traceLog.Write(L"int8 %i \n", static_cast<int>(value));
}

void OutputArchive::WriteBool(bool value)
{
    BeginOperation();
    uint8_t byte = value ? 1 : 0;
    Write(&byte, 1);
    if (m_trace)
        m_traceLog.Write(L"uint8 %u \n", static_cast<unsigned>(byte));
}

// Our wide characters are code points; on disk they are UTF-16 units. A lone surrogate
// is kept as the unit it is; a value outside Unicode becomes U+FFFD.
namespace
{
int EncodeUtf16(wchar_t character, uint16_t units[2])
{
    // The unsigned cast turns a negative wchar_t into a huge value, which the next test then
    // catches.
    uint32_t c = static_cast<uint32_t>(character);
    if (c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x10000)
    {
        units[0] = static_cast<uint16_t>(c);
        return 1;
    }
    // Leaves 20 bits, split into two halves of 10. For 0x1F600 the rest is 0xF600, which gives
    // 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    c -= 0x10000;
    units[0] = static_cast<uint16_t>(0xD800 + (c >> 10));
    units[1] = static_cast<uint16_t>(0xDC00 + (c & 0x3FF));
    return 2;
}
} // namespace

// Goes over the text twice, because the count stands before the units and a character may take one
// unit or two. Both passes use EncodeUtf16, so the count always matches what follows it.
void OutputArchive::WriteUtf16(const wchar_t* text)
{
    BeginOperation();
    // The count of units first; then the units, little-endian, a piece at a time.
    uint64_t units = 0;
    if (text)
    {
        uint16_t scratch[2];
        for (const wchar_t* p = text; *p; ++p)
            units += static_cast<uint64_t>(EncodeUtf16(*p, scratch));
    }
    // Keeps the text's size in bytes within 32 bits too: at most 1073741823 units of 2 bytes.
    if (units > 0x7FFFFFFFu / 2)
    {
        m_status = ArchiveError;
        return;
    }
    int32_t count = static_cast<int32_t>(units);
    Write(&count, 4);
    if (m_trace)
        m_traceLog.Write(L"int32 %i \n", count);
    // A null or empty text ends here with only its count of 0 written, so a reader cannot tell one
    // from the other.
    if (m_status == ArchiveOk && count >= 1)
    {
        uint8_t piece[1024];
        size_t filled = 0;
        int32_t moved = 0;
        for (const wchar_t* p = text; *p && m_status == ArchiveOk; ++p)
        {
            uint16_t encoded[2];
            const int n = EncodeUtf16(*p, encoded);
            for (int i = 0; i < n; ++i)
            {
                // Split by hand, low byte first, so the order does not depend on the machine.
                piece[filled++] = static_cast<uint8_t>(encoded[i] & 0xFF);
                piece[filled++] = static_cast<uint8_t>(encoded[i] >> 8);
            }
            // Room is left for a pair of units; a failed write ends the string.
            if (filled > sizeof(piece) - 4)
            {
                Write(piece, static_cast<int32_t>(filled));
                moved += m_bytesMoved;
                filled = 0;
            }
        }
        if (filled > 0 && m_status == ArchiveOk)
        {
            Write(piece, static_cast<int32_t>(filled));
            moved += m_bytesMoved;
        }
        // The sum over the pieces; each Write reports only its own bytes. The 4 bytes of the count
        // are not included.
        m_bytesMoved = moved;
        if (m_trace)
            m_traceLog.Write(L"string: %s\n", text);
    }
}

void OutputArchive::WriteWString(const wchar_t* text)
{
    WriteUtf16(text);
}

void OutputArchive::WriteWString(const std::wstring& text)
{
    // Passed on as a C string, so the text ends at the first NUL the string holds.
    WriteUtf16(text.c_str());
}

void OutputArchive::WriteString(const char* text)
{
    BeginOperation();
    size_t length = text ? std::strlen(text) : 0;
    // The count is a signed 32-bit number on disk; a longer text is refused before anything is
    // written.
    if (length > 0x7FFFFFFFu)
    {
        m_status = ArchiveError;
        return;
    }
    int32_t count = static_cast<int32_t>(length);
    Write(&count, 4);
    if (m_trace)
        m_traceLog.Write(L"int32 %i \n", count);
    // The text follows only a count that was written in full.
    if (m_status == ArchiveOk && count >= 1)
    {
        Write(text, count);
        if (m_trace)
            m_traceLog.Write(L"string: %S\n", text);
    }
}

void OutputArchive::WriteVector3(const Vector3& value)
{
    BeginOperation();
    // Copied into an array so that the components go out in one write of 12 bytes, whatever the
    // layout of Vector3.
    float v[3] = {value.x, value.y, value.z};
    Write(v, 12);
    if (m_trace)
        m_traceLog.Write(L"vector3\n");
}

void OutputArchive::WriteVector2(const Vector2& value)
{
    BeginOperation();
    float v[2] = {value.x, value.y};
    Write(v, 8);
    if (m_trace)
        m_traceLog.Write(L"vector2\n");
}

void OutputArchive::WriteIntVector2(const IntVector2& value)
{
    BeginOperation();
    // The casts fix the stored form at two 32-bit integers, which is what ReadIntVector2 takes
    // back.
    int32_t v[2] = {static_cast<int32_t>(value.x), static_cast<int32_t>(value.y)};
    Write(v, 8);
    if (m_trace)
        m_traceLog.Write(L"intvector2\n");
}
