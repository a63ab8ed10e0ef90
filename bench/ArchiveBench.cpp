// Compressed archives against bare zlib on the same bytes at the same level: writing
// (typed writes into the archive + deflate + file) and reading (file + inflate + typed
// reads). Both sides go through a file on disk so that only the archive layer differs.

#include "BenchSupport.h"
#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Archive/CompressedFileOutputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace
{
const int Records = 4 * 1024 * 1024 / 16; // 16 bytes per record: 4 MB in all

struct Record
{
    int32_t id;
    float x;
    float y;
    uint32_t flags;
};

const std::vector<Record>& SampleRecords()
{
    static std::vector<Record> records;
    if (records.empty())
    {
        uint32_t state = 2463534242u;
        records.resize(Records);
        for (int i = 0; i < Records; ++i)
        {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            records[i] = {i, static_cast<float>(i % 1000) * 0.25f, static_cast<float>(state % 512) * 0.5f,
                          (state >> 9) & 0x0F};
        }
    }
    return records;
}

void WriteRecords(OutputArchive& out)
{
    for (const Record& r : SampleRecords())
    {
        out.WriteInt32(r.id);
        out.WriteFloat(r.x);
        out.WriteFloat(r.y);
        out.WriteUInt32(r.flags);
    }
}

// The archive bytes of the records, for the bare zlib side.
const std::string& SampleBytes()
{
    static std::string bytes;
    if (bytes.empty())
    {
        MemoryOutputArchive out(1024);
        WriteRecords(out);
        bytes.assign(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    }
    return bytes;
}

std::string Folder()
{
    static std::string folder;
    if (folder.empty())
    {
        char pattern[] = "/tmp/torvellan-bench-XXXXXX";
        const char* made = mkdtemp(pattern);
        folder = made ? made : "/tmp";
    }
    return folder;
}

// Deflates the bytes into `compressed` (sized by compressBound) and writes them to the file.
void CompressToFile(const std::string& bytes, std::vector<Bytef>& compressed, const std::string& path)
{
    uLongf length = static_cast<uLongf>(compressed.size());
    compress2(compressed.data(), &length, reinterpret_cast<const Bytef*>(bytes.data()),
              static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION);
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(compressed.data(), 1, length, file);
    std::fclose(file);
}

void BM_ArchiveWrite(benchmark::State& state)
{
    SampleRecords();
    const std::wstring path = NarrowToWide(Folder() + "/archive.bin");
    for (auto _ : state)
    {
        CompressedFileOutputArchive out(path.c_str());
        WriteRecords(out);
        if (!out.Close())
            state.SkipWithError("Close failed");
    }
    state.SetBytesProcessed(state.iterations() * Records * 16);
}

// The same bytes handed to the archive in one block: the archive layer alone.
void BM_ArchiveWriteBlock(benchmark::State& state)
{
    const std::string& bytes = SampleBytes();
    const std::wstring path = NarrowToWide(Folder() + "/archive-block.bin");
    for (auto _ : state)
    {
        CompressedFileOutputArchive out(path.c_str());
        out.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
        if (!out.Close())
            state.SkipWithError("Close failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_ZlibWrite(benchmark::State& state)
{
    const std::string& bytes = SampleBytes();
    const std::string path = Folder() + "/zlib.bin";
    std::vector<Bytef> compressed(compressBound(static_cast<uLong>(bytes.size())));
    for (auto _ : state)
        CompressToFile(bytes, compressed, path);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_ArchiveRead(benchmark::State& state)
{
    const std::wstring path = NarrowToWide(Folder() + "/archive-read.bin");
    {
        CompressedFileOutputArchive out(path.c_str());
        WriteRecords(out);
        out.Close();
    }
    int64_t sum = 0;
    for (auto _ : state)
    {
        CompressedFileInputArchive in(path.c_str());
        in.Open();
        for (int i = 0; i < Records; ++i)
        {
            sum += in.ReadInt32();
            sum += static_cast<int64_t>(in.ReadFloat());
            sum += static_cast<int64_t>(in.ReadFloat());
            sum += in.ReadUInt32();
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * Records * 16);
}

void BM_ArchiveReadBlock(benchmark::State& state)
{
    const std::string& bytes = SampleBytes();
    const std::wstring path = NarrowToWide(Folder() + "/archive-read.bin");
    {
        CompressedFileOutputArchive out(path.c_str());
        out.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
        out.Close();
    }
    std::vector<char> output(bytes.size());
    for (auto _ : state)
    {
        CompressedFileInputArchive in(path.c_str());
        in.Open();
        in.Read(output.data(), static_cast<int32_t>(output.size()));
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_ZlibRead(benchmark::State& state)
{
    const std::string& bytes = SampleBytes();
    const std::string path = Folder() + "/zlib-read.bin";
    {
        std::vector<Bytef> compressed(compressBound(static_cast<uLong>(bytes.size())));
        CompressToFile(bytes, compressed, path);
    }
    std::vector<Bytef> input;
    std::vector<Bytef> output(bytes.size());
    for (auto _ : state)
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        std::fseek(file, 0, SEEK_END);
        long size = std::ftell(file);
        std::fseek(file, 0, SEEK_SET);
        input.resize(static_cast<size_t>(size));
        if (std::fread(input.data(), 1, input.size(), file) != input.size())
            state.SkipWithError("read failed");
        std::fclose(file);
        uLongf length = static_cast<uLongf>(output.size());
        uncompress(output.data(), &length, input.data(), static_cast<uLong>(input.size()));
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
} // namespace

BENCHMARK(BM_ArchiveWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveWriteBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveReadBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibRead)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    BenchSupport::SystemAllocatorScope allocator;
    BenchSupport::RunRegisteredBenchmarks(argc, argv);
    return 0;
}
