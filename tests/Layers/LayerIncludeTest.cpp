// The layer order of src/ as its includes spell it. The libraries link downwards only,
// but a static library can still resolve a call upwards by accident; an include cannot
// hide. From the bottom: Platform, Core, Lua, Engine, Render, then Box2D and UI side by
// side, Game, Main. OS and outside-library headers belong to Platform, apart from the few
// libraries the layers above are built on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

struct Layer
{
    const char* folder;
    int level;
};

const Layer Layers[] = {{"Platform", 0}, {"Core", 1}, {"Lua", 2},  {"Engine", 3}, {"Render", 4},
                        {"Box2D", 5},    {"UI", 5},   {"Game", 6}, {"Main", 7}};

const Layer* FindLayer(const std::string& folder)
{
    for (const Layer& layer : Layers)
        if (folder == layer.folder)
            return &layer;
    return nullptr;
}

// A layer may include its own folder and the folders below it, never one beside it.
bool MayInclude(const Layer& from, const Layer& to)
{
    return &from == &to || to.level < from.level;
}

// The C++ library and the ISO C headers. Signals are left out: the crash writer in
// Platform is their only user.
const char* const StandardHeaders[] = {
    "algorithm", "any", "array", "atomic", "bitset", "cassert", "cctype", "cerrno", "cfenv",
    "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "codecvt",
    "complex", "condition_variable", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib",
    "cstring", "ctime", "cuchar", "cwchar", "cwctype", "deque", "exception", "execution",
    "filesystem", "forward_list", "fstream", "functional", "future", "initializer_list",
    "iomanip", "ios", "iosfwd", "iostream", "istream", "iterator", "limits", "list", "locale",
    "map", "memory", "memory_resource", "mutex", "new", "numeric", "optional", "ostream",
    "queue", "random", "ratio", "regex", "scoped_allocator", "set", "shared_mutex", "sstream",
    "stack", "stdexcept", "streambuf", "string", "string_view", "system_error", "thread",
    "tuple", "type_traits", "typeindex", "typeinfo", "unordered_map", "unordered_set",
    "utility", "valarray", "variant", "vector",
    "assert.h", "ctype.h", "errno.h", "fenv.h", "float.h", "inttypes.h", "limits.h",
    "locale.h", "math.h", "stdarg.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h",
    "string.h", "time.h", "uchar.h", "wchar.h", "wctype.h"};

// Outside libraries the engine is built on, each with the lowest layer that may use it.
// GL is Render's alone: GL calls live there.
struct OutsideLibrary
{
    const char* prefix;
    const char* layer;
    bool onlyThere;
};
const OutsideLibrary OutsideLibraries[] = {{"zlib.h", "Core", false},     {"lua.hpp", "Lua", false},
                                           {"lua.h", "Lua", false},       {"lualib.h", "Lua", false},
                                           {"lauxlib.h", "Lua", false},   {"GL/", "Render", true},
                                           {"box2d/", "Box2D", false}};

bool IsStandardHeader(const std::string& header)
{
    return std::find_if(std::begin(StandardHeaders), std::end(StandardHeaders),
                        [&](const char* name) { return header == name; }) != std::end(StandardHeaders);
}

// What is wrong with one include of a file in the folder of `layer` (empty when nothing).
// `quoted` is an include in quotes that does not name a file beside the includer.
std::string CheckInclude(const Layer& layer, const std::string& header, bool quoted)
{
    std::string first = header.substr(0, header.find('/'));
    if (quoted && first != header)
    {
        if (const Layer* target = FindLayer(first))
        {
            if (MayInclude(layer, *target))
                return "";
            return std::string(layer.folder) + " includes " + header + ", from " +
                   (target->level == layer.level ? "the layer beside it" : "a layer above it");
        }
    }
    if (std::string(layer.folder) == "Platform" || IsStandardHeader(header))
        return "";
    for (const OutsideLibrary& library : OutsideLibraries)
    {
        if (header.compare(0, std::string(library.prefix).size(), library.prefix) != 0)
            continue;
        const Layer* owner = FindLayer(library.layer);
        bool allowed = library.onlyThere ? owner == &layer : MayInclude(layer, *owner);
        if (allowed)
            return "";
        return std::string(layer.folder) + " includes " + header + ", which only " + library.layer +
               (library.onlyThere ? "" : " and the layers above it") + " may use";
    }
    return std::string(layer.folder) + " includes " + header +
           ", an OS or outside-library header that belongs in Platform";
}

struct Finding
{
    std::string where;
    std::string what;
};

struct Scan
{
    int files = 0;
    int includes = 0;
    std::vector<Finding> findings;
};

Scan ScanSources(const fs::path& root)
{
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    Scan scan;
    for (const fs::directory_entry& folder : fs::directory_iterator(root))
    {
        if (!folder.is_directory())
            continue;
        const Layer* layer = FindLayer(folder.path().filename().string());
        if (!layer)
        {
            scan.findings.push_back({folder.path().string(), "a folder of src/ that is no layer"});
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path()))
        {
            std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            ++scan.files;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
            {
                // Only a line that holds the word can match: the pattern runs on those alone.
                std::smatch match;
                if (line.find("include") == std::string::npos || !std::regex_search(line, match, includeLine))
                    continue;
                ++scan.includes;
                std::string header = match[2].str();
                bool quoted = match[1].str() == "\"";
                // A quoted name beside the includer is its own folder's header.
                if (quoted && fs::exists(entry.path().parent_path() / header))
                    continue;
                std::string problem = CheckInclude(*layer, header, quoted);
                if (!problem.empty())
                {
                    std::string where = fs::relative(entry.path(), root.parent_path()).string();
                    scan.findings.push_back({where + ":" + std::to_string(number), problem});
                }
            }
        }
    }
    std::sort(scan.findings.begin(), scan.findings.end(),
              [](const Finding& a, const Finding& b) { return a.where < b.where; });
    return scan;
}

const Layer& LayerNamed(const char* folder)
{
    return *FindLayer(folder);
}
} // namespace

TEST(LayerIncludeTest, IncludesPointDownOnlyAndOutsideHeadersStayInPlatform)
{
    // The tests run from bin/, beside src/.
    fs::path root = fs::path("..") / "src";
    ASSERT_TRUE(fs::is_directory(root)) << fs::absolute(root);
    Scan scan = ScanSources(root);
    // A scan that reads nothing would pass.
    EXPECT_GT(scan.files, 100);
    EXPECT_GT(scan.includes, 1000);
    std::string report;
    for (const Finding& finding : scan.findings)
        report += "  " + finding.where + ": " + finding.what + "\n";
    EXPECT_TRUE(scan.findings.empty()) << scan.findings.size() << " includes break the layer order:\n"
                                       << report;
}

TEST(LayerIncludeTest, CheckerTellsEachKindOfWrongInclude)
{
    // Down, own folder, the standard library and the libraries a layer is built on.
    EXPECT_EQ("", CheckInclude(LayerNamed("Core"), "Platform/FileSystem.h", true));
    EXPECT_EQ("", CheckInclude(LayerNamed("Game"), "UI/UIManager.h", true));
    EXPECT_EQ("", CheckInclude(LayerNamed("UI"), "UI/UIPage.h", true));
    EXPECT_EQ("", CheckInclude(LayerNamed("Engine"), "cstdint", false));
    EXPECT_EQ("", CheckInclude(LayerNamed("Box2D"), "box2d/b2_settings.h", true));
    EXPECT_EQ("", CheckInclude(LayerNamed("Game"), "box2d/b2_body.h", false));
    EXPECT_EQ("", CheckInclude(LayerNamed("UI"), "lua.hpp", false));
    EXPECT_EQ("", CheckInclude(LayerNamed("Render"), "GL/glew.h", false));
    EXPECT_EQ("", CheckInclude(LayerNamed("Platform"), "SDL.h", false));
    EXPECT_EQ("", CheckInclude(LayerNamed("Platform"), "sys/stat.h", false));

    EXPECT_EQ("Platform includes Core/Assert.h, from a layer above it",
              CheckInclude(LayerNamed("Platform"), "Core/Assert.h", true));
    EXPECT_EQ("UI includes Game/UI/ToolTip.h, from a layer above it",
              CheckInclude(LayerNamed("UI"), "Game/UI/ToolTip.h", true));
    EXPECT_EQ("UI includes Box2D/Box2DManager.h, from the layer beside it",
              CheckInclude(LayerNamed("UI"), "Box2D/Box2DManager.h", true));
    EXPECT_EQ("Box2D includes UI/UIManager.h, from the layer beside it",
              CheckInclude(LayerNamed("Box2D"), "UI/UIManager.h", true));
    EXPECT_EQ("UI includes box2d/b2_body.h, which only Box2D and the layers above it may use",
              CheckInclude(LayerNamed("UI"), "box2d/b2_body.h", false));
    EXPECT_EQ("UI includes GL/glew.h, which only Render may use",
              CheckInclude(LayerNamed("UI"), "GL/glew.h", false));
    for (const char* header : {"SDL.h", "libxml/parser.h", "AL/al.h", "unistd.h", "sys/stat.h", "fcntl.h",
                               "dirent.h", "signal.h", "csignal", "execinfo.h", "dlfcn.h", "pthread.h"})
        EXPECT_EQ(std::string("Core includes ") + header + ", an OS or outside-library header that belongs in Platform",
                  CheckInclude(LayerNamed("Core"), header, false));
    // An outside header spelled in quotes is no different.
    EXPECT_EQ("Engine includes SDL.h, an OS or outside-library header that belongs in Platform",
              CheckInclude(LayerNamed("Engine"), "SDL.h", true));
}
