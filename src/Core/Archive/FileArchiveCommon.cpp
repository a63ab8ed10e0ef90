/*
 * Stateless helpers over C streams that turn a null stream or failed call into a plain result;
 * only Open records and logs the reason.
 */
#include "Core/Archive/FileArchiveCommon.h"

#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace FileArchiveCommon
{
FILE* Open(const wchar_t* path, const char* mode)
{
    // Cleared so that an error left by an earlier call is not reported for this one.
    errno = 0;
    FILE* stream = path ? Platform::OpenFile(std::wstring(path), mode) : nullptr;
    if (!stream)
    {
        int error = path ? errno : EINVAL;
        // A failed open that left errno at 0 still needs a nonzero error.
        if (error == 0)
            error = EIO;
        LastFileError = error;
        std::string text = std::strerror(error);
        if (text.size() > 4095)
            text.resize(4095);
        LogError(L"%S", text);
    }
    return stream;
}

int64_t StreamSize(FILE* stream)
{
    return Platform::GetStreamSize(stream);
}

bool Seek(FILE* stream, int32_t position)
{
    return stream && std::fseek(stream, position, SEEK_SET) == 0;
}

int64_t Tell(FILE* stream)
{
    long position = stream ? std::ftell(stream) : -1;
    return position < 0 ? -1 : static_cast<int64_t>(position);
}
} // namespace FileArchiveCommon
