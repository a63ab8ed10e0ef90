#pragma once
// The reading side of the binary archives (see OutputArchive). Every operation leaves
// its outcome in GetStatus(): 0 ok, 1 error, 2 short read.

#include "Core/Archive/ArchiveStatus.h"
#include "Core/IO/IOUtilities.h"

#include <cstdint>
#include <cstring>
#include <string>

class Vector2;
class Vector3;
class IntVector2;

class InputArchive
{
public:
    InputArchive();
    virtual ~InputArchive();

    virtual void Read(void* data, int32_t size) = 0;
    virtual void Seek(int32_t position) = 0;
    virtual int32_t Tell() = 0;
    virtual int32_t Size() = 0;
    // Reads size bytes that begin offset bytes after the current position, without
    // moving the position.
    virtual bool ReadAhead(void* data, int32_t size, int32_t offset) = 0;

    // Moves the read position bytes forward, over data the reader does not take. A skip
    // that would move backwards or past the end is refused: status 1, and the position
    // goes to the end, so that a reader looping until the end stops there.
    bool Skip(int64_t bytes);
    // For a reader that finds a value no writer makes: nothing after it can be trusted.
    // Status 1 and the position at the end, as a refused skip leaves them.
    void MarkDamaged();

    // The typed reads take their bytes straight from the bytes in memory when those hold
    // them all (inline: a read per field is the common case); otherwise through Read.
    float ReadFloat()
    {
        float value;
        return TakeFromMemory(value) ? value : ReadFloatThrough();
    }
    int32_t ReadInt32()
    {
        int32_t value;
        return TakeFromMemory(value) ? value : ReadInt32Through();
    }
    uint32_t ReadUInt32()
    {
        uint32_t value;
        return TakeFromMemory(value) ? value : ReadUInt32Through();
    }
    int16_t ReadInt16()
    {
        int16_t value;
        return TakeFromMemory(value) ? value : ReadInt16Through();
    }
    int8_t ReadInt8()
    {
        int8_t value;
        return TakeFromMemory(value) ? value : ReadInt8Through();
    }
    // True for any non-zero byte.
    bool ReadBool();
    // A new zero-terminated buffer from the memory manager (free it with FreeMemory), or
    // null for an empty string or when the count could not be read. A count larger than
    // the rest of the archive is refused: status 2, the rest is skipped, null.
    wchar_t* ReadWString();
    void ReadWString(std::wstring& out);
    char* ReadString();
    void ReadString(std::string& out);
    void ReadVector3(Vector3& out);
    void ReadVector2(Vector2& out);
    void ReadIntVector2(IntVector2& out);

    ArchiveStatus GetStatus() const { return m_status; }
    int32_t GetBytesMoved() const { return m_bytesMoved; }
    // The format version the owner of the stream read from its header; the archive
    // itself never sets it.
    int32_t GetVersion() const { return m_version; }
    void SetVersion(int32_t version) { m_version = version; }

protected:
    // Read and Seek over the bytes in memory (below): a read cut short by the end copies
    // what is left and reports status 2; no bytes, or a negative size, report status 1.
    // A position outside 1..size reports status 1 and is clamped into 0..size.
    void ReadMemory(void* data, int32_t size);
    void SeekMemory(int32_t position);

    ArchiveStatus m_status = ArchiveOk;
    int32_t m_bytesMoved = 0;
    int32_t m_version = 0;
    bool m_trace = false;
    LogFile m_traceLog;

    // An archive whose bytes are all in memory keeps them here, with its read position:
    // the typed reads then take their bytes straight from them instead of through the
    // virtual Read, a call per field. Null for an archive that reads only through Read.
    const unsigned char* m_memory = nullptr;
    int32_t m_memorySize = 0;
    int32_t m_memoryPosition = 0;

private:
    // Takes the value's bytes from the bytes in memory when they hold them all and no trace
    // is written: status 0, the position moved on. False, with nothing changed, otherwise.
    template <typename T>
    bool TakeFromMemory(T& value)
    {
        if (m_trace || !m_memory || m_memoryPosition < 0 ||
            static_cast<int32_t>(sizeof(T)) > m_memorySize - m_memoryPosition)
            return false;
        std::memcpy(&value, m_memory + m_memoryPosition, sizeof(T));
        m_memoryPosition += static_cast<int32_t>(sizeof(T));
        m_status = ArchiveOk;
        m_bytesMoved = static_cast<int32_t>(sizeof(T));
        return true;
    }
    // The typed reads through Read, with their trace.
    float ReadFloatThrough();
    int32_t ReadInt32Through();
    uint32_t ReadUInt32Through();
    int16_t ReadInt16Through();
    int8_t ReadInt8Through();
    void BeginOperation();
    // A typed read's bytes: from the bytes in memory when they hold them all, else
    // through Read, which reports a short read or an error as for any read.
    void ReadValueBytes(void* data, int32_t size);
    // Reads the count of a string; returns it, or -1 when nothing further must be read.
    int32_t ReadStringCount(int64_t bytesPerUnit);
    // Reads count UTF-16LE units and decodes them into text (room for count characters);
    // returns the number of characters. The status and the bytes moved are those of one
    // read of all the units.
    size_t ReadUtf16Text(int32_t count, wchar_t* text);
};
