#pragma once
// A fresh empty folder for each file test, removed afterwards; the program-wide
// LastFileError is cleared before and after the test.

#include "TestSupport.h"

#include "Core/IO/FileUtilities.h"
#include "Core/WideFormat.h"

#include <string>

class TempFolderTest : public AppDataTest
{
protected:
    void SetUp() override
    {
        AppDataTest::SetUp();
        m_folder = TestSupport::MakeTempFolder();
        LastFileError = 0;
    }

    void TearDown() override
    {
        TestSupport::RemoveTree(m_folder);
        LastFileError = 0;
        AppDataTest::TearDown();
    }

    // The wide form of an ASCII path.
    static std::wstring ToWide(const std::string& path) { return NarrowToWide(path); }

    std::string m_folder;
};
