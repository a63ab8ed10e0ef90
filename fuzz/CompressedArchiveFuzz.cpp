// Feeds fuzzed bytes to the compressed archive as a file on disk (as a damaged save would
// be), reads what inflated, and checks that the bytes themselves survive a write and read
// through a compressed archive unchanged.

#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Archive/CompressedFileOutputArchive.h"
#include "Core/IO/FileUtilities.h"
#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > (1u << 20))
        return 0;
    // The bytes as a compressed file.
    const std::string path = FuzzSupport::WriteScratchFile("save.bin", data, size);
    if (path.empty())
        return 0;
    const std::wstring widePath(path.begin(), path.end());
    {
        CompressedFileInputArchive in(widePath.c_str());
        in.Open();
        for (int i = 0; i < 256 && in.Tell() < in.Size(); ++i)
        {
            in.ReadInt32();
            std::wstring text;
            in.ReadWString(text);
        }
    }

    // The bytes as the content of an archive.
    {
        CompressedFileOutputArchive out(widePath.c_str());
        out.Write(data, static_cast<int32_t>(size));
        if (!out.Close())
            std::abort();
    }
    CompressedFileInputArchive back(widePath.c_str());
    if (!back.Open() || back.Size() != static_cast<int32_t>(size))
        std::abort();
    std::string copy(size, '\0');
    if (size > 0)
        back.Read(&copy[0], static_cast<int32_t>(size));
    if (size > 0 && std::memcmp(copy.data(), data, size) != 0)
        std::abort();
    LastFileError = 0;
    return 0;
}
