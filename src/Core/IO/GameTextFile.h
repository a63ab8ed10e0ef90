#pragma once
// A line reader for data files that honours the pack: the lines end at the file's own end
// even when the file lies inside "BIG.FILE".

#include "Core/IO/GameFile.h"

#include <string>

class GameTextFile
{
public:
    explicit GameTextFile(const wchar_t* path);
    virtual ~GameTextFile();

    // Closes an open stream, then opens the path (pack first) in text mode; logs
    // "Error opening file: %s" when it cannot.
    bool Open();
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    const std::wstring& GetPath() const { return m_path; }

    // The next line with its line feed; false when no byte of the file is left.
    bool ReadLine(std::wstring& line);

private:
    std::wstring m_path;
    GameFile m_file;
};
