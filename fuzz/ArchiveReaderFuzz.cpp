// Reads fuzzed bytes as an archive of unknown layout: the bytes themselves choose the
// sequence of typed reads, so damaged counts, short values and seeks all come up. The
// same bytes go through the memory and the file archive, which must agree.

#include "Core/Archive/FileInputArchive.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Memory/MemoryManager.h"
#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// Runs the reads the archive's own bytes ask for and returns a digest of what came out.
uint64_t Walk(InputArchive& in)
{
    uint64_t digest = 1469598103934665603ull;
    auto mix = [&digest](uint64_t value) { digest = (digest ^ value) * 1099511628211ull; };
    for (int step = 0; step < 4096 && in.Tell() < in.Size(); ++step)
    {
        const int op = static_cast<uint8_t>(in.ReadInt8());
        switch (op % 12)
        {
        case 0: mix(static_cast<uint32_t>(in.ReadInt32())); break;
        case 1: mix(in.ReadUInt32()); break;
        case 2: mix(static_cast<uint16_t>(in.ReadInt16())); break;
        case 3: mix(in.ReadBool()); break;
        case 4:
        {
            float f = in.ReadFloat();
            uint32_t bits;
            static_assert(sizeof(bits) == sizeof(f), "float");
            __builtin_memcpy(&bits, &f, 4);
            mix(bits);
            break;
        }
        case 5:
        {
            std::wstring text;
            in.ReadWString(text);
            for (wchar_t c : text)
                mix(static_cast<uint32_t>(c));
            mix(text.size());
            break;
        }
        case 6:
        {
            std::string text;
            in.ReadString(text);
            for (char c : text)
                mix(static_cast<uint8_t>(c));
            mix(text.size());
            break;
        }
        case 7:
        {
            wchar_t* text = in.ReadWString();
            if (text)
                FreeMemory(text);
            mix(text != nullptr);
            break;
        }
        case 8:
        {
            Vector3 v;
            in.ReadVector3(v);
            mix(static_cast<uint64_t>(v.x == v.x));
            break;
        }
        case 9:
        {
            IntVector2 v;
            in.ReadIntVector2(v);
            mix(static_cast<uint32_t>(v.x) ^ static_cast<uint32_t>(v.y));
            break;
        }
        case 10:
        {
            // A forward seek by a small amount taken from the stream.
            int32_t position = in.Tell() + (static_cast<uint8_t>(in.ReadInt8()) % 16);
            in.Seek(position < in.Size() ? position : in.Size());
            break;
        }
        default:
        {
            Vector2 v;
            in.ReadVector2(v);
            mix(static_cast<uint64_t>(v.y == v.y));
            break;
        }
        }
        mix(static_cast<uint32_t>(in.GetStatus()));
        mix(static_cast<uint32_t>(in.Tell()));
    }
    return digest;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > (1u << 20))
        return 0;
    MemoryInputArchive memory(data, static_cast<int32_t>(size));
    const uint64_t fromMemory = Walk(memory);

    const std::string path = FuzzSupport::WriteScratchFile("archive.bin", data, size);
    if (path.empty())
        return 0;
    const std::wstring widePath(path.begin(), path.end());
    FileInputArchive onDisk(widePath.c_str());
    const uint64_t fromFile = Walk(onDisk);

    // Both kinds read the same values from the same bytes (their seek reports differ only
    // at position 0 and past the end, which the walk never asks for).
    if (fromMemory != fromFile)
        std::abort();
    return 0;
}
