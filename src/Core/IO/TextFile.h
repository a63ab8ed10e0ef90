#pragma once
// A text file on disk, read by lines or written. The bytes on disk are UTF-8.

#include "Core/WideFormat.h"

#include <cstdint>
#include <cstdio>
#include <string>

class TextFile
{
public:
    // The longest piece ReadLine hands back: a longer line comes back in several pieces.
    static constexpr size_t MaxLinePiece = 4095;
    // The longest text WriteFormatted writes.
    static constexpr size_t MaxFormattedLength = 8191;

    explicit TextFile(const wchar_t* path);
    virtual ~TextFile();

    // Closes an open stream, then opens the path with mode ("r", "w", "a"...). On failure
    // the error is kept in LastFileError and "Error opening file: %s" is logged.
    bool Open(const wchar_t* mode);
    void Close();
    bool IsOpen() const { return m_stream != nullptr; }
    const std::wstring& GetPath() const { return m_path; }

    // The next line with its line feed; false at the end of the file or when not open.
    bool ReadLine(std::wstring& line);

    bool Write(const wchar_t* text);
    bool WriteLine(const wchar_t* text);
    template <typename... Args>
    bool WriteFormatted(const wchar_t* format, const Args&... args);
    template <typename... Args>
    bool WriteFormattedLine(const wchar_t* format, const Args&... args);

    // Reads one line (at most MaxLinePiece bytes, and at most byteLimit bytes when that is
    // not negative) from stream. A "\r" before the line feed is dropped. False when no
    // byte could be read.
    static bool ReadLineFromStream(FILE* stream, int64_t byteLimit, std::wstring& line);

private:
    std::wstring m_path;
    FILE* m_stream = nullptr;
};

template <typename... Args>
bool TextFile::WriteFormatted(const wchar_t* format, const Args&... args)
{
    if (!IsOpen() || !format)
        return false;
    std::wstring text = FormatWide(format, args...);
    if (text.size() > MaxFormattedLength)
        return false;
    return Write(text.c_str());
}

template <typename... Args>
bool TextFile::WriteFormattedLine(const wchar_t* format, const Args&... args)
{
    if (!WriteFormatted(format, args...))
        return false;
    return Write(L"\n");
}
