/*
 * Parses source text into lists of include lines and walks them as a graph. Loading a file stores
 * its includes under its path from the root, with no target yet. A separate pass then fills in the
 * project file each quoted include names, which works only once the files it may name are loaded.
 * The walk follows those targets and treats an include without one as an outside header, so
 * running it before that pass would report everything as outside.
 */
#include "IncludeGraph.h"

#include <deque>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

namespace IncludeCheck
{
namespace
{
namespace fs = std::filesystem;

// The include folders of each tree, as its build sets them, searched in order after the
// includer's own folder.
struct TreeIncludeFolders
{
    const char* tree;
    std::vector<std::string> folders;
};
// The closing slash keeps "src/" from matching a sibling such as "srcother/", and no prefix here
// begins another, so at most one row fits a path.
const TreeIncludeFolders IncludeFolders[] = {
    {"src/", {"src"}},
    {"tests/", {"tests/Support", "src"}},
    {"bench/", {"bench/Support", "tests/Support", "src"}},
    {"fuzz/", {"tests/Support", "src"}},
    {"tools/", {"src"}},
};

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

// "a/b/../c.h" -> "a/c.h"; empty when it climbs out of the checkout.
std::string Normal(const std::string& path)
{
    std::string normal = fs::path(path).lexically_normal().generic_string();
    return StartsWith(normal, "..") ? std::string() : normal;
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}
} // namespace

void IncludeGraph::ReadFolders(const fs::path& root, const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders)
    {
        if (!fs::is_directory(root / folder))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder))
        {
            std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            // Forward slashes on every platform, because the tree prefixes and the lookups compare
            // paths as plain text.
            AddFile(fs::relative(entry.path(), root).generic_string(), text.str());
        }
    }
}

void IncludeGraph::AddFile(const std::string& path, const std::string& text)
{
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    // The entry is made even for a file without includes, since being a key is what lets others
    // resolve to it. Adding a path again replaces its list.
    std::vector<Include>& includes = m_files[path];
    includes.clear();
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
    {
        // A cheap test that spares most lines the much slower regex.
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] != '#')
            continue;
        std::smatch match;
        if (!std::regex_search(line, match, includeLine))
            continue;
        Include include;
        include.line = number;
        include.header = match[2].str();
        include.quoted = match[1].str() == "\"";
        includes.push_back(include);
    }
}

void IncludeGraph::Resolve()
{
    for (auto& [path, includes] : m_files)
    {
        const std::vector<std::string>* folders = nullptr;
        for (const TreeIncludeFolders& tree : IncludeFolders)
            if (StartsWith(path, tree.tree))
                folders = &tree.folders;
        for (Include& include : includes)
        {
            // Clearing earlier answers lets this run again after more files are added.
            include.file.clear();
            include.beside = false;
            if (!include.quoted)
                continue;
            // For tests/Game/Island/DrawTest.cpp, "../../Render/Helper.h" becomes
            // tests/Render/Helper.h.
            std::string beside = Normal(FolderOf(path) + "/" + include.header);
            if (!beside.empty() && m_files.count(beside))
            {
                include.file = beside;
                include.beside = true;
                continue;
            }
            if (!folders)
                continue;
            for (const std::string& folder : *folders)
            {
                std::string candidate = Normal(folder + "/" + include.header);
                if (!candidate.empty() && m_files.count(candidate))
                {
                    include.file = candidate;
                    // The first folder wins, so for a test file tests/Support hides a header of
                    // the same name in src.
                    break;
                }
            }
        }
    }
}

size_t IncludeGraph::IncludeCount() const
{
    // Counts include lines, so a header included by two files counts twice.
    size_t count = 0;
    for (const auto& file : m_files)
        count += file.second.size();
    return count;
}

std::vector<Reached> IncludeGraph::Reach(const std::string& path) const
{
    // Breadth first, so that each chain is a shortest one; a file seen once is not
    // entered again, which also ends include cycles.
    std::map<std::string, std::vector<std::string>> chains;
    std::map<std::string, std::vector<std::string>> outside;
    std::deque<std::string> queue = {path};
    // Listing the start file up front keeps a cycle from queueing it again.
    chains[path] = {};
    while (!queue.empty())
    {
        // A copy, because pop_front destroys the element.
        const std::string current = queue.front();
        queue.pop_front();
        auto found = m_files.find(current);
        if (found == m_files.end())
            continue;
        for (const Include& include : found->second)
        {
            std::vector<std::string> chain = chains[current];
            chain.push_back(include.header);
            if (include.file.empty())
            {
                // emplace keeps the chain already stored, which is never longer than this one.
                outside.emplace(include.header, std::move(chain));
                continue;
            }
            if (chains.emplace(include.file, std::move(chain)).second)
                queue.push_back(include.file);
        }
    }
    std::vector<Reached> reached;
    // Project files come first, then outside headers, each group sorted by name.
    for (auto& [name, chain] : chains)
        if (name != path)
            reached.push_back({name, false, std::move(chain)});
    for (auto& [name, chain] : outside)
        reached.push_back({name, true, std::move(chain)});
    return reached;
}

std::string JoinChain(const std::vector<std::string>& chain)
{
    std::string joined;
    for (const std::string& step : chain)
        joined += (joined.empty() ? "" : " -> ") + step;
    return joined;
}
} // namespace IncludeCheck
