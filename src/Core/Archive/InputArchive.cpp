/*
 * Turns the raw bytes of an archive into numbers, vectors and strings. A value is copied straight
 * from m_memory when the whole of it is there, and otherwise fetched through the virtual Read that
 * a derived archive supplies. A string begins with a 32-bit count, which is checked against the
 * rest of the archive before any text is allocated or read. All operations share m_status and
 * m_bytesMoved, so these describe the latest one only. Nothing in the data names its type: values
 * must be read in the order and with the types they were written.
 */
#include "Core/Archive/InputArchive.h"

#include "Core/Assert.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/STL/STLTypes.h"
#include "Core/WideFormat.h"

#include <cstring>

InputArchive::InputArchive()
{
    m_trace = false;
    // Tracing stays off when the log cannot be opened, so m_trace also means that the log is ready
    // for writing.
    if (TORVELLAN_ARCHIVE_TRACE)
        m_trace = m_traceLog.Open(L"InputArchiveLog.txt", "w");
}

InputArchive::~InputArchive()
{
    if (m_traceLog.IsOpen())
        m_traceLog.Close();
}

void InputArchive::BeginOperation()
{
    m_status = ArchiveOk;
    m_bytesMoved = 0;
}

void InputArchive::ReadValueBytes(void* data, int32_t size)
{
    // All or nothing: a value that is only partly in memory goes to Read, which then reports the
    // short read. Comparing with the bytes left, rather than adding size to the position, keeps
    // the test free of overflow.
    if (m_memory && m_memoryPosition >= 0 && size <= m_memorySize - m_memoryPosition)
    {
        std::memcpy(data, m_memory + m_memoryPosition, static_cast<size_t>(size));
        m_memoryPosition += size;
        m_status = ArchiveOk;
        m_bytesMoved = size;
        return;
    }
    Read(data, size);
}

void InputArchive::ReadMemory(void* data, int32_t size)
{
    m_status = ArchiveOk;
    m_bytesMoved = 0;
    if (!m_memory || !data || size < 0)
    {
        m_status = ArchiveError;
        return;
    }
    // With 20 bytes in memory, position 15 and size 8, left is 5: five bytes are copied, the
    // position stops at 20 and the status is ArchiveShortRead. A size of 0 moves nothing and stays
    // ArchiveOk.
    int32_t left = m_memorySize - m_memoryPosition;
    int32_t n = size < left ? size : left;
    if (n > 0)
    {
        std::memcpy(data, m_memory + m_memoryPosition, static_cast<size_t>(n));
        m_memoryPosition += n;
    }
    else
    {
        n = 0;
    }
    m_bytesMoved = n;
    if (n < size)
        m_status = ArchiveShortRead;
}

void InputArchive::SeekMemory(int32_t position)
{
    m_status = ArchiveOk;
    if (position <= 0 || position > m_memorySize)
        m_status = ArchiveError;
    if (position < 0)
        position = 0;
    if (position > m_memorySize)
        position = m_memorySize;
    m_memoryPosition = position;
}

// Checks the distance against Size and Tell before moving, in 64 bits so that a huge count from
// the data cannot wrap. At position 40 of 100, a skip of 60 lands on the end, while 61 is refused.
bool InputArchive::Skip(int64_t bytes)
{
    const int64_t position = Tell();
    const int64_t size = Size();
    if (bytes < 0 || position < 0 || bytes > size - position)
    {
        Seek(static_cast<int32_t>(size));
        // Set after Seek, which writes its own outcome to m_status.
        m_status = ArchiveError;
        m_bytesMoved = 0;
        return false;
    }
    m_status = ArchiveOk;
    if (bytes > 0)
        Seek(static_cast<int32_t>(position + bytes));
    m_bytesMoved = 0;
    // Success is judged by where the position ended up, not by what Seek reported. Tell overwrites
    // m_status as well, so the final status is set after it.
    const bool moved = Tell() == position + bytes;
    m_status = moved ? ArchiveOk : ArchiveError;
    return moved;
}

void InputArchive::MarkDamaged()
{
    const int32_t size = Size();
    if (size >= 0)
        Seek(size);
    // Has to come last: Size and Seek both replace m_status, and a successful Seek to the end
    // would otherwise hide the damage.
    m_status = ArchiveError;
    m_bytesMoved = 0;
}

// The slow path of ReadFloat, taken when a trace is written or memory does not hold all four
// bytes. The value starts at 0, so a read that delivers nothing returns 0; only the status tells
// that from a stored 0. The integer versions below work the same way.
float InputArchive::ReadFloatThrough()
{
    BeginOperation();
    float value = 0.0f;
    ReadValueBytes(&value, 4);
    if (m_trace)
        m_traceLog.Write(L"float32 %f \n", static_cast<double>(value));
    return value;
}

int32_t InputArchive::ReadInt32Through()
{
    BeginOperation();
    int32_t value = 0;
    ReadValueBytes(&value, 4);
    if (m_trace)
        m_traceLog.Write(L"int32 %i \n", value);
    return value;
}

uint32_t InputArchive::ReadUInt32Through()
{
    BeginOperation();
    uint32_t value = 0;
    ReadValueBytes(&value, 4);
    if (m_trace)
        m_traceLog.Write(L"uint32 %u \n", value);
    return value;
}

int16_t InputArchive::ReadInt16Through()
{
    BeginOperation();
    int16_t value = 0;
    ReadValueBytes(&value, 2);
    if (m_trace)
        m_traceLog.Write(L"int16 %i \n", static_cast<int>(value));
    return value;
}

int8_t InputArchive::ReadInt8Through()
{
    BeginOperation();
    int8_t value = 0;
    ReadValueBytes(&value, 1);
    if (m_trace)
        m_traceLog.Write(L"int8 %i \n", static_cast<int>(value));
    return value;
}

bool InputArchive::ReadBool()
{
    BeginOperation();
    uint8_t byte = 0;
    ReadValueBytes(&byte, 1);
    if (m_trace)
        m_traceLog.Write(L"uint8 %u \n", static_cast<unsigned>(byte));
    return byte != 0;
}

// The common start of the string reads. A result of -1 covers both an empty string and a failure:
// a count below 1 leaves the status at ArchiveOk, a count that cannot be read or does not fit
// leaves an error or a short read.
int32_t InputArchive::ReadStringCount(int64_t bytesPerUnit)
{
    BeginOperation();
    int32_t count = 0;
    Read(&count, 4);
    if (m_status != ArchiveOk)
        return -1;
    if (m_trace)
        m_traceLog.Write(L"int32 %i \n", count);
    if (count < 1)
        return -1;

    // A damaged count must neither allocate more than the archive could hold nor read
    // past its end: the text has to fit in what is left.
    int32_t position = Tell();
    if (m_status != ArchiveOk)
        return -1;
    int32_t size = Size();
    if (m_status != ArchiveOk)
        return -1;
    int64_t left = static_cast<int64_t>(size) - position;
    // Multiplied in 64 bits, as the count comes straight from the data. Ten units of 2 bytes need
    // 20 bytes; with 12 left the string is refused and the rest of the archive skipped.
    if (static_cast<int64_t>(count) * bytesPerUnit > left)
    {
        LogError(L"Archive string of %d characters is longer than the %d bytes left.", count,
                 static_cast<int32_t>(left < 0 ? 0 : left));
        if (left > 0)
            Seek(size);
        // Written after Seek, which would replace the status with its own.
        m_status = ArchiveShortRead;
        m_bytesMoved = 0;
        return -1;
    }
    return count;
}

namespace
{
// UTF-16LE units back to code points, as Utf16LeToWide decodes them: a high surrogate
// followed by a low one makes one character, any other unit stands for itself. The units
// may come in pieces: a high surrogate at the end of a piece that more units follow waits
// in `pending` (0 when none waits). Writes to text[written...], never more characters
// than units.
void DecodeUtf16LePiece(const unsigned char* bytes, size_t units, bool moreFollow, uint32_t& pending, wchar_t* text,
                        size_t& written)
{
    for (size_t i = 0; i < units; ++i)
    {
        const uint32_t unit = static_cast<uint32_t>(bytes[2 * i]) | (static_cast<uint32_t>(bytes[2 * i + 1]) << 8);
        if (pending != 0)
        {
            // The waiting high surrogate is settled first. If this unit does not complete it, it
            // is written alone and the unit goes on to the checks below, since it may itself begin
            // a pair.
            const uint32_t high = pending;
            pending = 0;
            if (unit >= 0xDC00 && unit <= 0xDFFF)
            {
                // Each half carries 10 bits above the first 0x10000 code points. For 0xD83D and
                // 0xDE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                text[written++] = static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                continue;
            }
            text[written++] = static_cast<wchar_t>(high);
        }
        // A high surrogate waits only if another unit is still to come. As the very last unit it
        // is written at once, so nothing is left in pending when the text ends.
        if (unit >= 0xD800 && unit <= 0xDBFF && (i + 1 < units || moreFollow))
        {
            pending = unit;
            continue;
        }
        text[written++] = static_cast<wchar_t>(unit);
    }
}
} // namespace

size_t InputArchive::ReadUtf16Text(int32_t count, wchar_t* text)
{
    uint32_t pending = 0;
    size_t written = 0;
    // Cannot overflow for a count from ReadStringCount, which has already made sure that count * 2
    // bytes fit in the archive's 32-bit size.
    const int32_t bytes = count * 2;
    // Straight from the bytes in memory when they hold the whole text.
    if (!m_trace && m_memory && m_memoryPosition >= 0 && bytes <= m_memorySize - m_memoryPosition)
    {
        DecodeUtf16LePiece(m_memory + m_memoryPosition, static_cast<size_t>(count), false, pending, text, written);
        m_memoryPosition += bytes;
        m_status = ArchiveOk;
        m_bytesMoved = bytes;
        return written;
    }
    // Otherwise through Read, a piece at a time. The units a read leaves unfilled are
    // zero, and after a failed read nothing more is read.
    const int32_t PieceUnits = 512;
    unsigned char piece[2 * PieceUnits];
    int32_t left = count;
    int32_t moved = 0;
    bool failed = false;
    // A text of 1200 units is taken as 512, 512 and 176. pending carries a pair split between two
    // pieces. After a failure the loop goes on with zeroed pieces, so the rest of the text becomes
    // NUL characters and m_status keeps the failure.
    while (left > 0)
    {
        const int32_t units = left < PieceUnits ? left : PieceUnits;
        std::memset(piece, 0, static_cast<size_t>(units) * 2);
        if (!failed)
        {
            Read(piece, units * 2);
            moved += m_bytesMoved;
            failed = m_status != ArchiveOk;
        }
        left -= units;
        DecodeUtf16LePiece(piece, static_cast<size_t>(units), left > 0, pending, text, written);
    }
    m_bytesMoved = moved;
    return written;
}

wchar_t* InputArchive::ReadWString()
{
    int32_t count = ReadStringCount(2);
    if (count < 0)
        return nullptr;

    // One character per unit is enough, because a pair of units shrinks to one character; the
    // extra one is the terminator. The size is computed in 64 bits since Allocate is given a
    // 32-bit one.
    uint64_t bufferBytes = (static_cast<uint64_t>(count) + 1) * sizeof(wchar_t);
    wchar_t* text = bufferBytes <= 0xFFFFFFFFu ? static_cast<wchar_t*>(Allocate(static_cast<uint32_t>(bufferBytes))) : nullptr;
    if (!text)
    {
        m_status = ArchiveError;
        return nullptr;
    }
    // The terminator goes where decoding stopped, which is before count when the text holds
    // surrogate pairs. A short read still returns the buffer, so the caller must check the status
    // as well as the pointer.
    text[ReadUtf16Text(count, text)] = 0;

    if (m_trace && m_bytesMoved > 0)
        m_traceLog.Write(L"string: %s\n", text);
    return text;
}

void InputArchive::ReadWString(std::wstring& out)
{
    out.clear();
    int32_t count = ReadStringCount(2);
    if (count < 0)
        return;
    // Decoded straight into the string (a save reads a string for every name it holds),
    // which ends at a NUL as the terminated form does.
    out.resize(static_cast<size_t>(count));
    const size_t length = ReadUtf16Text(count, &out[0]);
    // Looks for a NUL inside the text. For one plain character and one pair, count is 3 and length
    // 2; the unused third place is still 0 from the resize, so end is 2 as well. Without any NUL,
    // find returns npos and length is kept.
    const size_t end = out.find(L'\0');
    out.resize(end < length ? end : length);
    if (m_trace && m_bytesMoved > 0)
        m_traceLog.Write(L"string: %s\n", out.c_str());
}

char* InputArchive::ReadString()
{
    int32_t count = ReadStringCount(1);
    if (count < 0)
        return nullptr;

    char* text = static_cast<char*>(Allocate(static_cast<uint32_t>(count) + 1));
    if (!text)
    {
        m_status = ArchiveError;
        return nullptr;
    }
    // Cleared beforehand so that a short read leaves zeros behind the bytes it got, not whatever
    // the block held.
    std::memset(text, 0, static_cast<size_t>(count) + 1);
    Read(text, count);
    text[count] = 0;

    if (m_trace && m_bytesMoved > 0)
        m_traceLog.Write(L"string: %S\n", text);
    return text;
}

void InputArchive::ReadString(std::string& out)
{
    out.clear();
    char* text = ReadString();
    if (text)
    {
        // Assigning from a C string copies up to the first NUL. The buffer belongs to this method
        // after ReadString returns it, so it is freed here once copied.
        out = text;
        FreeMemory(text);
    }
}

void InputArchive::ReadVector3(Vector3& out)
{
    BeginOperation();
    // Filled with the present components, so a read that delivers nothing leaves the vector as it
    // was. The two other vector reads do the same.
    float v[3] = {out.x, out.y, out.z};
    ReadValueBytes(v, 12);
    out.x = v[0];
    out.y = v[1];
    out.z = v[2];
    if (m_trace)
        m_traceLog.Write(L"vector3\n");
}

void InputArchive::ReadVector2(Vector2& out)
{
    BeginOperation();
    float v[2] = {out.x, out.y};
    ReadValueBytes(v, 8);
    out.x = v[0];
    out.y = v[1];
    if (m_trace)
        m_traceLog.Write(L"vector2\n");
}

void InputArchive::ReadIntVector2(IntVector2& out)
{
    BeginOperation();
    int32_t v[2] = {static_cast<int32_t>(out.x), static_cast<int32_t>(out.y)};
    ReadValueBytes(v, 8);
    out.x = v[0];
    out.y = v[1];
    if (m_trace)
        m_traceLog.Write(L"intvector2\n");
}
