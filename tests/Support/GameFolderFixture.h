#pragma once
// A throw-away program folder: <root>/bin is the working directory for the test, so
// "../Data/" is <root>/Data and nothing the test writes there is seen by another test.
// The previous working directory comes back and the folder is removed afterwards.

#include "TestSupport.h"

#include "Core/WideFormat.h"
#include "Platform/FileSystem.h"

#include <string>

class GameFolderTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        m_savedDirectory = Platform::GetWorkingDirectory();
        m_root = TestSupport::MakeTempFolder();
        ASSERT_FALSE(m_root.empty());
        ASSERT_TRUE(Platform::CreateDirectoryRecursive(NarrowToWide(m_root + "/bin")));
        ASSERT_TRUE(Platform::CreateDirectoryRecursive(NarrowToWide(m_root + "/Data")));
        ASSERT_TRUE(Platform::SetWorkingDirectory(NarrowToWide(m_root + "/bin")));
    }

    void TearDown() override
    {
        Platform::SetWorkingDirectory(m_savedDirectory);
        if (!m_root.empty())
            TestSupport::RemoveTree(m_root);
        SingletonTest::TearDown();
    }

    const std::string& Root() const { return m_root; }
    // The working directory from before the test (the repository's bin/).
    const std::wstring& SavedDirectory() const { return m_savedDirectory; }

    // Writes bytes to <root>/<relative>, creating its folders.
    void WriteRootFile(const std::string& relative, const std::string& bytes)
    {
        std::string path = m_root + "/" + relative;
        Platform::CreateDirectoryRecursive(NarrowToWide(path.substr(0, path.rfind('/'))));
        TestSupport::WriteFileBytes(path, bytes);
    }

private:
    std::wstring m_savedDirectory;
    std::string m_root;
};
