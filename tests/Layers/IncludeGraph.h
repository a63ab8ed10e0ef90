#pragma once
// The includes of the checkout's own code as a graph: every .h and .cpp of the folders read
// (src/, tests/, bench/, fuzz/, tools/), each include resolved to the project file it names
// the way the build finds it (beside the includer first, then the include folders of the
// includer's tree), or left as an outside header when it names none. What a file reaches
// is everything its includes lead to, through any number of project headers.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace IncludeCheck
{
struct Include
{
    int line = 0;
    // As spelled between the quotes or the angle brackets.
    std::string header;
    bool quoted = false;
    // The project file it names (a path from the checkout's root, "src/UI/UIPage.h"), or
    // empty for an outside header.
    std::string file;
    // Found from the includer's own folder rather than from an include folder.
    bool beside = false;
};

// One thing a file reaches: a project file or an outside header, with the includes (as
// spelled) of the shortest way there, the file's own include first.
struct Reached
{
    std::string name;
    bool outside = false;
    std::vector<std::string> chain;
};

class IncludeGraph
{
public:
    // Reads every .h and .cpp below each folder of root ("src", "tests"...); a missing
    // folder adds nothing.
    void ReadFolders(const std::filesystem::path& root, const std::vector<std::string>& folders);
    // Adds one file's text under its path from the checkout's root.
    void AddFile(const std::string& path, const std::string& text);
    // Resolves the quoted includes of every file added; call once all are in.
    void Resolve();

    const std::map<std::string, std::vector<Include>>& Files() const { return m_files; }
    size_t IncludeCount() const;
    // Every project file and outside header the file reaches (not the file itself).
    std::vector<Reached> Reach(const std::string& path) const;

private:
    std::map<std::string, std::vector<Include>> m_files;
};

// "a -> b -> c".
std::string JoinChain(const std::vector<std::string>& chain);
} // namespace IncludeCheck
