// Compressed archives against bare zlib on the same bytes at the same level, in pairs that
// do the same work:
//   ArchiveWrite / ZlibWrite            typed writes (four fields a record) into the bytes,
//                                       deflate, file;
//   ArchiveWriteBlock / ZlibWriteBlock  the same bytes handed over in one block, deflate,
//                                       file;
//   ArchiveRead / ZlibRead              file, inflate, typed reads of every field;
//   ArchiveReadBlock / ZlibReadBlock    file, inflate into one block.
// Four megabytes of records (a smoke run takes 256 KB of them).
// Both sides go through a file on disk so that only the archive layer differs; the zlib
// side's typed writes and reads copy each field into or out of a plain byte buffer.
//
//   build/bench/ArchiveBench

#include "BenchSupport.h"
#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Archive/CompressedFileOutputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Compression/CompressionUtilities.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace
{
// 16 bytes per record: 4 MB in all, or 256 KB in a smoke run (a deflate of 4 MB takes
// about half a second, and every case writes its file at least once).
int RecordCount()
{
    static const int count = (BenchSupport::IsSmokeRun() ? 256 * 1024 : 4 * 1024 * 1024) / 16;
    return count;
}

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
        records.resize(static_cast<size_t>(RecordCount()));
        for (int i = 0; i < RecordCount(); ++i)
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
void CompressToFile(const Bytef* bytes, size_t size, std::vector<Bytef>& compressed, const std::string& path)
{
    uLongf length = static_cast<uLongf>(compressed.size());
    compress2(compressed.data(), &length, bytes, static_cast<uLong>(size), Z_DEFAULT_COMPRESSION);
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(compressed.data(), 1, length, file);
    std::fclose(file);
}

void CompressToFile(const std::string& bytes, std::vector<Bytef>& compressed, const std::string& path)
{
    CompressToFile(reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), compressed, path);
}

// Reads the whole file and inflates it into `output` (sized for the bytes); false when
// either fails.
bool InflateFromFile(const std::string& path, std::vector<Bytef>& input, std::vector<Bytef>& output)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fseek(file, 0, SEEK_END);
    long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    input.resize(static_cast<size_t>(size));
    const bool read = std::fread(input.data(), 1, input.size(), file) == input.size();
    std::fclose(file);
    uLongf length = static_cast<uLongf>(output.size());
    return read && uncompress(output.data(), &length, input.data(), static_cast<uLong>(input.size())) == Z_OK;
}

// A plain byte buffer's typed write: the field's bytes appended.
template <typename T>
void Put(std::vector<Bytef>& bytes, T value)
{
    const size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// A plain byte buffer's typed read.
template <typename T>
T Take(const std::vector<Bytef>& bytes, size_t& at)
{
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return value;
}

// A read that opened its file every time and inflated each byte of it once per iteration.
void RequireInflatedOnce(benchmark::State& state, bool opened, int64_t inflated, int64_t fileBytes)
{
    state.counters["inflatedPerRead"] =
        state.iterations() > 0 ? static_cast<double>(inflated) / static_cast<double>(state.iterations()) : 0.0;
    BenchSupport::RequireMeasured(state, opened && fileBytes > 0 && inflated == state.iterations() * fileBytes,
                                  "the archive did not inflate its file exactly once per read");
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
    state.SetBytesProcessed(state.iterations() * RecordCount() * 16);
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

// The records written field by field into a fresh buffer, as the archive takes them.
void BM_ZlibWrite(benchmark::State& state)
{
    const std::string path = Folder() + "/zlib.bin";
    std::vector<Bytef> compressed(compressBound(static_cast<uLong>(SampleBytes().size())));
    for (auto _ : state)
    {
        std::vector<Bytef> bytes;
        for (const Record& r : SampleRecords())
        {
            Put(bytes, r.id);
            Put(bytes, r.x);
            Put(bytes, r.y);
            Put(bytes, r.flags);
        }
        CompressToFile(bytes.data(), bytes.size(), compressed, path);
    }
    state.SetBytesProcessed(state.iterations() * RecordCount() * 16);
}

void BM_ZlibWriteBlock(benchmark::State& state)
{
    const std::string& bytes = SampleBytes();
    const std::string path = Folder() + "/zlib-block.bin";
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
    bool opened = true;
    const int64_t inflatedBefore = InflatedByteCount();
    for (auto _ : state)
    {
        CompressedFileInputArchive in(path.c_str());
        opened = in.Open() && opened;
        for (int i = 0; i < RecordCount(); ++i)
        {
            sum += in.ReadInt32();
            sum += static_cast<int64_t>(in.ReadFloat());
            sum += static_cast<int64_t>(in.ReadFloat());
            sum += in.ReadUInt32();
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * RecordCount() * 16);
    RequireInflatedOnce(state, opened, InflatedByteCount() - inflatedBefore, static_cast<int64_t>(RecordCount()) * 16);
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
    bool opened = true;
    const int64_t inflatedBefore = InflatedByteCount();
    for (auto _ : state)
    {
        CompressedFileInputArchive in(path.c_str());
        opened = in.Open() && opened;
        in.Read(output.data(), static_cast<int32_t>(output.size()));
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    RequireInflatedOnce(state, opened, InflatedByteCount() - inflatedBefore, static_cast<int64_t>(bytes.size()));
}

// The file inflated into a fresh buffer, then every field read from it, as the archive
// gives them.
void BM_ZlibRead(benchmark::State& state)
{
    const std::string& bytes = SampleBytes();
    const std::string path = Folder() + "/zlib-read.bin";
    {
        std::vector<Bytef> compressed(compressBound(static_cast<uLong>(bytes.size())));
        CompressToFile(bytes, compressed, path);
    }
    std::vector<Bytef> input;
    int64_t sum = 0;
    for (auto _ : state)
    {
        std::vector<Bytef> output(bytes.size());
        if (!InflateFromFile(path, input, output))
        {
            state.SkipWithError("inflate failed");
            break;
        }
        size_t at = 0;
        for (int i = 0; i < RecordCount(); ++i)
        {
            sum += Take<int32_t>(output, at);
            sum += static_cast<int64_t>(Take<float>(output, at));
            sum += static_cast<int64_t>(Take<float>(output, at));
            sum += Take<uint32_t>(output, at);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * RecordCount() * 16);
}

void BM_ZlibReadBlock(benchmark::State& state)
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
        if (!InflateFromFile(path, input, output))
        {
            state.SkipWithError("inflate failed");
            break;
        }
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
} // namespace

// Each pair runs side by side, so that both see the same load of the machine.
BENCHMARK(BM_ArchiveWrite)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibWrite)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveWriteBlock)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibWriteBlock)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveRead)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibRead)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveReadBlock)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibReadBlock)->Apply(BenchSupport::SteadyLong)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchSupport::RunWithoutStage(argc, argv);
}
