// packtool: writes a pack ("BIG.FILE") holding every file under a folder.
//
//   packtool <folder> <output> [<path prefix>]
//
// Each file is entered under <path prefix>/<path inside the folder>, spelled with "/";
// the prefix defaults to "../Data" and must begin with "." ("./", "../"), because the
// game reads an index line's path from the line's first ".".
//
// Pack layout (little-endian):
//   uint32 L                      length of the index text in bytes
//   L bytes                       UTF-16LE index, one line per file, each ending in U+000A:
//                                 "<size> <offset> <path>\n" (decimal numbers)
//   data                          the files' bytes, one after another; a file starts at
//                                 4 + L + offset
// Files are entered in byte order of their paths. The pack must stay below 2 GB.

#include "Core/WideFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const uint64_t MaxPackSize = 0x7FFFFFFF;
const size_t MaxLineLength = 1023;

struct Item
{
    fs::path source;
    std::string packPath;
    uint64_t size = 0;
    uint64_t offset = 0;
};

void AppendUtf16(std::string& out, const std::wstring& text)
{
    auto unit = [&out](uint32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>((u >> 8) & 0xFF);
    };
    for (wchar_t c : text)
    {
        uint32_t code = static_cast<uint32_t>(c);
        if (code >= 0x10000)
        {
            code -= 0x10000;
            unit(0xD800 + (code >> 10));
            unit(0xDC00 + (code & 0x3FF));
        }
        else
        {
            unit(code);
        }
    }
}

bool ValidPrefix(const std::string& prefix)
{
    return prefix == "." || prefix == ".." || prefix.rfind("./", 0) == 0 || prefix.rfind("../", 0) == 0;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "packtool: %s\n", message.c_str());
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4)
    {
        std::fprintf(stderr, "usage: packtool <folder> <output> [<path prefix>]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const fs::path output = argv[2];
    std::string prefix = argc == 4 ? argv[3] : "../Data";
    std::replace(prefix.begin(), prefix.end(), '\\', '/');
    while (prefix.size() > 1 && prefix.back() == '/')
        prefix.pop_back();
    if (!ValidPrefix(prefix))
        return Fail("the path prefix must begin with \"./\" or \"../\": " + prefix);

    std::error_code error;
    if (!fs::is_directory(folder, error))
        return Fail("not a folder: " + folder.string());

    const fs::path outputAbsolute = fs::weakly_canonical(output, error);
    std::vector<Item> items;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, error);
    if (error)
        return Fail("cannot read " + folder.string() + ": " + error.message());
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error))
    {
        if (error)
            return Fail("cannot read " + folder.string() + ": " + error.message());
        if (!it->is_regular_file(error))
            continue;
        // A pack written into the folder it packs does not go into itself.
        if (!outputAbsolute.empty() && fs::weakly_canonical(it->path(), error) == outputAbsolute)
            continue;
        Item item;
        item.source = it->path();
        item.packPath = prefix + "/" + it->path().lexically_relative(folder).generic_string();
        item.size = it->file_size(error);
        if (error)
            return Fail("cannot read " + item.source.string() + ": " + error.message());
        if (item.packPath.find('\n') != std::string::npos)
            return Fail("a path holds a line feed: " + item.source.string());
        items.push_back(item);
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.packPath < b.packPath; });

    std::string index;
    uint64_t offset = 0;
    for (Item& item : items)
    {
        item.offset = offset;
        offset += item.size;
        std::string line = std::to_string(item.size) + " " + std::to_string(item.offset) + " " + item.packPath;
        // Decoded as the game decodes narrow text.
        std::wstring text = NarrowToWide(line);
        if (text.size() > MaxLineLength)
            return Fail("an index line is longer than 1023 characters: " + item.packPath);
        text += L'\n';
        AppendUtf16(index, text);
    }
    if (4 + index.size() + offset > MaxPackSize)
        return Fail("the pack would reach 2 GB");

    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    if (!out)
        return Fail("cannot write " + output.string());
    const uint32_t length = static_cast<uint32_t>(index.size());
    const char header[4] = {static_cast<char>(length & 0xFF), static_cast<char>((length >> 8) & 0xFF),
                            static_cast<char>((length >> 16) & 0xFF), static_cast<char>((length >> 24) & 0xFF)};
    out.write(header, 4);
    out.write(index.data(), static_cast<std::streamsize>(index.size()));

    std::vector<char> buffer(1 << 16);
    for (const Item& item : items)
    {
        std::ifstream in(item.source, std::ios::binary);
        if (!in)
            return Fail("cannot read " + item.source.string());
        uint64_t left = item.size;
        while (left > 0)
        {
            std::streamsize chunk = static_cast<std::streamsize>(std::min<uint64_t>(left, buffer.size()));
            in.read(buffer.data(), chunk);
            if (in.gcount() != chunk)
                return Fail("file changed while packing: " + item.source.string());
            out.write(buffer.data(), chunk);
            left -= static_cast<uint64_t>(chunk);
        }
    }
    out.flush();
    if (!out)
        return Fail("cannot write " + output.string());
    std::printf("packtool: %zu files, index %u bytes, data %llu bytes -> %s\n", items.size(), length,
                static_cast<unsigned long long>(offset), output.string().c_str());
    return 0;
}
