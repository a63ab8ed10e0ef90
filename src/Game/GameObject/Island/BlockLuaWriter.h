#pragma once
// Collects the cells of a grid by their description (foreground, background, island bit,
// revealed bit, hit points) and writes them as the "Blocks2" entries of the block Lua
// text: one line per description,
//   { foreground = "DirtType", background = "BackgroundEmptyType", isIsland = false,
//     isRevealed = true, hitPoints = 30, coords = { 3, 4, 5, 4 } },
// (on one line, two leading blanks), descriptions in ascending order field by field. A
// description with more than MaxValuesPerLine coordinate values continues on further
// lines with the same description.

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class TextFile;

struct BlockDescription
{
    uint8_t foreground = 1;
    uint8_t background = 1;
    bool isIsland = false;
    bool isRevealed = false;
    int16_t hitPoints = 0;

    bool operator<(const BlockDescription& other) const;
};

class BlockLuaWriter
{
public:
    // 131071 cells per line.
    static constexpr size_t MaxValuesPerLine = 262142;

    BlockLuaWriter() {}

    void AddBlock(const BlockDescription& description, int32_t x, int32_t y);
    // Appends every entry line to out.
    void Write(std::wstring& out) const;
    // Writes every entry line to the file.
    void Write(TextFile& file) const;

    size_t GetDescriptionCount() const { return m_blocks.size(); }

    // Appends text as a Lua string literal (with its quotes): backslashes, quotes and
    // control characters are escaped, so any text reads back as written.
    static void AppendLuaString(std::wstring& out, const std::wstring& text);
    static void AppendInt(std::wstring& out, int64_t value);

private:
    BlockLuaWriter(const BlockLuaWriter&) = delete;
    BlockLuaWriter& operator=(const BlockLuaWriter&) = delete;

    Map<BlockDescription, Vector<int32_t>> m_blocks;
};
