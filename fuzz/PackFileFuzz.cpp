// Takes fuzzed bytes as the whole pack "BIG.FILE" in the program's folder and reads it as
// the game does: GameFileSystem::LoadPack, then every file the index names is opened with
// GameFile, read and moved in by the operations the pack's last bytes ask for, and read
// by lines through GameTextFile. The target checks that:
// - an opened packed file starts at 4 + index length + its offset, with the entry's size;
// - the position never leaves the file's own bytes, however far a seek asks to go;
// - a read delivers what is left of the file at most, and exactly the pack's bytes there;
// - a line read never passes the file's end.

#include "Core/IO/GameFile.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/IO/GameTextFile.h"
#include "Core/WideFormat.h"
#include "FuzzSupport.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
const size_t MaxInput = 1 << 20;
const size_t MaxFilesPerPack = 32;
const size_t MaxOperations = 48;

void Fail(const char* what)
{
    std::fprintf(stderr, "PackFileFuzz: %s\n", what);
    std::abort();
}

#define PACK_CHECK(condition)                                                                      \
    do                                                                                             \
    {                                                                                              \
        if (!(condition))                                                                          \
            Fail(#condition);                                                                      \
    } while (0)

// The paths the index text names, as its lines spell them (from the first "." on). Which
// of them the index took is for GameFileSystem to say.
std::vector<std::wstring> NamedPaths(const uint8_t* data, size_t size)
{
    std::vector<std::wstring> paths;
    if (size < 4)
        return paths;
    const uint32_t length = static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
                            (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24);
    const size_t bytes = std::min<size_t>(length, size - 4);
    const std::wstring text = Utf16LeToWide(data + 4, bytes / 2);
    size_t lineStart = 0;
    for (size_t i = 0; i < text.size() && paths.size() < MaxFilesPerPack; ++i)
    {
        if (text[i] != L'\n')
            continue;
        const size_t dot = text.find(L'.', lineStart);
        if (dot < i)
            paths.push_back(text.substr(dot, i - dot));
        lineStart = i + 1;
    }
    return paths;
}

// Mirrors what a GameFile over one packed file must do, byte for byte.
class PackedFileCheck
{
public:
    PackedFileCheck(const uint8_t* pack, size_t packSize, int64_t start, int64_t size)
        : m_pack(pack), m_packSize(packSize), m_start(start), m_size(size)
    {
    }

    void Read(GameFile& file, int32_t elementSize, int32_t count)
    {
        std::vector<uint8_t> buffer(static_cast<size_t>(elementSize) * static_cast<size_t>(count) + 1);
        const int32_t result = file.Read(buffer.data(), elementSize, count);
        const int64_t wanted = static_cast<int64_t>(elementSize) * count;
        const int64_t left = m_size - m_position;
        const int64_t inPack = std::max<int64_t>(0, static_cast<int64_t>(m_packSize) - (m_start + m_position));
        const int64_t delivered = std::min(std::min(wanted, left), inPack);
        PACK_CHECK(result == delivered / elementSize);
        if (result > 0)
            PACK_CHECK(std::memcmp(buffer.data(), m_pack + m_start + m_position,
                                   static_cast<size_t>(result) * static_cast<size_t>(elementSize)) == 0);
        m_position += delivered;
        CheckPosition(file);
    }

    void Seek(GameFile& file, int32_t offset)
    {
        file.Seek(offset);
        m_position = std::min(std::max<int64_t>(m_position + offset, 0), m_size);
        CheckPosition(file);
    }

    void ReadByte(GameFile& file)
    {
        const int32_t byte = file.ReadByte();
        if (m_position < m_size && static_cast<uint64_t>(m_start + m_position) < m_packSize)
        {
            PACK_CHECK(byte == static_cast<int32_t>(static_cast<signed char>(m_pack[m_start + m_position])));
            ++m_position;
        }
        else
        {
            PACK_CHECK(byte == -1);
        }
        CheckPosition(file);
    }

    void CheckPosition(const GameFile& file) const
    {
        PACK_CHECK(file.GetCurrent() == m_start + m_position);
        PACK_CHECK(file.GetRemaining() == m_size - m_position);
    }

private:
    const uint8_t* m_pack;
    size_t m_packSize;
    int64_t m_start;
    int64_t m_size;
    int64_t m_position = 0;
};

void ReadPackedFile(const GameFileSystem& files, const std::wstring& path, const uint8_t* data, size_t size,
                    const uint8_t* operations, size_t operationCount)
{
    const PackEntry* entry = files.FindEntry(path.c_str());
    if (!entry)
        return;
    GameFile file;
    file.Open(path.c_str(), L"rb");
    PACK_CHECK(file.IsOpen());
    const int64_t start = 4 + static_cast<int64_t>(files.GetIndexLength()) + entry->offset;
    PACK_CHECK(file.GetStart() == start);
    PACK_CHECK(file.GetSize() == static_cast<int64_t>(entry->size));
    PackedFileCheck check(data, size, start, entry->size);
    check.CheckPosition(file);

    for (size_t i = 0; i + 1 < operationCount; i += 2)
    {
        const uint8_t argument = operations[i + 1];
        switch (operations[i] % 6)
        {
        case 0: check.Read(file, 1, argument); break;
        case 1: check.Read(file, 1 + (argument & 7), 1 + (argument >> 3)); break;
        case 2: check.Seek(file, static_cast<int8_t>(argument)); break;
        case 3: check.Seek(file, (argument & 1) ? INT32_MAX : INT32_MIN); break;
        case 4: check.Seek(file, static_cast<int32_t>(static_cast<int8_t>(argument)) * 4099); break;
        default: check.ReadByte(file); break;
        }
    }
    file.Close();

    GameTextFile text(path.c_str());
    PACK_CHECK(text.Open());
    std::wstring line;
    uint32_t lines = 0;
    while (text.ReadLine(line))
    {
        // Every line takes at least one byte of the file.
        ++lines;
        PACK_CHECK(lines <= entry->size);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > MaxInput)
        return 0;
    static const std::string folder = FuzzSupport::MakeScratchFolder("bin");
    if (folder.empty() || FuzzSupport::WriteScratchFile("bin/BIG.FILE", data, size).empty())
        return 0;

    // The pack is found from the working folder, as the game finds it from bin/; the
    // fuzzer's own folder is restored after every input.
    const int previous = open(".", O_RDONLY | O_DIRECTORY);
    if (previous < 0 || chdir(folder.c_str()) != 0)
    {
        if (previous >= 0)
            close(previous);
        return 0;
    }
    {
        GameFileSystem files;
        files.LoadPack();
        PACK_CHECK(files.IsPackFound());
        const size_t operationCount = std::min(size, MaxOperations);
        const uint8_t* operations = data + size - operationCount;
        for (const std::wstring& path : NamedPaths(data, size))
            ReadPackedFile(files, path, data, size, operations, operationCount);
    }
    if (fchdir(previous) != 0)
        Fail("cannot return to the working folder");
    close(previous);
    return 0;
}
