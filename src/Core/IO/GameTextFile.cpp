/*
 * Reads a data file line by line, with GameFile supplying the stream and the file's bounds and
 * TextFile::ReadLineFromStream doing the reading.
 */
#include "Core/IO/GameTextFile.h"

#include "Core/Assert.h"
#include "Core/IO/TextFile.h"

GameTextFile::GameTextFile(const wchar_t* path) : m_path(path ? path : L"")
{
}

GameTextFile::~GameTextFile()
{
    Close();
}

bool GameTextFile::Open()
{
    Close();
    m_file.Open(m_path.c_str(), L"r");
    if (!m_file.IsOpen())
    {
        LogError(L"Error opening file: %s", m_path);
        return false;
    }
    return true;
}

void GameTextFile::Close()
{
    m_file.Close();
}

bool GameTextFile::ReadLine(std::wstring& line)
{
    line.clear();
    if (!IsOpen())
        return false;
    // The limit is counted from the current position, so the position is refreshed before the read
    // and again after it.
    m_file.UpdateCurrent();
    const int32_t remaining = m_file.GetRemaining();
    if (remaining < 1)
        return false;
    bool read = TextFile::ReadLineFromStream(m_file.GetStream(), remaining, line);
    m_file.UpdateCurrent();
    return read;
}
