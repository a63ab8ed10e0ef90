/*
 * Collects block coordinates grouped by block description and writes them as entries of Lua table
 * text. AddBlock fills an ordered map; both Write overloads pass it to WriteEntries, which builds
 * lines in a LineSink that either keeps the text or hands it to a file in pieces. Writing leaves
 * the map as it is, so it can be repeated. The Append helpers format integers and quoted strings.
 */
#include "Game/GameObject/Island/BlockLuaWriter.h"

#include "Core/IO/TextFile.h"
#include "Game/GameObject/Island/BlockType.h"

namespace
{
// Text is handed to the file in pieces of about this many characters.
const size_t FlushSize = 1 << 20;

// Lines are built in one buffer; flush empties it into the file when it has grown, or
// at the end.
struct LineSink
{
    std::wstring buffer;
    TextFile* file = nullptr;

    void Flush(bool force)
    {
        // Without a file the text stays in the buffer, which is how the string overload of Write
        // gets its result. The size is checked after whole lines, so a piece can run past
        // FlushSize.
        if (!file || buffer.empty() || (!force && buffer.size() < FlushSize))
            return;
        file->Write(buffer.c_str());
        buffer.clear();
    }
};

void AppendDescription(std::wstring& out, const BlockDescription& d)
{
    out += L"  { foreground = \"";
    out += BlockTypeToString(d.foreground);
    out += L"\", background = \"";
    out += BackgroundBlockTypeToString(d.background);
    out += L"\", isIsland = ";
    out += d.isIsland ? L"true" : L"false";
    out += L", isRevealed = ";
    out += d.isRevealed ? L"true" : L"false";
    out += L", hitPoints = ";
    BlockLuaWriter::AppendInt(out, d.hitPoints);
    out += L", coords = { ";
}

void WriteEntries(const Map<BlockDescription, Vector<int32_t>>& blocks, LineSink& sink)
{
    for (const auto& entry : blocks)
    {
        const Vector<int32_t>& values = entry.second;
        for (size_t i = 0; i < values.size(); ++i)
        {
            // A long list is cut into several complete entries with the same description. The x, y
            // pairs stay together only while MaxValuesPerLine is even.
            const size_t onLine = i % BlockLuaWriter::MaxValuesPerLine;
            if (onLine == 0)
                AppendDescription(sink.buffer, entry.first);
            BlockLuaWriter::AppendInt(sink.buffer, values[i]);
            const bool last = onLine == BlockLuaWriter::MaxValuesPerLine - 1 || i + 1 == values.size();
            if (last)
            {
                sink.buffer += L" } },\n";
                sink.Flush(false);
            }
            else
                sink.buffer += L", ";
        }
    }
    // Forced, since a remainder shorter than FlushSize would otherwise never reach the file.
    sink.Flush(true);
}
} // namespace

bool BlockDescription::operator<(const BlockDescription& other) const
{
    // Blocks equal in all five fields share one map entry; a field left out of this comparison
    // would let blocks differing only in it merge.
    if (foreground != other.foreground)
        return foreground < other.foreground;
    if (background != other.background)
        return background < other.background;
    if (isIsland != other.isIsland)
        return isIsland < other.isIsland;
    if (isRevealed != other.isRevealed)
        return isRevealed < other.isRevealed;
    return hitPoints < other.hitPoints;
}

void BlockLuaWriter::AddBlock(const BlockDescription& description, int32_t x, int32_t y)
{
    Vector<int32_t>& coords = m_blocks[description];
    coords.push_back(x);
    coords.push_back(y);
}

void BlockLuaWriter::Write(std::wstring& out) const
{
    LineSink sink;
    // Swapping brings the caller's text in without a copy, so the entries are appended after it.
    sink.buffer.swap(out);
    WriteEntries(m_blocks, sink);
    out.swap(sink.buffer);
}

void BlockLuaWriter::Write(TextFile& file) const
{
    LineSink sink;
    sink.file = &file;
    WriteEntries(m_blocks, sink);
}

void BlockLuaWriter::AppendInt(std::wstring& out, int64_t value)
{
    wchar_t digits[24];
    int count = 0;
    const bool negative = value < 0;
    // Adding 1 before negating keeps the smallest int64_t from overflowing: -5 gives 4, then 5.
    uint64_t magnitude = negative ? static_cast<uint64_t>(-(value + 1)) + 1u : static_cast<uint64_t>(value);
    // Digits come out lowest first and are pushed in reverse below; the body runs once for 0, so
    // it still prints a digit.
    do
    {
        digits[count++] = static_cast<wchar_t>(L'0' + static_cast<int>(magnitude % 10u));
        magnitude /= 10u;
    } while (magnitude != 0u);
    if (negative)
        out.push_back(L'-');
    while (count > 0)
        out.push_back(digits[--count]);
}

void BlockLuaWriter::AppendLuaString(std::wstring& out, const std::wstring& text)
{
    out.push_back(L'"');
    for (wchar_t c : text)
    {
        switch (c)
        {
        case L'\\':
            out += L"\\\\";
            break;
        case L'"':
            out += L"\\\"";
            break;
        case L'\n':
            out += L"\\n";
            break;
        case L'\r':
            out += L"\\r";
            break;
        case L'\t':
            out += L"\\t";
            break;
        default:
            // Control characters and the codes up to 255 as decimal byte escapes: the
            // reader turns each byte back into the character of the same code.
            if (c < 32 || (c >= 127 && c <= 255))
            {
                out.push_back(L'\\');
                AppendInt(out, static_cast<int64_t>(c));
                // Three digits wide, so a digit that follows never joins the escape.
                const size_t end = out.size();
                // Code 7 before a '5' is written \0075; unpadded, \75 would be read as one
                // character.
                const int64_t width = c < 10 ? 1 : (c < 100 ? 2 : 3);
                out.insert(end - static_cast<size_t>(width), static_cast<size_t>(3 - width), L'0');
            }
            else
                out.push_back(c);
            break;
        }
    }
    out.push_back(L'"');
}
