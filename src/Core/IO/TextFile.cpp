/*
 * Reads and writes UTF-8 text through a C stream, converting to and from wide strings.
 * ReadLineFromStream is static and keeps no state, so it can serve ReadLine without a limit and
 * also a caller that must stop partway through a stream. Bytes are gathered first and converted as
 * one piece.
 */
#include "Core/IO/TextFile.h"

#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Platform/FileSystem.h"

#include <cerrno>

TextFile::TextFile(const wchar_t* path) : m_path(path ? path : L"")
{
}

TextFile::~TextFile()
{
    Close();
}

bool TextFile::Open(const wchar_t* mode)
{
    Close();
    if (!mode)
        return false;
    m_stream = Platform::OpenFile(m_path, WideToUtf8(mode).c_str());
    if (!m_stream)
    {
        // Saved before LogError runs, since logging may change errno.
        LastFileError = errno;
        LogError(L"Error opening file: %s", m_path);
        return false;
    }
    return true;
}

void TextFile::Close()
{
    if (m_stream)
        std::fclose(m_stream);
    m_stream = nullptr;
}

bool TextFile::ReadLine(std::wstring& line)
{
    if (!IsOpen())
        return false;
    return ReadLineFromStream(m_stream, -1, line);
}

bool TextFile::ReadLineFromStream(FILE* stream, int64_t byteLimit, std::wstring& line)
{
    line.clear();
    if (!stream || byteLimit == 0)
        return false;
    std::string bytes;
    while (bytes.size() < MaxLinePiece && (byteLimit < 0 || static_cast<int64_t>(bytes.size()) < byteLimit))
    {
        int c = std::fgetc(stream);
        if (c == EOF)
            break;
        bytes += static_cast<char>(c);
        if (c == '\n')
            break;
    }
    if (bytes.empty())
        return false;

    if (bytes.size() == MaxLinePiece && bytes.back() != '\n')
    {
        // A piece cut inside a multi-byte character gives the partial character back.
        size_t lead = bytes.size();
        // Counts the continuation bytes (10xxxxxx) at the end, to find the byte that starts the
        // last character.
        size_t back = 0;
        while (lead > 0 && back < 4 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80)
        {
            --lead;
            ++back;
        }
        if (lead > 0 && back < 4)
        {
            unsigned char first = static_cast<unsigned char>(bytes[lead - 1]);
            size_t needed = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
            size_t have = bytes.size() - (lead - 1);
            // If the piece ends in E2 82, the lead byte E2 needs 3 bytes and 2 are there: the
            // stream steps back 2 and the piece shrinks from 4095 to 4093, so the next one starts
            // with E2. Requiring lead - 1 > 0 keeps the piece from becoming empty.
            if (needed > have && lead - 1 > 0 && std::fseek(stream, -static_cast<long>(have), SEEK_CUR) == 0)
                bytes.resize(lead - 1);
        }
    }

    if (bytes.size() >= 2 && bytes[bytes.size() - 1] == '\n' && bytes[bytes.size() - 2] == '\r')
        bytes.erase(bytes.size() - 2, 1);
    line = NarrowToWide(bytes);
    return true;
}

bool TextFile::Write(const wchar_t* text)
{
    if (!IsOpen() || !text)
        return false;
    std::string bytes = WideToUtf8(text);
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), m_stream) == bytes.size();
    // Flushed on each call, so an error that buffering would delay is seen here.
    bool flushed = std::fflush(m_stream) == 0;
    if (!written || !flushed)
    {
        LastFileError = errno;
        return false;
    }
    return true;
}

bool TextFile::WriteLine(const wchar_t* text)
{
    if (!Write(text))
        return false;
    // A separate write: if it fails, the text itself has already been written.
    return Write(L"\n");
}
