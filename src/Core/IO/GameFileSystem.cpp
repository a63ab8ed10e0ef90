/*
 * Loads the pack's index into a map from normalized path to entry and answers lookups from it.
 * LoadPack reads the length and the index bytes, ParseIndexBytes decodes them, ParseIndex cuts the
 * text into lines, and ParseIndexLine checks and stores them. m_indexLength has to be set before
 * parsing, because the 2 GB limit is worked out from it. Storing and looking up both go through
 * NormalizePath, so spellings that differ only in ASCII case or slashes meet at one key.
 */
#include "Core/IO/GameFileSystem.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Platform/FileSystem.h"

#include <climits>
#include <cwctype>

namespace
{
// The constructor sets it, so with several instances the one constructed last is active.
GameFileSystem* s_active = nullptr;

// The line feed is not listed: ParseIndex has already used it to separate the lines.
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f';
}

// One unsigned decimal number after optional blanks; false without a digit or when the
// value does not fit 32 bits.
bool ScanNumber(const wchar_t*& p, const wchar_t* end, uint32_t& value)
{
    while (p < end && IsBlank(*p))
        ++p;
    if (p == end || *p < L'0' || *p > L'9')
        return false;
    uint64_t result = 0;
    while (p < end && *p >= L'0' && *p <= L'9')
    {
        result = result * 10u + static_cast<uint64_t>(*p - L'0');
        // Checked after each digit, so result is at most 0xFFFFFFFF before the next multiplication
        // and the 64-bit product cannot wrap. 4294967295 passes, 4294967296 is refused.
        if (result > 0xFFFFFFFFu)
            return false;
        ++p;
    }
    value = static_cast<uint32_t>(result);
    return true;
}

uint32_t ReadLength(const unsigned char* bytes)
{
    // Built byte by byte, so the host's byte order does not matter: 10 02 00 00 (hex) gives 0x10 +
    // 0x200 = 528.
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}
} // namespace

GameFileSystem::GameFileSystem()
    : m_fileMode(PackThenDisk), m_dataFolder(L"../Data"), m_indexLength(0), m_packFound(false)
{
    s_active = this;
}

GameFileSystem::~GameFileSystem()
{
    // A later instance may have taken over; destroying an older one must not clear it.
    if (s_active == this)
        s_active = nullptr;
}

GameFileSystem* GameFileSystem::GetActive()
{
    return s_active;
}

// The caller owns the stream and must close it, as LoadPack does.
FILE* OpenPackFile(const char* mode)
{
    FILE* stream = Platform::OpenFile(std::string("./BIG.FILE"), mode);
    if (!stream)
        stream = Platform::OpenFile(std::string("../Data/BIG.FILE"), mode);
    return stream;
}

void GameFileSystem::LoadPack()
{
    // Dropped before the pack is opened, so a reload that finds no pack leaves an empty index.
    m_index.clear();
    m_indexLength = 0;

    FILE* pack = OpenPackFile("rb");
    if (!pack)
        return;
    m_packFound = true;

    unsigned char lengthBytes[4];
    if (std::fread(lengthBytes, 1, 4, pack) != 4)
        LogError(L"READ ERROR");
    else
        m_indexLength = ReadLength(lengthBytes);

    // The pack of an empty folder has an index of length 0: nothing to read then.
    if (m_indexLength > 0)
    {
        // A damaged length never asks for more memory than the pack can hold.
        uint32_t bufferSize = m_indexLength;
        if (std::fseek(pack, 0, SEEK_END) == 0)
        {
            long fileSize = std::ftell(pack);
            // A 100-byte pack that claims an index of 5000 bytes gets a buffer of 96. With nothing
            // after the length the buffer is 1 byte, which avoids an allocation of size 0, and
            // toRead then becomes 0.
            if (fileSize >= 4 && static_cast<uint64_t>(fileSize - 4) < bufferSize)
                bufferSize = fileSize > 4 ? static_cast<uint32_t>(fileSize - 4) : 1;
        }
        // Measuring the size left the position at the end; the index text starts right after the 4
        // length bytes.
        std::fseek(pack, 4, SEEK_SET);

        const uint32_t wantedBytes = (m_indexLength / 2) * 2;
        unsigned char* buffer = static_cast<unsigned char*>(Allocate(bufferSize, 0, 0));
        if (buffer)
        {
            uint32_t toRead = wantedBytes < bufferSize ? wantedBytes : (bufferSize / 2) * 2;
            size_t bytesRead = toRead ? std::fread(buffer, 1, toRead, pack) : 0;
            // Compared with wantedBytes rather than toRead, so an index shortened by the size
            // limit is reported as well.
            if (bytesRead < wantedBytes)
                LogError(L"READ ERROR");
            // Only the bytes actually read are parsed.
            ParseIndexBytes(buffer, static_cast<uint32_t>(bytesRead));
            FreeMemory(buffer);
        }
    }

    std::fclose(pack);
}

void GameFileSystem::ParseIndexBytes(const unsigned char* bytes, uint32_t byteCount)
{
    if (!bytes)
        return;
    const std::wstring text = Utf16LeToWide(bytes, byteCount / 2);
    ParseIndex(text.data(), static_cast<uint32_t>(text.size()));
}

void GameFileSystem::ParseIndex(const wchar_t* text, uint32_t count)
{
    if (!text)
        return;
    const wchar_t* lineStart = text;
    const wchar_t* end = text + count;
    for (const wchar_t* p = text; p < end; ++p)
    {
        if (*p != L'\n')
            continue;
        size_t length = static_cast<size_t>(p - lineStart);
        if (length <= static_cast<size_t>(MaxIndexLineLength))
            ParseIndexLine(lineStart, length);
        // Moves on even when the line was too long, so one bad line does not affect the next.
        lineStart = p + 1;
    }
}

void GameFileSystem::ParseIndexLine(const wchar_t* line, size_t length)
{
    const wchar_t* end = line + length;
    const wchar_t* p = line;
    uint32_t size = 0;
    uint32_t offset = 0;
    // The size comes before the offset: "120 4096 ../Data/A.xml" gives size 120 and offset 4096.
    if (!ScanNumber(p, end, size) || !ScanNumber(p, end, offset))
        return;

    const wchar_t* dot = line;
    while (dot < end && *dot != L'.')
        ++dot;
    if (dot == end)
        return;

    // GameFile keeps absolute positions in signed 32 bits: the file must end below 2 GB.
    uint64_t fileEnd = 4ull + m_indexLength + offset + size;
    // The sum is 64-bit, so it cannot wrap before this test. With an index of 1000 bytes, offset
    // 2000 and size 500, the file ends at 4 + 1000 + 2000 + 500 = 3504.
    if (fileEnd > static_cast<uint64_t>(INT32_MAX))
        return;

    std::wstring path(dot, end);
    // A path cannot hold a NUL; cut there it would stand for a different file.
    if (path.find(L'\0') != std::wstring::npos)
        return;
    PackEntry entry;
    entry.offset = offset;
    entry.size = size;
    entry.flag = 0;
    // Repeats are judged after normalizing, so a later line that differs only in case replaces the
    // earlier one.
    m_index[NormalizePath(path.c_str())] = entry;
}

std::wstring GameFileSystem::NormalizePath(const wchar_t* path)
{
    std::wstring out;
    if (!path)
        return out;
    for (const wchar_t* p = path; *p; ++p)
    {
        wchar_t c = *p;
        // Only A-Z change, as in the default locale.
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c == L'\\')
            c = L'/';
        // Has to follow the backslash conversion, so that a mixed pair such as "\/" also shrinks
        // to one slash.
        if (c == L'/' && !out.empty() && out.back() == L'/')
            continue;
        out += c;
    }
    return out;
}

std::wstring GameFileSystem::NormalizePath(const char* path)
{
    if (!path)
        return std::wstring();
    std::wstring wide = NarrowToWide(path);
    return NormalizePath(wide.c_str());
}

// The result points into m_index and is no longer valid once LoadPack clears the map.
const PackEntry* GameFileSystem::FindEntry(const wchar_t* path) const
{
    if (!path)
        return nullptr;
    IndexMap::const_iterator it = m_index.find(NormalizePath(path));
    return it == m_index.end() ? nullptr : &it->second;
}

bool GameFileSystem::Contains(const wchar_t* path) const
{
    return FindEntry(path) != nullptr;
}

bool GameFileSystem::Contains(const char* path) const
{
    if (!path)
        return false;
    return m_index.find(NormalizePath(path)) != m_index.end();
}

// An empty file at offset 0 also gives all zeros; Contains or FindEntry tells it from a missing
// one.
PackEntry GameFileSystem::GetEntry(const std::wstring& path) const
{
    const PackEntry* entry = FindEntry(path.c_str());
    return entry ? *entry : PackEntry();
}

void GameFileSystem::GetFilesInDirectory(std::vector<std::wstring>& out) const
{
    // Written in lower case because the keys are normalized. The search accepts deeper subfolders
    // too.
    static const wchar_t folder[] = L"../data/animations/";
    for (IndexMap::const_iterator it = m_index.begin(); it != m_index.end(); ++it)
    {
        if (it->first.find(folder) != std::wstring::npos && EndsWith(it->first, L".xml"))
            out.push_back(it->first);
    }
}
