#include "TestSupport.h"

#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Core/Singleton/SingletonManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <regex>
#include <zlib.h>
#include <sstream>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport
{
std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteZeroStream(const std::string& path, uint64_t zeroBytes)
{
    // Two megabytes are deflated, each ended by a flush; the second block holds nothing but
    // references to zeros before it, so the same bytes inflate to a megabyte of zeros
    // wherever they stand after the first. The stream is the first block, the second
    // repeated, a last block for the rest and the end, whose check value is then set for
    // the whole length (for zeros the Adler-32 sum is 1 and length mod 65521).
    const uInt piece = 1u << 20;
    static const std::vector<unsigned char> zeros(piece, 0);
    z_stream deflater = {};
    deflateInit(&deflater, Z_BEST_COMPRESSION);
    std::vector<unsigned char> out(compressBound(piece) + 64);
    const auto deflatePiece = [&](uInt bytes, int flush)
    {
        deflater.next_in = const_cast<Bytef*>(zeros.data());
        deflater.avail_in = bytes;
        deflater.next_out = out.data();
        deflater.avail_out = static_cast<uInt>(out.size());
        deflate(&deflater, flush);
        return std::string(reinterpret_cast<const char*>(out.data()), out.size() - deflater.avail_out);
    };
    std::string stream;
    uint64_t left = zeroBytes;
    if (left > 2 * piece)
    {
        stream = deflatePiece(piece, Z_FULL_FLUSH);
        const std::string repeated = deflatePiece(piece, Z_SYNC_FLUSH);
        left -= 2 * piece;
        stream += repeated;
        for (; left > piece; left -= piece)
            stream += repeated;
    }
    // The rest (all of a short stream) in pieces of at most a megabyte.
    for (; left > piece; left -= piece)
        stream += deflatePiece(piece, Z_NO_FLUSH);
    stream += deflatePiece(static_cast<uInt>(left), Z_FINISH);
    deflateEnd(&deflater);
    const uint32_t adler = (static_cast<uint32_t>(zeroBytes % 65521u) << 16) | 1u;
    for (int i = 0; i < 4; ++i)
        stream[stream.size() - 4 + static_cast<size_t>(i)] = static_cast<char>(adler >> (24 - 8 * i));
    WriteFileBytes(path, stream);
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string PackBytes(const std::vector<std::pair<std::string, std::string>>& files)
{
    std::string index, data;
    for (const auto& file : files)
    {
        const std::string line =
            std::to_string(file.second.size()) + " " + std::to_string(data.size()) + " " + file.first + "\n";
        for (char c : line)
        {
            index.push_back(c);
            index.push_back('\0');
        }
        data += file.second;
    }
    const uint32_t length = static_cast<uint32_t>(index.size());
    std::string pack;
    for (int i = 0; i < 4; ++i)
        pack.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
    return pack + index + data;
}

std::string MakeTempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/torvellan-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return std::string();
    return std::string(buffer.data());
}

void RemoveTree(const std::string& path)
{
    if (path.empty() || path == "/")
        return;
    std::string command = "rm -rf '" + path + "'";
    int ignored = std::system(command.c_str());
    (void)ignored;
}

std::string RepoRoot()
{
    const char* env = std::getenv("TORVELLAN_REPO_ROOT");
    if (env && *env)
        return env;
    char buffer[4096];
    if (!getcwd(buffer, sizeof(buffer)))
        return "..";
    std::string cwd(buffer);
    // Tests run from bin/.
    size_t slash = cwd.rfind('/');
    if (slash != std::string::npos && cwd.substr(slash + 1) == "bin")
        return cwd.substr(0, slash);
    return cwd;
}

std::string BuildDir()
{
    const char* env = std::getenv("TORVELLAN_BUILD_DIR");
    if (env && *env)
        return env;
    return RepoRoot() + "/build";
}
} // namespace TestSupport

void AppDataTest::SetUp()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    m_hadXdg = xdg != nullptr;
    m_hadHome = home != nullptr;
    if (xdg)
        m_savedXdg = xdg;
    if (home)
        m_savedHome = home;
    m_root = TestSupport::MakeTempFolder();
    ASSERT_FALSE(m_root.empty());
    setenv("XDG_DATA_HOME", m_root.c_str(), 1);
    setenv("HOME", m_root.c_str(), 1);
    // A file error an earlier test left pending would be shown by the first game manager
    // that updates in this one (the error page over the main menu).
    LastFileError = 0;
}

void AppDataTest::TearDown()
{
    // A test that failed to open a file and ran no frame to show it leaves no error pending.
    LastFileError = 0;
    if (m_hadXdg)
        setenv("XDG_DATA_HOME", m_savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (m_hadHome)
        setenv("HOME", m_savedHome.c_str(), 1);
    else
        unsetenv("HOME");
    TestSupport::RemoveTree(m_root);
}

std::string AppDataTest::ReadErrorLog() const
{
    // Counts of repeated entries still held back go in first.
    FlushErrorLogRepeats();
    return TestSupport::ReadFileBytes(AppFolder() + "ErrorLog.txt");
}

std::vector<std::string> AppDataTest::ErrorLogEntries() const
{
    // Each entry begins with "YYYY-MM-DD HH-MM-SS " (20 characters).
    std::vector<std::string> entries;
    std::string log = ReadErrorLog();
    size_t pos = 0;
    while (pos < log.size())
    {
        size_t end = log.find('\n', pos);
        if (end == std::string::npos)
            end = log.size();
        std::string line = log.substr(pos, end - pos);
        if (line.size() >= 20 && line[4] == '-' && line[7] == '-' && line[10] == ' ' && line[13] == '-')
        {
            // "<entry> (repeated N times)" stands for N more of the entry.
            static const std::regex repeated(R"(^(.*) \(repeated ([0-9]+) times?\)$)");
            std::smatch match;
            const std::string text = line.substr(20);
            if (std::regex_match(text, match, repeated))
                entries.insert(entries.end(), std::stoul(match[2].str()), match[1].str());
            else
                entries.push_back(text);
        }
        else if (!entries.empty())
            entries.back() += "\n" + line; // a message spanning lines
        else
            entries.push_back(line);
        pos = end + 1;
    }
    return entries;
}

std::vector<std::string> AppDataTest::ErrorLogMessages() const
{
    std::vector<std::string> messages;
    for (const std::string& entry : ErrorLogEntries())
    {
        // "file(line): message"
        size_t close = entry.find("): ");
        size_t open = entry.find('(');
        if (open != std::string::npos && close != std::string::npos && open < close &&
            entry.find(' ') > open)
            messages.push_back(entry.substr(close + 3));
        else
            messages.push_back(entry);
    }
    return messages;
}

std::vector<std::string> AppDataTest::ErrorLogMessagesOutsideDrawing() const
{
    std::vector<std::string> messages;
    for (const std::string& message : ErrorLogMessages())
        if (message.find("Singleton MaterialManager instance") == std::string::npos &&
            message.find("Singleton TextureManager instance") == std::string::npos &&
            message.find("Singleton FontManager instance") == std::string::npos &&
            message.find("TextRenderTextureObject constructor was unable to locate the shared font") == std::string::npos)
            messages.push_back(message);
    return messages;
}

bool AppDataTest::ErrorLogHas(const std::string& message) const
{
    return ErrorLogCount(message) > 0;
}

int AppDataTest::ErrorLogCount(const std::string& message) const
{
    int count = 0;
    for (const std::string& m : ErrorLogMessages())
        if (m == message)
            ++count;
    return count;
}

int AppDataTest::ErrorLogCountStartingWith(const std::string& prefix) const
{
    int count = 0;
    for (const std::string& m : ErrorLogMessages())
        if (m.compare(0, prefix.size(), prefix) == 0)
            ++count;
    return count;
}

void AppDataTest::ClearErrorLog() const
{
    ForgetErrorLogRepeats();
    std::remove((AppFolder() + "ErrorLog.txt").c_str());
}

void SingletonTest::SetUp()
{
    AppDataTest::SetUp();
    SingletonManager::Create();
}

void SingletonTest::TearDown()
{
    bringUp.TakeDown();
    SingletonManager::Destroy();
    AppDataTest::TearDown();
}
