// Feeds arbitrary bytes, taken as the UTF-16LE index text of a pack, to the index parser,
// then looks paths up in whatever it entered.

#include "FuzzSupport.h"

#include "Core/IO/GameFileSystem.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > 0x100000)
        return 0;
    GameFileSystem files;
    files.ParseIndexBytes(data, static_cast<uint32_t>(size));

    std::vector<std::wstring> listing;
    files.GetFilesInDirectory(listing);
    for (const std::wstring& key : listing)
    {
        if (!files.Contains(key.c_str()))
            __builtin_trap();
    }
    files.Contains(L"..\\Data\\Config\\Colors.lua");
    files.Contains("../data/animations/a.xml");
    PackEntry entry = files.GetEntry(L"./a");
    (void)entry;
    return 0;
}
