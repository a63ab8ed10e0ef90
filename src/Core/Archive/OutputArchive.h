#pragma once
// The writing side of the binary archives: a plain little-endian byte stream with no
// tags. The writer and the reader agree on the order and the types of the values.
// Every operation leaves its outcome in GetStatus() instead of returning it.

#include "Core/Archive/ArchiveStatus.h"
#include "Core/IO/IOUtilities.h"

#include <cstdint>
#include <string>

class Vector2;
class Vector3;
class IntVector2;

class OutputArchive
{
public:
    OutputArchive();
    virtual ~OutputArchive();

    virtual void Write(const void* data, int32_t size) = 0;
    virtual void Seek(int32_t position) = 0;
    virtual int32_t Tell() = 0;
    virtual int32_t Size() = 0;

    void WriteFloat(float value);
    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteInt16(int16_t value);
    void WriteInt8(int8_t value);
    // Written as exactly 0 or 1.
    void WriteBool(bool value);
    // An int32 count of UTF-16 units, then the UTF-16LE text without terminator.
    void WriteWString(const wchar_t* text);
    void WriteWString(const std::wstring& text);
    // An int32 byte count, then the bytes without terminator.
    void WriteString(const char* text);
    void WriteVector3(const Vector3& value);
    void WriteVector2(const Vector2& value);
    void WriteIntVector2(const IntVector2& value);

    ArchiveStatus GetStatus() const { return m_status; }
    int32_t GetBytesMoved() const { return m_bytesMoved; }

protected:
    ArchiveStatus m_status = ArchiveOk;
    int32_t m_bytesMoved = 0;
    bool m_trace = false;
    LogFile m_traceLog;

private:
    void BeginOperation();
    void WriteUtf16(const wchar_t* text);
};
