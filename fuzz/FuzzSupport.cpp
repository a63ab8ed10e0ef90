#include "FuzzSupport.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Platform/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace FuzzSupport
{
namespace
{
const off_t MaxErrorLogBytes = 1 << 20;

const char* const RefusedNames[] = {
    "while", "repeat", "for", "function", "goto", "os", "io", "string", "table", "math", "coroutine", "debug",
    "package", "require", "module", "dofile", "loadfile", "load", "loadstring", "pcall", "xpcall", "error",
    "assert", "print", "select", "next", "pairs", "ipairs", "rawget", "rawset", "rawequal", "setmetatable",
    "getmetatable", "setfenv", "getfenv", "unpack", "tostring", "tonumber", "type", "collectgarbage",
    "newproxy", "gcinfo", "_G", "_VERSION", "arg", "jit", "bit", "ffi",
};

// The length of the long bracket ("[[", "[==[") at i, or 0 when there is none.
size_t LongBracketAt(const std::string& text, size_t i)
{
    if (i >= text.size() || text[i] != '[')
        return 0;
    size_t j = i + 1;
    while (j < text.size() && text[j] == '=')
        ++j;
    return j < text.size() && text[j] == '[' ? j + 1 - i : 0;
}

// True when, outside strings and comments, the text holds no ':', '(' or "..". A string's
// methods are the string library's, reached without its name: ("x"):rep(1e9),
// ("x").rep("x", 1e9) or a pattern search such as ("x"):find(".-.-.-$") runs for as long
// as the fuzzer likes; every call of more than one argument needs a parenthesis (a call of
// one argument without one, f"text" or f{...}, is refused by every string method), and the
// texts the game writes have none. Concatenation doubles a string with every
// "a = a .. a": a few hundred of them would fill any memory. code is the text with its
// comments blanked out.
bool HasNoCallOrConcatenation(const std::string& text, std::string& code)
{
    code = text;
    size_t i = 0;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '"' || c == '\'')
        {
            // A short string, to its closing quote (escapes skipped) or the line's end.
            ++i;
            while (i < text.size() && text[i] != c && text[i] != '\n')
                i += text[i] == '\\' ? 2 : 1;
            ++i;
            continue;
        }
        const bool comment = c == '-' && i + 1 < text.size() && text[i + 1] == '-';
        const size_t start = comment ? i + 2 : i;
        size_t end = i;
        if (const size_t open = LongBracketAt(text, start))
        {
            // A long string or comment, to the bracket that closes it.
            const std::string close = "]" + std::string(open - 2, '=') + "]";
            end = text.find(close, start + open);
            end = end == std::string::npos ? text.size() : end + close.size();
        }
        else if (comment)
        {
            end = text.find('\n', i);
            end = end == std::string::npos ? text.size() : end;
        }
        else
        {
            if (c == ':' || c == '(' || (c == '.' && i + 1 < text.size() && text[i + 1] == '.'))
                return false;
            ++i;
            continue;
        }
        if (comment)
            std::fill(code.begin() + static_cast<std::ptrdiff_t>(i), code.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        i = end;
    }
    return true;
}
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return ::remove(path);
}

// At the run's end what the run wrote in the scratch folder goes (it may lie in memory):
// only the error log stays, with the entries the program's shutdown writes after this. A
// run stopped by a finding leaves the whole folder for a look.
void RemoveScratchFolder()
{
    const std::string folder = ScratchFolder();
    if (folder != "/tmp")
        ::nftw(folder.c_str(), &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}
} // namespace

void StartInput()
{
    static const std::string log = ScratchFolder() + "/Torvellan/ErrorLog.txt";
    // Emptying the file costs far more than a look at its size, so it is emptied only
    // once it has grown. The log does not exist before its first entry.
    struct stat status;
    if (stat(log.c_str(), &status) != 0 || status.st_size < MaxErrorLogBytes)
        return;
    if (truncate(log.c_str(), 0) != 0)
        return;
}

std::string ScratchFolder()
{
    static std::string folder;
    if (folder.empty())
    {
        // In memory when the machine has a memory file system: the game's writers sync
        // every file they replace (a stored ship, a cached area) and its folder to the
        // disk, which on a disk costs more than the rest of an input.
        char inMemory[] = "/dev/shm/torvellan-fuzz-XXXXXX";
        char onDisk[] = "/tmp/torvellan-fuzz-XXXXXX";
        const char* made = mkdtemp(inMemory);
        if (!made)
            made = mkdtemp(onDisk);
        folder = made ? made : "/tmp";
        if (made)
            std::atexit(&RemoveScratchFolder);
    }
    return folder;
}

std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size)
{
    const std::string path = ScratchFolder() + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::string();
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}

std::string WriteCompressedScratchFile(const char* name, const uint8_t* data, size_t size)
{
    // One stream and one output buffer for the whole run, reset for every input: a stream
    // of its own per input (compress2) takes and gives back a quarter of a megabyte of
    // window and tables each time, which under the sanitizer's allocator cost more than the
    // rest of a small input's load. The bytes written are those of compress2.
    static z_stream stream = {};
    static bool ready = deflateInit(&stream, Z_BEST_SPEED) == Z_OK;
    static std::string deflated;
    if (!ready || deflateReset(&stream) != Z_OK)
        return std::string();
    const uLong bound = deflateBound(&stream, static_cast<uLong>(size));
    if (deflated.size() < bound)
        deflated.resize(static_cast<size_t>(bound));
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = reinterpret_cast<Bytef*>(&deflated[0]);
    stream.avail_out = static_cast<uInt>(deflated.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        return std::string();
    return WriteScratchFile(name, reinterpret_cast<const uint8_t*>(deflated.data()), static_cast<size_t>(stream.total_out));
}

bool EnterScratchWithFile(const char* name, const char* text)
{
    const std::string path = WriteScratchFile(name, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
    return !path.empty() && Platform::SetWorkingDirectory(NarrowToWide(ScratchFolder()));
}

std::string ReadScratchFile(const char* name)
{
    std::string bytes;
    FILE* file = std::fopen((ScratchFolder() + "/" + name).c_str(), "rb");
    if (!file)
        return bytes;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

std::string MakeScratchFolder(const char* name)
{
    const std::string path = ScratchFolder() + "/" + name;
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST)
        return std::string();
    return path;
}

bool EnterProgramFolder()
{
    const std::string bin = MakeScratchFolder("bin");
    if (bin.empty())
        return false;
    const std::string data = ScratchFolder() + "/Data";
    if (::symlink(TORVELLAN_SOURCE_DIR "/Data", data.c_str()) != 0 && !Platform::DirectoryExists(NarrowToWide(data)))
        return false;
    return Platform::SetWorkingDirectory(NarrowToWide(bin));
}

// Data only: no call or concatenation (HasNoCallOrConcatenation), and no name of the list
// above outside comments (inside strings as well, which is stricter and simpler), unless
// it is given a value there.
bool IsDataOnlyLua(const std::string& source)
{
    std::string text;
    if (!HasNoCallOrConcatenation(source, text))
        return false;
    size_t i = 0;
    while (i < text.size())
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isalpha(c) && c != '_')
        {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        const std::string word = text.substr(i, end - i);
        // A name that is given a value ("type = ...", a key of the stamps' tables) is not
        // called.
        size_t next = end;
        while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next])))
            ++next;
        const bool assigned = next < text.size() && text[next] == '=' && (next + 1 >= text.size() || text[next + 1] != '=');
        for (const char* refused : RefusedNames)
            if (!assigned && word == refused)
                return false;
        i = end;
    }
    return true;
}
} // namespace FuzzSupport

// Defined by the targets that have options of their own; null in the others.
extern "C" __attribute__((weak)) const char* const* FuzzTargetOptions();

namespace
{
// libFuzzer's options that every target runs with unless its command line gives them
// itself (the command line's come later and win). The entropic power schedule keeps every
// feature with a frequency under a threshold among the rare ones and looks each feature an
// input reaches up in that list, one by one: with the tens of thousands of features a load
// of the game's records reaches, the list holds thousands of them and the look-up costs
// more than the input. Even with the threshold at 16 runs (the default is 255), the whole
// save target spent 38% of its time in that look-up and 7% in keeping the list, and ran 69
// inputs a second on its seeds where it runs 142 without the schedule, reaching as much.
// The targets go without it: the corpus is then weighted by the plain schedule.
const char* const DefaultFuzzerOptions[] = {
    "-entropic=0",
};

void AddDefaultFuzzerOptions(int* argc, char*** argv)
{
    if (!argc || !argv || !*argv || *argc < 1)
        return;
    static std::vector<char*> arguments;
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + 1, const_cast<char**>(std::begin(DefaultFuzzerOptions)),
                     const_cast<char**>(std::end(DefaultFuzzerOptions)));
    size_t at = 1 + std::size(DefaultFuzzerOptions);
    if (FuzzTargetOptions)
        for (const char* const* option = FuzzTargetOptions(); option && *option; ++option)
            arguments.insert(arguments.begin() + static_cast<std::ptrdiff_t>(at++), const_cast<char*>(*option));
    *argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    *argv = arguments.data();
}
} // namespace

// The address sanitizer's options of every target and of the seed writer (ASAN_OPTIONS
// still wins). The sanitizer keeps freed memory poisoned in a quarantine of 256 MB by
// default before it is handed out again, and gives free pages back to the system every
// five seconds. With the game's worlds made and dropped for every input, every allocation
// then lands on memory long out of the caches (and often out of the page tables): the
// quarantine's recycling and the page faults took a third of the cached-area target's
// time. A world of the largest seeds frees about 4 MB in a run of one input (most inputs
// far less), so a quarantine of 32 MB still holds every block an input freed until well
// after the input ends: a use after free within an input, or into the next few, is found
// as before. Out-of-bounds accesses, leaks and the rest are not affected. Free pages are
// kept, which only costs memory the run holds anyway.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=32:allocator_release_to_os_interval_ms=-1";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    AddDefaultFuzzerOptions(argc, argv);
    MemoryManager& memory = GetMemoryManager();
    memory.SetCurrentAllocator(memory.AcquireSystemAllocator());
    const std::string folder = FuzzSupport::ScratchFolder();
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("HOME", folder.c_str(), 1);
    SetStopOnInvariantFailure(true);
    return 0;
}
