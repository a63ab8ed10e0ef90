#include "Core/Compression/CompressionUtilities.h"

#include "Core/Archive/FileArchiveCommon.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/STL/STLTypes.h"
#include "Platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <zlib.h>

namespace
{
const int ChunkSize = 16384;

int ErrnoOr(int fallback)
{
    return errno != 0 ? errno : fallback;
}
} // namespace

bool CompressBufferToFile(const wchar_t* path, const void* data, int32_t size)
{
    if (!path || !*path || size < 0 || (!data && size > 0))
    {
        LastFileError = EINVAL;
        return false;
    }

    const std::wstring target = path;
    const std::wstring temporary = target + L".tmp";

    z_stream stream = {};
    int result = deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    errno = 0;
    FILE* file = Platform::OpenFile(temporary, "wb");
    if (result != Z_OK || !file)
    {
        LastFileError = file ? ENOMEM : ErrnoOr(EIO);
        if (result == Z_OK)
            deflateEnd(&stream);
        if (file)
        {
            std::fclose(file);
            Platform::RemoveFile(temporary);
        }
        return false;
    }

    static_assert(sizeof(Bytef) == 1, "zlib bytes");
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    stream.avail_in = static_cast<uInt>(size);

    unsigned char chunk[ChunkSize];
    bool writeFailed = false;
    do
    {
        stream.next_out = chunk;
        stream.avail_out = ChunkSize;
        result = deflate(&stream, Z_FINISH);
        if (result != Z_OK && result != Z_STREAM_END)
        {
            ASSERT_INVARIANT(false, L"Error while deflating file.");
            deflateEnd(&stream);
            std::fclose(file);
            Platform::RemoveFile(temporary);
            LastFileError = EIO;
            return false;
        }
        size_t produced = ChunkSize - stream.avail_out;
        errno = 0;
        if (std::fwrite(chunk, 1, produced, file) != produced || std::ferror(file))
        {
            writeFailed = true;
            break;
        }
    } while (result != Z_STREAM_END);

    bool ok = !writeFailed;
    if (writeFailed)
    {
        LastFileError = ErrnoOr(EIO);
    }
    else if (result != Z_STREAM_END || stream.total_in != static_cast<uLong>(size))
    {
        ASSERT_INVARIANT(false, L"Error while deflating file.");
        LastFileError = EIO;
        ok = false;
    }
    deflateEnd(&stream);

    if (!ok)
    {
        std::fclose(file);
        Platform::RemoveFile(temporary);
        return false;
    }
    const int error = Platform::CommitTemporaryFile(file, temporary, target);
    if (error != 0)
    {
        LastFileError = error;
        return false;
    }
    return true;
}

namespace
{
// Reads the whole file at path into a block from the memory manager (the caller frees
// it). False for a missing, unreadable or empty file, with the reason in LastFileError
// where the C runtime gave one.
bool ReadCompressedFile(const wchar_t* path, unsigned char*& input, int32_t& inputSize)
{
    input = nullptr;
    inputSize = 0;
    errno = 0;
    FILE* file = path ? Platform::OpenFile(std::wstring(path), "rb") : nullptr;
    if (!file)
    {
        LastFileError = path ? ErrnoOr(EIO) : EINVAL;
        return false;
    }

    // The size of the file actually opened (a save on disk, never a packed file). No stream
    // that inflates within MaxInflatedSize is larger than zlib's bound for that many bytes, so
    // a larger file is refused by its size before any of it is read.
    int64_t size = FileArchiveCommon::StreamSize(file);
    if (size < 0)
    {
        LastFileError = ErrnoOr(EIO);
        std::fclose(file);
        return false;
    }
    if (size > static_cast<int64_t>(compressBound(static_cast<uLong>(MaxInflatedSize))))
    {
        std::fclose(file);
        LastFileError = EFBIG;
        LogError(L"The file %s is larger than any stream that inflates to at most %i bytes and is refused.",
                 std::wstring(path), MaxInflatedSize);
        return false;
    }
    // An empty file holds no stream: there is nothing to read or inflate.
    if (size == 0)
    {
        std::fclose(file);
        return false;
    }
    unsigned char* bytes = static_cast<unsigned char*>(Allocate(static_cast<uint32_t>(size)));
    if (!bytes)
    {
        LastFileError = ENOMEM;
        std::fclose(file);
        return false;
    }
    errno = 0;
    size_t read = std::fread(bytes, 1, static_cast<size_t>(size), file);
    if (read != static_cast<size_t>(size) || std::ferror(file))
    {
        if (std::ferror(file))
            LastFileError = ErrnoOr(EIO);
        FreeMemory(bytes);
        std::fclose(file);
        return false;
    }
    std::fclose(file);
    input = bytes;
    inputSize = static_cast<int32_t>(size);
    return true;
}

bool IsInflateFailure(int result)
{
    return result == Z_STREAM_ERROR || result == Z_DATA_ERROR || result == Z_MEM_ERROR || result == Z_NEED_DICT;
}

// Every byte inflated by this process, whether kept or refused.
int64_t InflatedBytes = 0;

enum class InflateEnd
{
    // The stream ended.
    Complete,
    // Damaged or cut, or the taker stopped: the bytes inflated before that were delivered.
    Stopped,
    // More than MaxInflatedSize bytes came out: nothing past the limit was delivered.
    TooLarge,
};

// Inflates the stream in input from its start, in one pass of steps. Before each step
// getTarget(room) gives where the step's bytes go and sets room, a whole number of
// ChunkSize pieces (null stops); after the step, take(count) receives how many bytes landed
// there (false stops). A step that fails delivers only its whole ChunkSize pieces: a
// damaged stream gives the same bytes whatever the rooms were. total is the number of
// bytes delivered.
template <typename GetTarget, typename Take>
InflateEnd InflateInput(const unsigned char* input, int32_t size, GetTarget getTarget, Take take, int64_t& total)
{
    total = 0;
    z_stream stream = {};
    stream.next_in = const_cast<Bytef*>(input);
    stream.avail_in = static_cast<uInt>(size);
    if (inflateInit(&stream) != Z_OK)
        return InflateEnd::Stopped;

    InflateEnd end = InflateEnd::Stopped;
    int result = Z_OK;
    do
    {
        int32_t room = ChunkSize;
        unsigned char* target = getTarget(room);
        if (!target)
            break;
        stream.next_out = target;
        stream.avail_out = static_cast<uInt>(room);
        result = inflate(&stream, Z_NO_FLUSH);
        const int32_t count = static_cast<int32_t>(room - static_cast<int32_t>(stream.avail_out));
        InflatedBytes += count;
        if (IsInflateFailure(result))
        {
            const int32_t whole = count / ChunkSize * ChunkSize;
            if (whole > 0 && total + whole <= MaxInflatedSize && take(whole))
                total += whole;
            break;
        }
        if (total + count > MaxInflatedSize)
        {
            end = InflateEnd::TooLarge;
            break;
        }
        if (count > 0 && !take(count))
            break;
        total += count;
        if (result == Z_STREAM_END)
        {
            end = InflateEnd::Complete;
            break;
        }
    } while (stream.avail_out == 0);

    inflateEnd(&stream);
    return end;
}

// The refusal of a stream that inflates past the limit: the caller reads EFBIG from
// LastFileError, and the log names the file.
void RefuseTooLarge(const wchar_t* path)
{
    LastFileError = EFBIG;
    LogError(L"The file %s inflates to more than %i bytes and is refused.", std::wstring(path ? path : L""),
             MaxInflatedSize);
}
} // namespace

int64_t InflatedByteCount()
{
    return InflatedBytes;
}

bool DecompressFileToArchive(const wchar_t* path, OutputArchive& out)
{
    unsigned char* input = nullptr;
    int32_t size = 0;
    if (!ReadCompressedFile(path, input, size))
        return false;
    unsigned char chunk[ChunkSize];
    int64_t total = 0;
    const InflateEnd end = InflateInput(
        input, size,
        [&chunk](int32_t&) { return chunk; },
        [&](int32_t count)
        {
            out.Write(chunk, count);
            return out.GetStatus() == ArchiveOk;
        },
        total);
    FreeMemory(input);
    if (end == InflateEnd::TooLarge)
        RefuseTooLarge(path);
    return end == InflateEnd::Complete;
}

bool DecompressFileToMemory(const wchar_t* path, MemoryOutputArchive& out)
{
    unsigned char* input = nullptr;
    int32_t size = 0;
    if (!ReadCompressedFile(path, input, size))
        return false;

    // One pass, a step per piece (a damaged stream leaves the bytes of the piecewise
    // inflate), into pieces that start at ChunkSize and double up to MaxPieceSize: a small
    // file takes small blocks, a large one few. The archive's block grows once, to the exact
    // size, when the stream ended within the limit, and the pieces are copied into it.
    // Past KeptSize the pieces are given back and the pass only counts: a stream that
    // inflates past the limit is refused having held no more than that, and one that ends
    // within it is inflated a second time, straight into a block of its exact size.
    const int32_t MaxPieceSize = 16 * ChunkSize;
    const int64_t KeptSize = 32 * 1024 * 1024;
    // A block of inflated bytes: its size, and how many of its bytes the stream filled.
    struct Piece
    {
        unsigned char* bytes;
        int32_t size;
        int32_t used;
    };
    Vector<Piece> pieces;
    unsigned char scratch[ChunkSize];
    bool counting = false;
    bool outOfMemory = false;
    int64_t kept = 0;
    int64_t total = 0;
    const auto freePieces = [&pieces]()
    {
        for (const Piece& piece : pieces)
            FreeMemory(piece.bytes);
        pieces.clear();
    };
    const InflateEnd end = InflateInput(
        input, size,
        [&](int32_t& room) -> unsigned char*
        {
            if (!counting && kept >= KeptSize)
            {
                counting = true;
                freePieces();
            }
            if (counting)
                return scratch;
            // A step fills what is left of the last piece, whole steps of ChunkSize (a step
            // short of its room ends the stream): few calls into zlib, each of which also
            // copies up to its window's size of what it gave.
            if (pieces.empty() || pieces.back().size - pieces.back().used < ChunkSize)
            {
                const int32_t next = pieces.empty() ? ChunkSize : std::min(2 * pieces.back().size, MaxPieceSize);
                unsigned char* bytes = static_cast<unsigned char*>(Allocate(static_cast<uint32_t>(next)));
                if (!bytes)
                {
                    outOfMemory = true;
                    return nullptr;
                }
                pieces.push_back(Piece{bytes, next, 0});
            }
            room = pieces.back().size - pieces.back().used;
            return pieces.back().bytes + pieces.back().used;
        },
        [&](int32_t count)
        {
            if (!counting)
            {
                pieces.back().used += count;
                kept += count;
            }
            return true;
        },
        total);

    bool assembled = end != InflateEnd::TooLarge;
    if (assembled && total > 0)
    {
        unsigned char* target = out.Reserve(static_cast<int32_t>(total));
        if (!target)
        {
            outOfMemory = true;
            assembled = false;
        }
        if (assembled && counting)
        {
            // The second pass stops where the first did: the same bytes, the same count.
            int64_t again = 0;
            int64_t filled = 0;
            InflateInput(
                input, size, [&scratch](int32_t&) { return scratch; },
                [&](int32_t count)
                {
                    const int64_t room = total - filled;
                    const int32_t copied = room < count ? static_cast<int32_t>(room) : count;
                    std::memcpy(target + filled, scratch, static_cast<size_t>(copied));
                    filled += copied;
                    return filled < total;
                },
                again);
            assembled = filled == total;
        }
        int64_t left = counting ? 0 : total;
        for (size_t i = 0; assembled && i < pieces.size() && left > 0; ++i)
        {
            const int32_t used = left < pieces[i].used ? static_cast<int32_t>(left) : pieces[i].used;
            std::memcpy(target, pieces[i].bytes, static_cast<size_t>(used));
            target += used;
            left -= used;
        }
        if (assembled)
            out.Commit(static_cast<int32_t>(total));
    }
    FreeMemory(input);
    freePieces();
    if (outOfMemory)
        LastFileError = ENOMEM;
    if (end == InflateEnd::TooLarge)
        RefuseTooLarge(path);
    return end == InflateEnd::Complete && assembled;
}

bool DecompressFilePrefix(const wchar_t* path, void* out, int32_t size)
{
    if (!out || size <= 0)
        return false;
    errno = 0;
    FILE* file = path ? Platform::OpenFile(std::wstring(path), "rb") : nullptr;
    if (!file)
    {
        LastFileError = path ? ErrnoOr(EIO) : EINVAL;
        return false;
    }

    z_stream stream = {};
    if (inflateInit(&stream) != Z_OK)
    {
        std::fclose(file);
        return false;
    }
    stream.next_out = static_cast<Bytef*>(out);
    stream.avail_out = static_cast<uInt>(size);

    // The header of a world archive comes out of the first few bytes of the file, so the
    // file is read in small pieces and reading stops as soon as the prefix is complete.
    unsigned char chunk[512];
    int result = Z_OK;
    while (stream.avail_out > 0 && result == Z_OK)
    {
        size_t read = std::fread(chunk, 1, sizeof(chunk), file);
        if (read == 0)
            break;
        stream.next_in = chunk;
        stream.avail_in = static_cast<uInt>(read);
        while (stream.avail_in > 0 && stream.avail_out > 0 && result == Z_OK)
            result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_BUF_ERROR)
            result = Z_OK;
    }
    bool complete = stream.avail_out == 0 && (result == Z_OK || result == Z_STREAM_END);
    inflateEnd(&stream);
    std::fclose(file);
    return complete;
}
