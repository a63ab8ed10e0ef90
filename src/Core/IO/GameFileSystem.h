#pragma once
// The pack file "BIG.FILE" and its index.
//
// Layout (little-endian): a 4-byte index length L, then L bytes of UTF-16LE index text,
// then the data area. Each index line is "size offset path" followed by a line feed; the
// path is the text from the line's first "." to its end ("../Data/UI/Pages/Main.lua").
// A file's bytes lie at 4 + L + offset. Lookups are by normalized path: lower case,
// "\" as "/", no doubled "/".

#include "Core/IO/PackEntry.h"
#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class GameFileSystem : public Singleton<GameFileSystem>
{
public:
    enum FileMode
    {
        DiskOnly = 0,
        PackThenDisk = 1
    };

    // The longest index line, in characters before its line feed.
    static constexpr int MaxIndexLineLength = 1023;

    GameFileSystem();
    ~GameFileSystem() override;

    // The instance when one exists, else null (then every lookup goes to the disk).
    static GameFileSystem* GetActive();

    // Opens "./BIG.FILE", else "../Data/BIG.FILE", and loads its index. Without a pack
    // the index stays empty.
    void LoadPack();

    // Enters the lines of count index characters. Lines that are not "size offset path"
    // (no numbers, no ".", too long, outside a 2 GB pack) are skipped; characters after the
    // last line feed are ignored; a repeated path keeps its later line.
    void ParseIndex(const wchar_t* text, uint32_t count);
    // Decodes byteCount bytes of UTF-16LE index text (an odd last byte is ignored) and
    // parses them.
    void ParseIndexBytes(const unsigned char* bytes, uint32_t byteCount);

    bool Contains(const wchar_t* path) const;
    bool Contains(const char* path) const;
    // The entry of the path, all zeros when the pack does not hold it.
    PackEntry GetEntry(const std::wstring& path) const;
    // The entry of the path, null when the pack does not hold it (or path is null).
    const PackEntry* FindEntry(const wchar_t* path) const;
    // Appends every packed "../data/animations/" path ending in ".xml", in key order.
    void GetFilesInDirectory(std::vector<std::wstring>& out) const;

    static std::wstring NormalizePath(const wchar_t* path);
    static std::wstring NormalizePath(const char* path);

    int32_t GetFileMode() const { return m_fileMode; }
    // The mode is 1 (pack, then disk) for the whole run; other values exist for tests.
    void SetFileMode(int32_t mode) { m_fileMode = mode; }
    const std::wstring& GetDataFolder() const { return m_dataFolder; }
    uint32_t GetIndexLength() const { return m_indexLength; }
    bool IsPackFound() const { return m_packFound; }
    size_t GetEntryCount() const { return m_index.size(); }

private:
    typedef Map<std::wstring, PackEntry> IndexMap;

    void ParseIndexLine(const wchar_t* line, size_t length);

    int32_t m_fileMode;
    std::wstring m_dataFolder;
    IndexMap m_index;
    uint32_t m_indexLength;
    bool m_packFound;
};

// Opens the pack for reading with mode: "./BIG.FILE", else "../Data/BIG.FILE"; null when
// neither opens.
FILE* OpenPackFile(const char* mode);
