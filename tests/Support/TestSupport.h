#pragma once
// Fixtures shared by the tests.
//
// AppDataTest points XDG_DATA_HOME and HOME at a fresh temporary folder for each test, so
// the error log and every other file of the application-data folder start empty; the
// log's entries can then be read back.
// SingletonTest also creates the singleton registry and checks that the test left no
// singleton behind. Its bring-up starts the program's managers in the program's orders:
// a fixture starts the part it needs and takes it down before its own folders go.

#include "Game/GameBringUp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport
{
// The whole content of a file, or "" when it cannot be read.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// The bytes of a pack holding the files (path, content): the index length, then index lines
// "size offset path" in UTF-16LE, then the contents in order.
std::string PackBytes(const std::vector<std::pair<std::string, std::string>>& files);
// Writes a zlib stream of zeroBytes zero bytes (a few hundred bytes per megabyte), made in
// pieces so that the zeros are never held whole.
void WriteZeroStream(const std::string& path, uint64_t zeroBytes);
// Creates a fresh empty folder under the system's temporary folder.
std::string MakeTempFolder();
void RemoveTree(const std::string& path);
// The repository root (the tests run from bin/).
std::string RepoRoot();
// The build folder (tools live under it).
std::string BuildDir();
} // namespace TestSupport

class AppDataTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // $XDG_DATA_HOME/Torvellan/
    std::string AppFolder() const { return m_root + "/Torvellan/"; }
    std::string TempRoot() const { return m_root; }
    // The log with the counts of repeats still held back written first.
    std::string ReadErrorLog() const;
    // Each entry's text with the time stamp removed; a line "<entry> (repeated N times)"
    // gives N more of the entry.
    std::vector<std::string> ErrorLogEntries() const;
    // Each entry's message: for reports, the text after "file(line): ", without the newline.
    std::vector<std::string> ErrorLogMessages() const;
    // The messages but the reports of pictures and texts that find no material, texture or
    // font manager, for tests that build objects with art and draw nothing.
    std::vector<std::string> ErrorLogMessagesOutsideDrawing() const;
    bool ErrorLogHas(const std::string& message) const;
    int ErrorLogCount(const std::string& message) const;
    // How many messages begin with prefix.
    int ErrorLogCountStartingWith(const std::string& prefix) const;
    void ClearErrorLog() const;

private:
    std::string m_root;
    std::string m_savedXdg, m_savedHome;
    bool m_hadXdg = false, m_hadHome = false;
};

class SingletonTest : public AppDataTest
{
protected:
    void SetUp() override;
    // Takes down whatever the bring-up still holds, then the registry.
    void TearDown() override;

    GameBringUp bringUp;
};
