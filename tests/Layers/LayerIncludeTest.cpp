// The layer order of src/ as its includes spell it. The libraries link downwards only,
// but a static library can still resolve a call upwards by accident; an include cannot
// hide. From the bottom: Platform, Core, Lua, Engine, Render, then Box2D and UI side by
// side, Game, Main. OS and outside-library headers belong to Platform, apart from the few
// libraries the layers above are built on.
// Some outside headers belong to the files of one layer alone, and no other file may reach
// them through any chain of project headers: GL to Render's own sources (its headers speak
// in the engine's types), the Lua API to Lua and the registered host functions. The game
// folder's three libraries (world, content, flow) include one way down as well.

#include "IncludeGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using IncludeCheck::IncludeGraph;
using IncludeCheck::Reached;

// Lua's public headers do not include the Lua headers; the host functions listed in
// LuaHeaderExceptions reach them through Lua/LuaApi.h.
constexpr bool kCheckLuaHeaders = true;
// The game folder is three libraries, world, content and flow, one way down, as the build's
// folder table (GameLibraries.txt in the build folder) places its folders.
constexpr bool kCheckGameLibraries = true;

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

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

bool operator<(const Finding& a, const Finding& b)
{
    return a.where < b.where || (a.where == b.where && a.what < b.what);
}

std::string Report(const std::vector<Finding>& findings)
{
    std::string report;
    for (const Finding& finding : findings)
        report += "  " + finding.where + ": " + finding.what + "\n";
    return report;
}

struct Scan
{
    int files = 0;
    int includes = 0;
    std::vector<Finding> findings;
};

// The direct includes of every file of src/ (root is the checkout).
Scan ScanSources(const fs::path& root, const IncludeGraph& graph)
{
    Scan scan;
    for (const fs::directory_entry& folder : fs::directory_iterator(root / "src"))
        if (folder.is_directory() && !FindLayer(folder.path().filename().string()))
            scan.findings.push_back({"src/" + folder.path().filename().string(), "a folder of src/ that is no layer"});
    for (const auto& [path, includes] : graph.Files())
    {
        size_t slash = path.find('/', 4);
        if (!StartsWith(path, "src/") || slash == std::string::npos)
            continue;
        const Layer* layer = FindLayer(path.substr(4, slash - 4));
        if (!layer)
            continue;
        ++scan.files;
        for (const IncludeCheck::Include& include : includes)
        {
            ++scan.includes;
            // A quoted name beside the includer is its own folder's header.
            if (include.beside)
                continue;
            std::string problem = CheckInclude(*layer, include.header, include.quoted);
            if (!problem.empty())
                scan.findings.push_back({path + ":" + std::to_string(include.line), problem});
        }
    }
    std::sort(scan.findings.begin(), scan.findings.end());
    return scan;
}

const Layer& LayerNamed(const char* folder)
{
    return *FindLayer(folder);
}

// ---------------------------------------------------------------------------
// What files reach through their includes.

// Files by path from the checkout's root: a folder ("src/Render/") or one file; with
// sourcesOnly, only the .cpp files of the folder.
struct PathPattern
{
    std::string prefix;
    bool sourcesOnly = false;

    bool Matches(const std::string& path) const
    {
        if (!StartsWith(path, prefix))
            return false;
        return !sourcesOnly || (path.size() > 4 && path.compare(path.size() - 4, 4, ".cpp") == 0);
    }
};

bool MatchesAny(const std::vector<PathPattern>& patterns, const std::string& path)
{
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const PathPattern& pattern) { return pattern.Matches(path); });
}

// Outside headers that only some files may reach.
struct ReachRule
{
    // Exact names, or prefixes that end in '/'.
    std::vector<std::string> headers;
    // Project files that stand for those headers (reaching one is reaching them).
    std::vector<std::string> privateFiles;
    // Who may reach them, as the report says it.
    std::string owners;
    std::vector<PathPattern> allowed;
    // The files checked.
    std::vector<PathPattern> scope;

    bool Forbids(const Reached& reached) const
    {
        if (!reached.outside)
            return std::find(privateFiles.begin(), privateFiles.end(), reached.name) != privateFiles.end();
        return std::any_of(headers.begin(), headers.end(), [&](const std::string& header) {
            return header.back() == '/' ? StartsWith(reached.name, header) : reached.name == header;
        });
    }
};

// One finding for each file that reaches what the rule keeps to its owners: the shortest
// way there.
std::vector<Finding> CheckReach(const IncludeGraph& graph, const ReachRule& rule)
{
    std::vector<Finding> findings;
    for (const auto& file : graph.Files())
    {
        const std::string& path = file.first;
        if (!MatchesAny(rule.scope, path) || MatchesAny(rule.allowed, path))
            continue;
        const Reached* shortest = nullptr;
        std::vector<Reached> reached = graph.Reach(path);
        for (const Reached& r : reached)
            if (rule.Forbids(r) && (!shortest || r.chain.size() < shortest->chain.size()))
                shortest = &r;
        if (shortest)
            findings.push_back({path, "reaches " + shortest->name + " (" + IncludeCheck::JoinChain(shortest->chain) +
                                          "), which only " + rule.owners + " may use"});
    }
    std::sort(findings.begin(), findings.end());
    return findings;
}

// Render/OpenGL.h is Render's private header: Render's public headers speak in the engine's
// types, and only its sources, and its own tests, call GL.
ReachRule GLRule()
{
    ReachRule rule;
    rule.headers = {"GL/"};
    rule.privateFiles = {"src/Render/OpenGL.h"};
    rule.owners = "Render's sources and tests";
    rule.allowed = {{"src/Render/", true}, {"src/Render/OpenGL.h"}, {"tests/Render/"}};
    rule.scope = {{"src/"}, {"tests/"}, {"bench/"}, {"fuzz/"}, {"tools/"}};
    return rule;
}

// The files outside src/Lua that may reach the Lua headers: the registered host functions
// and the files that include their headers. A name ending in '/' takes its whole folder.
const char* const LuaHeaderExceptions[] = {
    // Host functions registered with the scripts: they read their arguments and push their
    // results through the Lua API.
    "src/Game/Debug/TweakManager.cpp",
    // The game's script functions, every one of them such a host function.
    "src/Game/ScriptFunctions/",
};

// Lua's C API belongs to the Lua layer; the layers above read scripts through its typed
// getters. Only the layers' own code is checked: tests may drive Lua directly.
ReachRule LuaRule(const std::vector<std::string>& exceptions)
{
    ReachRule rule;
    rule.headers = {"lua.hpp", "lua.h", "lauxlib.h", "lualib.h"};
    rule.owners = "Lua and the registered host functions";
    rule.allowed = {{"src/Lua/"}};
    for (const std::string& exception : exceptions)
        rule.allowed.push_back({exception});
    rule.scope = {{"src/"}};
    return rule;
}

// ---------------------------------------------------------------------------
// The game folder's libraries, from the bottom: the world (objects, areas, islands, damage,
// sound), the content in it (characters, creatures, ships, items, AI, generation, quests),
// and the flow of the game over both (states, screens, input, script functions).

enum GameLibrary
{
    World,
    Content,
    Flow,
};

const char* const GameLibraryNames[] = {"world", "content", "flow"};

// The longest prefix that matches a file names its library; a folder marked topLevel takes
// the files directly in it, not those of its subfolders (and comes first among folders of
// the same prefix).
struct GameLibraryFolder
{
    std::string prefix;
    GameLibrary library;
    bool topLevel;
};

struct GameLibraryTable
{
    std::vector<GameLibraryFolder> folders;
    // Lines that are not "<folder> <library>" with a known library and a folder spelled
    // "*", "<folder>/*" or "<folder>/**".
    std::vector<std::string> errors;
};

// The game's folder table as the build writes it (GameLibraries.txt in the build folder):
// one "<folder> <library>" line each.
GameLibraryTable ParseGameLibraryTable(const std::string& text)
{
    GameLibraryTable table;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::istringstream words(line);
        std::string pattern, name, rest;
        words >> pattern >> name >> rest;
        const auto known = std::find(std::begin(GameLibraryNames), std::end(GameLibraryNames), name);
        GameLibraryFolder folder{"", World, false};
        bool ok = rest.empty() && known != std::end(GameLibraryNames);
        if (pattern == "*")
            folder.topLevel = true;
        else if (pattern.size() > 3 && pattern.compare(pattern.size() - 3, 3, "/**") == 0)
            folder.prefix = pattern.substr(0, pattern.size() - 2);
        else if (pattern.size() > 2 && pattern.compare(pattern.size() - 2, 2, "/*") == 0)
        {
            folder.prefix = pattern.substr(0, pattern.size() - 1);
            folder.topLevel = true;
        }
        else
            ok = false;
        if (!ok)
        {
            table.errors.push_back(line);
            continue;
        }
        folder.prefix = "src/Game/" + folder.prefix;
        folder.library = static_cast<GameLibrary>(known - std::begin(GameLibraryNames));
        table.folders.push_back(folder);
    }
    return table;
}

// Where the build wrote the table: the build folder the tests are run for
// (TORVELLAN_BUILD_DIR), or the one this test was built in.
fs::path GameLibraryTableFile()
{
    if (const char* buildDir = std::getenv("TORVELLAN_BUILD_DIR"))
        if (*buildDir)
            return fs::path(buildDir) / "GameLibraries.txt";
#ifdef TORVELLAN_GAME_LIBRARIES_FILE
    return TORVELLAN_GAME_LIBRARIES_FILE;
#else
    return fs::path();
#endif
}

// The build's table, read once; empty (and so failing every check that needs it) when the
// file cannot be read.
const GameLibraryTable& BuildGameLibraryTable()
{
    static const GameLibraryTable table = [] {
        std::ifstream file(GameLibraryTableFile());
        std::stringstream text;
        text << file.rdbuf();
        return ParseGameLibraryTable(text.str());
    }();
    return table;
}

// -1 outside src/Game and in a folder the table does not name.
int GameLibraryOf(const std::string& path, const std::vector<GameLibraryFolder>& folders)
{
    const GameLibraryFolder* best = nullptr;
    for (const GameLibraryFolder& folder : folders)
    {
        const std::string& prefix = folder.prefix;
        if (!StartsWith(path, prefix) || (folder.topLevel && path.find('/', prefix.size()) != std::string::npos))
            continue;
        if (!best || prefix.size() > best->prefix.size() ||
            (prefix.size() == best->prefix.size() && folder.topLevel && !best->topLevel))
            best = &folder;
    }
    return best ? best->library : -1;
}

int GameLibraryOf(const std::string& path)
{
    return GameLibraryOf(path, BuildGameLibraryTable().folders);
}

std::vector<Finding> CheckGameLibraries(const IncludeGraph& graph)
{
    std::vector<Finding> findings;
    for (const auto& [path, includes] : graph.Files())
    {
        const int from = GameLibraryOf(path);
        if (from < 0)
            continue;
        for (const IncludeCheck::Include& include : includes)
        {
            const int to = GameLibraryOf(include.file);
            if (to > from)
                findings.push_back({path + ":" + std::to_string(include.line),
                                    std::string("the ") + GameLibraryNames[from] + " library includes " +
                                        include.header + ", from the " + GameLibraryNames[to] + " library above it"});
        }
    }
    std::sort(findings.begin(), findings.end());
    return findings;
}

// ---------------------------------------------------------------------------
// Figures of the game's include graph, reported by the tests (not checked): how far the
// physics library's and the sound device's headers reach, and the largest include circle of
// each game library.

// A file's unit: its path without the extension (a class's .h and .cpp are one unit).
std::string UnitOf(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

// The units of one game library, and the largest set of them that all reach each other
// through includes within the library (the largest strongly connected part of the unit
// graph).
struct IncludeCircle
{
    size_t units = 0;
    size_t largest = 0;
};

IncludeCircle LargestIncludeCircle(const IncludeGraph& graph, int library)
{
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& [path, includes] : graph.Files())
    {
        if (GameLibraryOf(path) != library)
            continue;
        std::set<std::string>& to = edges[UnitOf(path)];
        for (const IncludeCheck::Include& include : includes)
            if (!include.file.empty() && GameLibraryOf(include.file) == library && UnitOf(include.file) != UnitOf(path))
                to.insert(UnitOf(include.file));
    }
    // Tarjan's strongly connected components.
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    int next = 0;
    IncludeCircle circle;
    circle.units = edges.size();
    std::function<void(const std::string&)> visit = [&](const std::string& unit) {
        index[unit] = low[unit] = next++;
        stack.push_back(unit);
        onStack.insert(unit);
        for (const std::string& to : edges[unit])
        {
            if (!index.count(to))
            {
                visit(to);
                low[unit] = std::min(low[unit], low[to]);
            }
            else if (onStack.count(to))
                low[unit] = std::min(low[unit], index[to]);
        }
        if (low[unit] != index[unit])
            return;
        size_t size = 0;
        std::string member;
        do
        {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            ++size;
        } while (member != unit);
        circle.largest = std::max(circle.largest, size);
    };
    for (const auto& unit : edges)
        if (!index.count(unit.first))
            visit(unit.first);
    return circle;
}

// The tests run from bin/, beside the checkout's folders.
const fs::path CheckoutRoot = "..";

// Every file of the checkout's code folders, read once.
const IncludeGraph& CheckoutGraph()
{
    static const IncludeGraph graph = [] {
        IncludeGraph g;
        g.ReadFolders(CheckoutRoot, {"src", "tests", "bench", "fuzz", "tools"});
        g.Resolve();
        return g;
    }();
    return graph;
}

// A graph of a few files, each given as lines of text.
IncludeGraph GraphOf(const std::vector<std::pair<std::string, std::vector<std::string>>>& files)
{
    IncludeGraph graph;
    for (const auto& [path, lines] : files)
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        graph.AddFile(path, text);
    }
    graph.Resolve();
    return graph;
}

std::vector<std::string> Paths(const std::vector<Finding>& findings)
{
    std::vector<std::string> paths;
    for (const Finding& finding : findings)
        paths.push_back(finding.where);
    return paths;
}

const Reached* Find(const std::vector<Reached>& reached, const std::string& name)
{
    for (const Reached& r : reached)
        if (r.name == name)
            return &r;
    return nullptr;
}
} // namespace

TEST(LayerIncludeTest, IncludesPointDownOnlyAndOutsideHeadersStayInPlatform)
{
    ASSERT_TRUE(fs::is_directory(CheckoutRoot / "src")) << fs::absolute(CheckoutRoot / "src");
    Scan scan = ScanSources(CheckoutRoot, CheckoutGraph());
    // A scan that reads nothing would pass.
    EXPECT_GT(scan.files, 100);
    EXPECT_GT(scan.includes, 1000);
    EXPECT_TRUE(scan.findings.empty()) << scan.findings.size() << " includes break the layer order:\n"
                                       << Report(scan.findings);
}

TEST(LayerIncludeTest, NothingButRenderReachesGL)
{
    ASSERT_TRUE(fs::is_directory(CheckoutRoot / "src")) << fs::absolute(CheckoutRoot / "src");
    const IncludeGraph& graph = CheckoutGraph();
    // The rule sees the GL header where it is.
    const std::vector<Reached> reached = graph.Reach("src/Render/Renderer/Renderer.cpp");
    ASSERT_NE(nullptr, Find(reached, "GL/glew.h"));
    const std::vector<Finding> findings = CheckReach(graph, GLRule());
    EXPECT_TRUE(findings.empty()) << findings.size() << " files reach GL outside Render:\n" << Report(findings);
}

TEST(LayerIncludeTest, NothingButLuaAndTheHostFunctionsReachesTheLuaHeaders)
{
    if (!kCheckLuaHeaders)
        GTEST_SKIP() << "kCheckLuaHeaders is off";
    ASSERT_TRUE(fs::is_directory(CheckoutRoot / "src")) << fs::absolute(CheckoutRoot / "src");
    const std::vector<std::string> exceptions(std::begin(LuaHeaderExceptions), std::end(LuaHeaderExceptions));
    const std::vector<Finding> findings = CheckReach(CheckoutGraph(), LuaRule(exceptions));
    EXPECT_TRUE(findings.empty()) << findings.size() << " files reach the Lua headers outside Lua:\n"
                                  << Report(findings);
}

TEST(LayerIncludeTest, GameLibrariesIncludeDownOnly)
{
    if (!kCheckGameLibraries)
        GTEST_SKIP() << "kCheckGameLibraries is off";
    ASSERT_TRUE(fs::is_directory(CheckoutRoot / "src")) << fs::absolute(CheckoutRoot / "src");
    const GameLibraryTable& table = BuildGameLibraryTable();
    ASSERT_FALSE(table.folders.empty()) << "no folder table at " << GameLibraryTableFile();
    EXPECT_TRUE(table.errors.empty()) << "unreadable lines in " << GameLibraryTableFile() << ": " << table.errors[0];
    // The configure step stops at a folder in none of the libraries; the table read here
    // places every file as the build did.
    std::vector<std::string> unplaced;
    for (const auto& file : CheckoutGraph().Files())
        if (StartsWith(file.first, "src/Game/") && GameLibraryOf(file.first) < 0)
            unplaced.push_back(file.first);
    EXPECT_TRUE(unplaced.empty()) << unplaced.size() << " files of src/Game are in no library, first "
                                  << unplaced.front();
    const std::vector<Finding> findings = CheckGameLibraries(CheckoutGraph());
    EXPECT_TRUE(findings.empty()) << findings.size() << " includes point up the game libraries:\n" << Report(findings);
}

// How many of the game's files reach the physics library's headers and the sound device's,
// and the largest include circle of each game library: figures for the log, which the
// headers that declare instead of include keep down.
TEST(LayerIncludeTest, ReportsTheReachOfBox2DAndTheSoundDeviceAndTheIncludeCircles)
{
    ASSERT_TRUE(fs::is_directory(CheckoutRoot / "src")) << fs::absolute(CheckoutRoot / "src");
    const IncludeGraph& graph = CheckoutGraph();
    int sources = 0, files = 0, sourcesToBox2D = 0, filesToBox2D = 0, sourcesToSound = 0;
    for (const auto& file : graph.Files())
    {
        const std::string& path = file.first;
        if (!StartsWith(path, "src/Game/"))
            continue;
        const bool source = path.size() > 4 && path.compare(path.size() - 4, 4, ".cpp") == 0;
        bool box2d = false, sound = false;
        for (const Reached& r : graph.Reach(path))
        {
            box2d = box2d || (r.outside && StartsWith(r.name, "box2d/"));
            sound = sound || (!r.outside && r.name == "src/Platform/AudioDevice.h");
        }
        ++files;
        filesToBox2D += box2d;
        if (source)
        {
            ++sources;
            sourcesToBox2D += box2d;
            sourcesToSound += sound;
        }
    }
    std::cout << "Game files reaching Box2D's headers: " << filesToBox2D << " of " << files << " (sources "
              << sourcesToBox2D << " of " << sources << ")\n"
              << "Game sources reaching the sound device (Platform/AudioDevice.h): " << sourcesToSound << " of "
              << sources << "\n";
    ::testing::Test::RecordProperty("GameFilesReachingBox2D", filesToBox2D);
    ::testing::Test::RecordProperty("GameSourcesReachingBox2D", sourcesToBox2D);
    ::testing::Test::RecordProperty("GameSourcesReachingSound", sourcesToSound);
    for (int library = World; library <= Flow; ++library)
    {
        const IncludeCircle circle = LargestIncludeCircle(graph, library);
        std::cout << "Largest include circle of " << GameLibraryNames[library] << ": " << circle.largest << " of "
                  << circle.units << " units\n";
        ::testing::Test::RecordProperty(std::string("IncludeCircle_") + GameLibraryNames[library],
                                        static_cast<int>(circle.largest));
        EXPECT_GT(circle.units, 0u) << GameLibraryNames[library];
    }
    EXPECT_GT(sources, 100);
}

TEST(LayerIncludeTest, TheIncludeCircleIsTheLargestSetOfUnitsThatReachEachOther)
{
    // Item.h and Store.cpp include each other's units, and Store.h reaches Item through
    // Store.cpp; Loot only includes into the circle; the flow's include is another library.
    const IncludeGraph graph = GraphOf({
        {"src/Game/Items/Item.h", {"#include \"Game/Store/Store.h\""}},
        {"src/Game/Items/Item.cpp", {"#include \"Game/Items/Item.h\""}},
        {"src/Game/Store/Store.h", {"#include <cstdint>"}},
        {"src/Game/Store/Store.cpp", {"#include \"Game/Store/Store.h\"", "#include \"Game/Items/Item.h\"",
                                      "#include \"Game/GameManager.h\""}},
        {"src/Game/Items/Loot.cpp", {"#include \"Game/Items/Item.h\""}},
        {"src/Game/GameManager.h", {"#include \"Game/Store/Store.h\""}},
    });
    const IncludeCircle content = LargestIncludeCircle(graph, Content);
    EXPECT_EQ(3u, content.units);
    EXPECT_EQ(2u, content.largest);
    const IncludeCircle flow = LargestIncludeCircle(graph, Flow);
    EXPECT_EQ(1u, flow.units);
    EXPECT_EQ(1u, flow.largest);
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
    EXPECT_EQ("UI includes Game/UI/Inventory/ToolTip.h, from a layer above it",
              CheckInclude(LayerNamed("UI"), "Game/UI/Inventory/ToolTip.h", true));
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

// Includes resolve as the build finds them: beside the includer (with "../" steps), then in
// the include folders of the includer's tree; the rest are outside headers. Chains are the
// shortest, and a cycle of headers ends.
TEST(LayerIncludeTest, ReachFollowsIncludesThroughProjectHeaders)
{
    const IncludeGraph graph = GraphOf({
        {"src/Render/OpenGL.h", {"#pragma once", "#include <GL/glew.h>"}},
        {"src/Render/Texture/Image.h", {"  #  include \"Render/OpenGL.h\"", "// #include \"Core/A.h\""}},
        {"src/Render/Texture/Image.cpp", {"#include \"Image.h\"", "#include \"Render/OpenGL.h\""}},
        {"src/Core/A.h", {"#include \"Core/B.h\""}},
        {"src/Core/B.h", {"#include \"A.h\"", "#include <cstdint>"}},
        {"tests/Support/Capture.h", {"#include \"Render/Texture/Image.h\""}},
        {"tests/UI/ArtTest.cpp", {"#include \"Capture.h\"", "#include \"Core/A.h\""}},
        {"tests/Render/Helper.h", {"#include \"Render/OpenGL.h\""}},
        {"tests/Game/Island/DrawTest.cpp", {"#include \"../../Render/Helper.h\"", "#include \"box2d/b2_body.h\""}},
    });
    EXPECT_EQ(13u, graph.IncludeCount());

    const std::vector<Reached> art = graph.Reach("tests/UI/ArtTest.cpp");
    const Reached* gl = Find(art, "GL/glew.h");
    ASSERT_NE(nullptr, gl);
    EXPECT_TRUE(gl->outside);
    EXPECT_EQ("Capture.h -> Render/Texture/Image.h -> Render/OpenGL.h -> GL/glew.h",
              IncludeCheck::JoinChain(gl->chain));
    const Reached* b = Find(art, "src/Core/B.h");
    ASSERT_NE(nullptr, b);
    EXPECT_FALSE(b->outside);
    EXPECT_EQ("Core/A.h -> Core/B.h", IncludeCheck::JoinChain(b->chain));
    EXPECT_NE(nullptr, Find(art, "cstdint"));
    // The commented include is none.
    EXPECT_EQ(nullptr, Find(graph.Reach("src/Render/Texture/Image.h"), "src/Core/A.h"));

    // Beside the includer first; the shortest way wins.
    const std::vector<Reached> image = graph.Reach("src/Render/Texture/Image.cpp");
    ASSERT_NE(nullptr, Find(image, "src/Render/Texture/Image.h"));
    EXPECT_EQ("Render/OpenGL.h", IncludeCheck::JoinChain(Find(image, "src/Render/OpenGL.h")->chain));
    EXPECT_TRUE(graph.Files().at("src/Render/Texture/Image.cpp")[0].beside);
    EXPECT_FALSE(graph.Files().at("src/Render/Texture/Image.cpp")[1].beside);

    const std::vector<Reached> draw = graph.Reach("tests/Game/Island/DrawTest.cpp");
    EXPECT_NE(nullptr, Find(draw, "tests/Render/Helper.h"));
    EXPECT_NE(nullptr, Find(draw, "GL/glew.h"));
    const Reached* box2d = Find(draw, "box2d/b2_body.h");
    ASSERT_NE(nullptr, box2d);
    EXPECT_TRUE(box2d->outside);

    // Each file of a cycle reaches the other, and not itself.
    const std::vector<Reached> a = graph.Reach("src/Core/A.h");
    EXPECT_NE(nullptr, Find(a, "src/Core/B.h"));
    EXPECT_EQ(nullptr, Find(a, "src/Core/A.h"));
}

TEST(LayerIncludeTest, GLRuleKeepsGLToRenderSourcesAndTests)
{
    const IncludeGraph graph = GraphOf({
        {"src/Render/OpenGL.h", {"#include <GL/glew.h>"}},
        {"src/Render/Texture/Texture.h", {"#include <cstdint>"}},
        {"src/Render/Texture/Texture.cpp", {"#include \"Render/Texture/Texture.h\"", "#include \"Render/OpenGL.h\""}},
        {"src/Render/Texture/Image.h", {"#include \"Render/OpenGL.h\""}},
        {"src/UI/UIImage.cpp", {"#include \"Render/Texture/Texture.h\""}},
        {"src/UI/UIArt.cpp", {"#include \"Render/Texture/Image.h\""}},
        {"src/Engine/Window.cpp", {"#include <GL/gl.h>"}},
        {"tests/Render/TextureGLTest.cpp", {"#include \"Render/OpenGL.h\""}},
        {"tests/Render/Helper.h", {"#include \"Render/OpenGL.h\""}},
        {"tests/UI/UIArtTest.cpp", {"#include \"../Render/Helper.h\""}},
        {"bench/GasBench.cpp", {"#include \"Render/OpenGL.h\""}},
        {"tools/gridtool/GridTool.cpp", {"#include \"Render/Texture/Texture.h\""}},
    });
    const std::vector<Finding> findings = CheckReach(graph, GLRule());
    EXPECT_EQ((std::vector<std::string>{"bench/GasBench.cpp", "src/Engine/Window.cpp", "src/Render/Texture/Image.h",
                                        "src/UI/UIArt.cpp", "tests/UI/UIArtTest.cpp"}),
              Paths(findings));
    // The nearest of the private header and GL's own is named.
    const auto art =
        std::find_if(findings.begin(), findings.end(), [](const Finding& f) { return f.where == "src/UI/UIArt.cpp"; });
    ASSERT_NE(findings.end(), art);
    EXPECT_EQ("reaches src/Render/OpenGL.h (Render/Texture/Image.h -> Render/OpenGL.h), which only Render's sources "
              "and tests may use",
              art->what);
}

TEST(LayerIncludeTest, LuaRuleKeepsTheLuaHeadersToLuaAndTheListedFiles)
{
    const IncludeGraph graph = GraphOf({
        {"src/Lua/ScriptSpace.h", {"#include <lua.hpp>"}},
        {"src/Lua/LuaApi.h", {"#include <lauxlib.h>", "#include <lualib.h>"}},
        {"src/Lua/ScriptTableAccessor.h", {"#include <cstdint>"}},
        {"src/Game/ScriptFunctions/WorldFunctions.cpp", {"#include \"Lua/LuaApi.h\""}},
        {"src/Game/World/Spawner.cpp", {"#include \"Lua/ScriptSpace.h\""}},
        {"src/Game/World/Reader.cpp", {"#include \"Lua/ScriptTableAccessor.h\""}},
        {"src/UI/UIScriptUtils.h", {"#include \"Lua/LuaApi.h\""}},
        {"src/UI/UIPage.cpp", {"#include \"UI/UIScriptUtils.h\""}},
        {"src/UI/UIButton.cpp", {"#include \"UI/UIScriptUtils.h\""}},
        {"src/Engine/Direct.cpp", {"#include <lua.h>"}},
        {"tests/Game/EventTest.cpp", {"#include <lua.hpp>"}},
    });
    const std::vector<Finding> findings =
        CheckReach(graph, LuaRule({"src/Game/ScriptFunctions/", "src/UI/UIScriptUtils.h", "src/UI/UIPage.cpp"}));
    EXPECT_EQ((std::vector<std::string>{"src/Engine/Direct.cpp", "src/Game/World/Spawner.cpp", "src/UI/UIButton.cpp"}),
              Paths(findings));
    ASSERT_EQ(3u, findings.size());
    EXPECT_EQ("reaches lauxlib.h (UI/UIScriptUtils.h -> Lua/LuaApi.h -> lauxlib.h), which only Lua and the registered "
              "host functions may use",
              findings[2].what);
}

TEST(LayerIncludeTest, GameLibraryOfAFileIsItsLongestFolder)
{
    const std::pair<const char*, int> cases[] = {
        {"src/Game/GameObject/GameObject.h", World},
        {"src/Game/GameObject/Island/BlockGrid.cpp", World},
        {"src/Game/GameObject/Pickups/Pickup.h", World},
        {"src/Game/GameObject/Placeable/PlaceableObject.cpp", World},
        {"src/Game/GameObject/Placeable/Kinds/Door.cpp", Content},
        // A folder the table leaves out is in no library (the configure step stops there).
        {"src/Game/GameObject/Placeable/Other/Thing.cpp", -1},
        {"src/Game/NewFolder/Thing.cpp", -1},
        {"src/Game/World/GameWorld.cpp", World},
        {"src/Game/DamageModelling/Damage.h", World},
        {"src/Game/Audio/AudioManager.cpp", World},
        {"src/Game/Generation/Descriptors/AreaDescriptor.h", World},
        {"src/Game/Generation/IslandGenerator.cpp", Content},
        {"src/Game/Generation/DungeonGenerator/Room.cpp", Content},
        {"src/Game/GameObject/Character/Character.cpp", Content},
        {"src/Game/GameObject/Creatures/Creature.h", Content},
        {"src/Game/GameObject/Ship/Ship.h", Content},
        {"src/Game/GameObject/Projectile/Projectile.h", Content},
        {"src/Game/AI/GameDirector/Director.cpp", Content},
        {"src/Game/Items/Item.h", Content},
        {"src/Game/Dock/Dock.h", Content},
        {"src/Game/GameManager.cpp", Flow},
        {"src/Game/UI/Saving/SavePage.cpp", Flow},
        {"src/Game/ScriptFunctions/WorldFunctions.cpp", Flow},
        {"src/UI/UIPage.cpp", -1},
        {"tests/Game/World/GameWorldTest.cpp", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, GameLibraryOf(c.first)) << c.first;
}

TEST(LayerIncludeTest, TheFolderTableReadsEachKindOfFolderAndRefusesTheRest)
{
    const GameLibraryTable table = ParseGameLibraryTable("GameObject/* world\n"
                                                         "GameObject/Island/** world\n"
                                                         "Items/** content\r\n"
                                                         "\n"
                                                         "* flow\n"
                                                         "States/** flow\n"
                                                         "Quest content\n"
                                                         "Dock/** harbour\n"
                                                         "UI/** flow extra\n");
    EXPECT_EQ((std::vector<std::string>{"Quest content", "Dock/** harbour", "UI/** flow extra"}), table.errors);
    const std::pair<const char*, int> cases[] = {
        {"src/Game/GameObject/GameObject.h", World},
        {"src/Game/GameObject/Island/Render/Drawer.cpp", World},
        {"src/Game/GameObject/Ship/Ship.h", -1},
        {"src/Game/Items/Weapons/Gun.cpp", Content},
        {"src/Game/GameManager.cpp", Flow},
        {"src/Game/States/MainGameState.h", Flow},
        {"src/Game/Quest/Quest.h", -1},
        {"src/Game/UI/Page.cpp", -1},
        {"src/Main/Main.cpp", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, GameLibraryOf(c.first, table.folders)) << c.first;
}

TEST(LayerIncludeTest, GameLibrariesCheckerTellsIncludesUp)
{
    const IncludeGraph graph = GraphOf({
        {"src/Game/World/GameWorld.h", {"#include \"Game/GameObject/GameObject.h\""}},
        {"src/Game/World/GameWorld.cpp",
         {"#include \"Game/World/GameWorld.h\"", "#include \"Game/Items/Item.h\"", "#include \"UI/UIPage.h\""}},
        {"src/Game/GameObject/GameObject.h", {"#include \"Game/GameManager.h\""}},
        {"src/Game/Items/Item.h", {"#include \"Game/World/GameWorld.h\""}},
        {"src/Game/GameManager.h", {"#include \"Game/Items/Item.h\""}},
        {"src/UI/UIPage.h", {}},
    });
    const std::vector<Finding> findings = CheckGameLibraries(graph);
    ASSERT_EQ(2u, findings.size()) << Report(findings);
    EXPECT_EQ("src/Game/GameObject/GameObject.h:1", findings[0].where);
    EXPECT_EQ("the world library includes Game/GameManager.h, from the flow library above it", findings[0].what);
    EXPECT_EQ("src/Game/World/GameWorld.cpp:2", findings[1].where);
    EXPECT_EQ("the world library includes Game/Items/Item.h, from the content library above it", findings[1].what);
}

// The game's pages reach the game through the page host alone: no file of src/Game/UI
// includes the game manager or the main game state.
TEST(LayerIncludeTest, ThePagesIncludeNeitherTheGameManagerNorTheMainGameState)
{
    ASSERT_TRUE(fs::is_directory(CheckoutRoot / "src")) << fs::absolute(CheckoutRoot / "src");
    int pages = 0;
    std::vector<std::string> found;
    for (const auto& file : CheckoutGraph().Files())
    {
        if (!StartsWith(file.first, "src/Game/UI/"))
            continue;
        ++pages;
        for (const IncludeCheck::Include& include : file.second)
            if (include.file == "src/Game/GameManager.h" || include.file == "src/Game/States/MainGameState.h")
                found.push_back(file.first + ":" + std::to_string(include.line) + " " + include.header);
    }
    // A scan that reads no page would pass.
    EXPECT_GT(pages, 50);
    EXPECT_TRUE(found.empty()) << found.size() << " includes of the game manager or the main game state, first "
                               << found.front();
}
