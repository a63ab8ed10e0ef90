#pragma once
// The reading side of the binary archives (see OutputArchive). Every operation leaves
// its outcome in GetStatus(): 0 ok, 1 error, 2 short read.

#include "Core/Archive/ArchiveStatus.h"
#include "Core/IO/IOUtilities.h"

#include <cstdint>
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

    float ReadFloat();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int16_t ReadInt16();
    int8_t ReadInt8();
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
    ArchiveStatus m_status = ArchiveOk;
    int32_t m_bytesMoved = 0;
    int32_t m_version = 0;
    bool m_trace = false;
    LogFile m_traceLog;

private:
    void BeginOperation();
    // Reads the count of a string; returns it, or -1 when nothing further must be read.
    int32_t ReadStringCount(int64_t bytesPerUnit);
};
