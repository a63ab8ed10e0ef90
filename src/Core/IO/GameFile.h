#pragma once
// A handle to one data file, inside the pack or on disk. Reads and seeks stay within the
// file's own bytes even when the stream is the whole pack.

#include <cstdint>
#include <cstdio>

class GameFile
{
public:
    // Looks in the pack first (file mode 1), then on disk. On failure the handle stays
    // closed, "Could not open %s" is logged, and a disk error is kept in LastFileError.
    // Writing modes ("w", "a", "+") always go to the disk: the pack is never written.
    void Open(const wchar_t* path, const wchar_t* mode);
    // Opens path with mode "rb".
    void Open(const char* path);
    // Closes the stream (the owner's duty when done).
    void Close();

    // Reads count elements of elementSize. When fewer bytes than that are left in the
    // file, the bytes that are left are read and the number of whole elements among them
    // is returned.
    int32_t Read(void* data, int32_t elementSize, int32_t count);
    // Moves by offset from the current position, kept within the file; the C runtime's
    // seek result.
    int32_t Seek(int32_t offset);
    // The next byte, sign-extended; -1 when no byte is left.
    int32_t ReadByte();

    bool IsOpen() const { return m_stream != nullptr; }
    FILE* GetStream() const { return m_stream; }
    int32_t GetStart() const { return m_start; }
    int32_t GetSize() const { return m_size; }
    int32_t GetCurrent() const { return m_current; }
    // Bytes between the current position and the file's end.
    int32_t GetRemaining() const;
    // Picks up the stream's position after reading it directly.
    void UpdateCurrent();

private:
    FILE* m_stream = nullptr;
    int32_t m_start = 0;
    int32_t m_size = 0;
    int32_t m_current = 0;
};
