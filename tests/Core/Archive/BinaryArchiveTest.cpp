// Binary archives: the byte encoding of every value type, the memory and file kinds, and
// how damaged input is refused.

#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Archive/CompressedFileOutputArchive.h"
#include "Core/Archive/FileInputArchive.h"
#include "Core/Archive/FileOutputArchive.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/IO/FileUtilities.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Memory/MemoryManager.h"
#include "TempFolderFixture.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Taking int lets callers write values such as 0xFF, which a braced list of signed char would
// reject as narrowing.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// The length is passed explicitly because the encoded bytes contain zeros, where a plain C string
// conversion would stop.
std::string Contents(MemoryOutputArchive& archive)
{
    return std::string(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<size_t>(archive.Size()));
}

// One value of every kind, in a fixed order, with its expected bytes.
void WriteSample(OutputArchive& out)
{
    out.WriteFloat(1.0f);
    out.WriteInt32(-2);
    out.WriteUInt32(0xDEADBEEFu);
    out.WriteInt16(-3);
    out.WriteInt8(-4);
    out.WriteBool(true);
    out.WriteBool(false);
    out.WriteString("abc");
    out.WriteWString(L"abc");
    out.WriteWString(L"");
    out.WriteString("");
    out.WriteVector3(Vector3(1.0f, 2.0f, -1.0f));
    out.WriteVector2(Vector2(0.5f, -2.0f));
    out.WriteIntVector2(IntVector2(7, -1));
}

// Must follow the order of WriteSample and ReadAndCheckSample exactly, 70 bytes in total. Numbers
// are little-endian, and each string starts with a four-byte count of units, not bytes: the wide
// "abc" has count 3 followed by six bytes.
const std::string SampleBytes =
    Bytes({0x00, 0x00, 0x80, 0x3F}) + Bytes({0xFE, 0xFF, 0xFF, 0xFF}) + Bytes({0xEF, 0xBE, 0xAD, 0xDE}) +
    Bytes({0xFD, 0xFF}) + Bytes({0xFC}) + Bytes({0x01}) + Bytes({0x00}) +
    Bytes({0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63}) +
    Bytes({0x03, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}) + Bytes({0x00, 0x00, 0x00, 0x00}) +
    Bytes({0x00, 0x00, 0x00, 0x00}) +
    Bytes({0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x80, 0xBF}) +
    Bytes({0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0xC0}) +
    Bytes({0x07, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});

void ReadAndCheckSample(InputArchive& in)
{
    EXPECT_EQ(in.ReadFloat(), 1.0f);
    EXPECT_EQ(in.ReadInt32(), -2);
    EXPECT_EQ(in.ReadUInt32(), 0xDEADBEEFu);
    EXPECT_EQ(in.ReadInt16(), -3);
    EXPECT_EQ(in.ReadInt8(), -4);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_FALSE(in.ReadBool());
    std::string narrow;
    in.ReadString(narrow);
    EXPECT_EQ(narrow, "abc");
    std::wstring wide;
    in.ReadWString(wide);
    EXPECT_EQ(wide, L"abc");
    // The pointer form returns null for an empty string as well as for a failed read, so the
    // status check that follows is what tells the two apart.
    EXPECT_EQ(in.ReadWString(), nullptr); // the empty string
    EXPECT_EQ(in.GetStatus(), ArchiveOk);
    // narrow still holds "abc" here, so this also shows that reading an empty string clears the
    // target.
    in.ReadString(narrow);
    EXPECT_EQ(narrow, "");
    Vector3 v3;
    in.ReadVector3(v3);
    EXPECT_EQ(v3.x, 1.0f);
    EXPECT_EQ(v3.y, 2.0f);
    EXPECT_EQ(v3.z, -1.0f);
    Vector2 v2;
    in.ReadVector2(v2);
    EXPECT_EQ(v2.x, 0.5f);
    EXPECT_EQ(v2.y, -2.0f);
    IntVector2 iv;
    in.ReadIntVector2(iv);
    EXPECT_EQ(iv.x, 7);
    EXPECT_EQ(iv.y, -1);
    EXPECT_EQ(in.GetStatus(), ArchiveOk);
    // Ending exactly at the size proves that no value was read too short or too long, even if its
    // own check happened to pass.
    EXPECT_EQ(in.Tell(), in.Size());
}

class BinaryArchiveTest : public TempFolderTest
{
};
} // namespace

TEST_F(BinaryArchiveTest, EveryTypeHasItsFixedEncodingInMemoryAndOnDisk)
{
    // The initial 16 bytes are fewer than the sample's 70, so the buffer has to grow in the middle
    // of the sequence.
    MemoryOutputArchive memory(16);
    WriteSample(memory);
    EXPECT_EQ(memory.GetStatus(), ArchiveOk);
    ASSERT_EQ(Contents(memory), SampleBytes);

    MemoryInputArchive input(memory.GetBuffer(), memory.Size());
    ReadAndCheckSample(input);

    const std::string path = m_folder + "/sample.bin";
    {
        // The inner block destroys the output archive before the file is read back; until then
        // some bytes may still sit in the stream's buffer and the comparison below would see a
        // short file.
        FileOutputArchive file(ToWide(path).c_str());
        ASSERT_TRUE(file.IsOpen());
        WriteSample(file);
        EXPECT_EQ(file.GetStatus(), ArchiveOk);
        // The size counts bytes still held in the stream's buffer.
        EXPECT_EQ(file.Size(), static_cast<int32_t>(SampleBytes.size()));
    }
    EXPECT_EQ(TestSupport::ReadFileBytes(path), SampleBytes);
    FileInputArchive fileInput(ToWide(path).c_str());
    ASSERT_TRUE(fileInput.IsOpen());
    ReadAndCheckSample(fileInput);
    EXPECT_TRUE(ErrorLogEntries().empty());
}

TEST_F(BinaryArchiveTest, BoolsAreZeroOrOneAndAnyNonZeroByteReadsTrue)
{
    // Only reading is covered here; that WriteBool produces 1 and 0 is fixed by SampleBytes.
    const std::string bytes = Bytes({0x02, 0x00, 0xFF});
    MemoryInputArchive in(bytes.data(), 3);
    EXPECT_TRUE(in.ReadBool());
    EXPECT_FALSE(in.ReadBool());
    EXPECT_TRUE(in.ReadBool());
}

TEST_F(BinaryArchiveTest, WideStringsAreUtf16WithSurrogatePairsOutsideTheBasicPlane)
{
    struct Case
    {
        std::wstring text;
        std::string bytes;
    };
    // The count is in 16-bit units, so a character outside the basic plane counts twice: "a",
    // U+10000 and "z" are three characters but have count 4. The literals need a wchar_t wide
    // enough to hold such a character in one element.
    const std::vector<Case> cases = {
        {L"\u00e9", Bytes({0x01, 0, 0, 0, 0xE9, 0x00})},
        {L"\U0001F600", Bytes({0x02, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE})},
        {L"a\U00010000z", Bytes({0x04, 0, 0, 0, 0x61, 0x00, 0x00, 0xD8, 0x00, 0xDC, 0x7A, 0x00})},
        // A lone surrogate survives as the unit it is.
        {std::wstring(1, static_cast<wchar_t>(0xDC01)), Bytes({0x01, 0, 0, 0, 0x01, 0xDC})},
    };
    for (const Case& c : cases)
    {
        // Four bytes hold just the count, so the text itself makes the buffer grow.
        MemoryOutputArchive out(4);
        out.WriteWString(c.text);
        EXPECT_EQ(Contents(out), c.bytes);
        MemoryInputArchive in(out.GetBuffer(), out.Size());
        std::wstring back;
        in.ReadWString(back);
        EXPECT_EQ(back, c.text);
        EXPECT_EQ(in.Tell(), in.Size());
    }
}

// Long texts are encoded and decoded a piece of a few hundred units at a time: pairs and a
// lone high surrogate at every boundary near there keep their bytes and characters, through
// memory and through a file.
TEST_F(BinaryArchiveTest, LongWideStringsKeepTheirPairsAcrossEveryPieceBoundary)
{
    const wchar_t pair = static_cast<wchar_t>(0x1F600);
    const wchar_t loneHigh = static_cast<wchar_t>(0xD83D);
    struct Case
    {
        std::wstring text;
        std::string bytes;
    };
    std::vector<Case> cases;
    // The prefix lengths run from 505 to 516 and from 1018 to 1030, bracketing 512 and 1024. That
    // is 25 lengths with two odd characters each, 50 cases. Shifting by one unit at a time puts
    // each pair before, across and after a boundary.
    for (int before = 505; before <= 1030; ++before)
    {
        if (before > 516 && before < 1018)
            continue;
        for (wchar_t odd : {pair, loneHigh})
        {
            std::wstring text(static_cast<size_t>(before), L'x');
            text += odd;
            // The plain letters keep the lone high surrogate from being followed by a low one.
            // They also set the closing pair apart, so it meets the boundary at another prefix
            // length: after 508 letters and a lone surrogate, the pair takes units 511 and 512.
            text += L"yz";
            text += pair;
            std::string units;
            for (wchar_t c : text)
            {
                const uint32_t code = static_cast<uint32_t>(c);
                if (code >= 0x10000)
                {
                    // The expected bytes are worked out here, independently of the archive. For
                    // 0x1F600, subtracting 0x10000 leaves 0xF600; its upper bits give 0x3D and its
                    // lower ten 0x200, so the units are 0xD83D and 0xDE00.
                    const uint32_t high = 0xD800 + ((code - 0x10000) >> 10), low = 0xDC00 + ((code - 0x10000) & 0x3FF);
                    units += Bytes({static_cast<int>(high & 0xFF), static_cast<int>(high >> 8),
                                    static_cast<int>(low & 0xFF), static_cast<int>(low >> 8)});
                }
                else
                    units += Bytes({static_cast<int>(code & 0xFF), static_cast<int>(code >> 8)});
            }
            // Two bytes make one unit. With 505 letters and a pair as the odd character, the text
            // has 509 characters but the count is 511. The count's bytes are copied in host order,
            // so the expectation holds on a little-endian machine.
            const int32_t count = static_cast<int32_t>(units.size() / 2);
            cases.push_back({text, std::string(reinterpret_cast<const char*>(&count), 4) + units});
        }
    }
    const std::string path = m_folder + "/long.bin";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.size());
        MemoryOutputArchive memory(16);
        memory.WriteWString(c.text);
        ASSERT_EQ(Contents(memory), c.bytes);
        EXPECT_EQ(memory.GetStatus(), ArchiveOk);
        MemoryInputArchive input(memory.GetBuffer(), memory.Size());
        std::wstring back;
        input.ReadWString(back);
        EXPECT_EQ(back, c.text);
        // After a string read, the bytes moved cover the text alone; the four-byte count in front
        // was a separate read.
        EXPECT_EQ(input.GetBytesMoved(), static_cast<int32_t>(c.bytes.size()) - 4);
        EXPECT_EQ(input.Tell(), input.Size());
        {
            // The same path is reused for each case, so the archive must replace the old contents,
            // and the block must close it before the bytes are compared.
            FileOutputArchive file(ToWide(path).c_str());
            ASSERT_TRUE(file.IsOpen());
            file.WriteWString(c.text);
        }
        ASSERT_EQ(TestSupport::ReadFileBytes(path), c.bytes);
        FileInputArchive fileInput(ToWide(path).c_str());
        // The pointer form hands over a buffer that the caller releases with FreeMemory. The null
        // check has to stop the test, since building a std::wstring from null is undefined.
        wchar_t* text = fileInput.ReadWString();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::wstring(text), c.text);
        FreeMemory(text);
        EXPECT_EQ(fileInput.GetStatus(), ArchiveOk);
        EXPECT_EQ(fileInput.GetBytesMoved(), static_cast<int32_t>(c.bytes.size()) - 4);
    }
    EXPECT_TRUE(ErrorLogEntries().empty());
}

TEST_F(BinaryArchiveTest, MemoryOutputDoublesItsBufferUntilTheWriteFits)
{
    MemoryOutputArchive out(4);
    const char data[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    out.Write(data, 10);
    EXPECT_EQ(out.GetStatus(), ArchiveOk);
    // The first 4 of the 10 bytes fill the old buffer, which then doubles from 4 to 8 to 16, and
    // the remaining 6 follow. GetBytesMoved reports that last part, so it can't be used as the
    // total of a growing write; Tell can.
    EXPECT_EQ(out.GetBytesMoved(), 6); // the part written after the growth
    EXPECT_EQ(out.GetCapacity(), 16);
    EXPECT_EQ(out.Tell(), 10);
    EXPECT_EQ(Contents(out), std::string(data, 10));

    // Many small writes keep every byte in order.
    MemoryOutputArchive many(1);
    // A capacity of 1 is smaller than a single int32, so already the first write must double more
    // than once.
    for (int i = 0; i < 5000; ++i)
        many.WriteInt32(i);
    ASSERT_EQ(many.Size(), 20000);
    MemoryInputArchive in(many.GetBuffer(), many.Size());
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(in.ReadInt32(), i);
}

TEST_F(BinaryArchiveTest, MemoryOutputSeekOutsideTheBufferNeverWritesOutsideIt)
{
    MemoryOutputArchive out(8);
    out.WriteInt32(1);
    out.Seek(100);
    EXPECT_EQ(out.GetStatus(), ArchiveError);
    // The exact position after a seek too far is left open; what matters is that it stays within
    // the buffer, where the next write goes.
    EXPECT_LE(out.Tell(), out.GetCapacity());
    out.Seek(-5);
    EXPECT_EQ(out.GetStatus(), ArchiveError);
    EXPECT_EQ(out.Tell(), 0);
    // The status describes the latest operation and isn't sticky: a write after a failed seek
    // succeeds. It lands at 0, where the negative seek left the position, and replaces the earlier
    // value instead of following it.
    out.WriteInt32(2);
    EXPECT_EQ(out.GetStatus(), ArchiveOk);
    EXPECT_EQ(Contents(out), Bytes({2, 0, 0, 0}));
}

TEST_F(BinaryArchiveTest, MemoryInputShortReadAndSeekLimits)
{
    const std::string bytes = "0123456789";
    MemoryInputArchive in(bytes.data(), 10);
    char buffer[8] = {};
    in.Read(buffer, 5);
    // Five of the ten bytes are left, so a request for eight copies those five, reports them as
    // moved and flags the shortage.
    in.Read(buffer, 8);
    EXPECT_EQ(in.GetBytesMoved(), 5);
    EXPECT_EQ(in.GetStatus(), ArchiveShortRead);
    EXPECT_EQ(std::string(buffer, 5), "56789");
    EXPECT_EQ(in.Tell(), in.Size());

    in.Seek(0); // rewinds, but reports
    EXPECT_EQ(in.GetStatus(), ArchiveError);
    EXPECT_EQ(in.Tell(), 0);
    in.Seek(4);
    EXPECT_EQ(in.GetStatus(), ArchiveOk);
    EXPECT_EQ(in.ReadInt8(), '4');
    // A seek past the end stops at the end and reports an error, so a failed seek may still have
    // moved the position.
    in.Seek(20);
    EXPECT_EQ(in.GetStatus(), ArchiveError);
    EXPECT_EQ(in.Tell(), 10);

    // A null buffer with a nonzero size must give an error, not a read through the pointer.
    MemoryInputArchive none(nullptr, 10);
    none.ReadInt32();
    EXPECT_EQ(none.GetStatus(), ArchiveError);

    EXPECT_FALSE(in.ReadAhead(buffer, 1, 0));
    EXPECT_TRUE(ErrorLogHas("ReadAhead not implemented for MemoryInputArchives."));
}

// A skip over saved data moves only forward and never past the end: a refused one leaves
// the reader at the end with an error, so that a reader looping until the end stops. The
// same on a file and in memory.
TEST_F(BinaryArchiveTest, SkipsMoveOnlyForwardAndNeverPastTheEnd)
{
    const std::string bytes = "0123456789";
    const std::string path = m_folder + "/skip.bin";
    TestSupport::WriteFileBytes(path, bytes);
    struct Case
    {
        int64_t from, skip;
        bool accepted;
        int32_t after;
    };
    // A skip that ends exactly at 10 is accepted, one byte more is not. The last two need full
    // 64-bit arithmetic: INT64_MIN cut to 32 bits would be 0 and pass for a valid empty skip, and
    // the product is far beyond the int32 range.
    const Case cases[] = {
        {4, 3, true, 7},       {4, 0, true, 4},       {4, 6, true, 10},          {4, 7, false, 10},
        {4, -1, false, 10},    {4, -4, false, 10},    {1, INT64_C(0x7FFFFFFF) * 13, false, 10},
        {1, INT64_MIN, false, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " + " + std::to_string(c.skip));
        MemoryInputArchive memory(bytes.data(), 10);
        FileInputArchive file(ToWide(path).c_str());
        InputArchive* archives[] = {&memory, &file};
        for (InputArchive* in : archives)
        {
            in->Seek(static_cast<int32_t>(c.from));
            EXPECT_EQ(c.accepted, in->Skip(c.skip));
            EXPECT_EQ(c.accepted ? ArchiveOk : ArchiveError, in->GetStatus());
            EXPECT_EQ(c.after, in->Tell());
        }
    }
}

TEST_F(BinaryArchiveTest, DamagedStringCountsAreRefusedWithoutReadingOrAllocating)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool wide;
        ArchiveStatus status;
        // Whether the refusal also writes to the error log.
        bool logged;
    };
    // The huge count, 0x7FFFFFFF, doubles to 4294967294 bytes for wide text, which is -2 in a
    // signed 32-bit integer, so a check after such a multiplication would miss it. Two wide units
    // need four bytes where three remain. A negative count reads as an empty string with a good
    // status, and a count that is itself cut off is a short read without a log entry.
    const std::vector<Case> cases = {
        {"huge narrow", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'}), false, ArchiveShortRead, true},
        {"huge wide", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}), true, ArchiveShortRead, true},
        {"one too many narrow", Bytes({0x03, 0, 0, 0, 'a', 'b'}), false, ArchiveShortRead, true},
        {"odd bytes left for wide", Bytes({0x02, 0, 0, 0, 'a', 0, 'b'}), true, ArchiveShortRead, true},
        {"count at the very end", Bytes({0x05, 0, 0, 0}), true, ArchiveShortRead, true},
        {"negative count", Bytes({0xFE, 0xFF, 0xFF, 0xFF, 'a'}), false, ArchiveOk, false},
        {"cut count", Bytes({0x05, 0}), true, ArchiveShortRead, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared per case so that the final count belongs to this case: one entry from the memory
        // archive and one from the file archive make two.
        ClearErrorLog();
        const std::string path = m_folder + "/string.bin";
        TestSupport::WriteFileBytes(path, c.bytes);
        MemoryInputArchive memory(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        FileInputArchive file(ToWide(path).c_str());
        for (InputArchive* in : {static_cast<InputArchive*>(&memory), static_cast<InputArchive*>(&file)})
        {
            if (c.wide)
                EXPECT_EQ(in->ReadWString(), nullptr);
            else
                EXPECT_EQ(in->ReadString(), nullptr);
            EXPECT_EQ(in->GetStatus(), c.status);
            if (c.status == ArchiveShortRead)
            {
                EXPECT_EQ(in->Tell(), in->Size()); // the rest is skipped, loops on Tell() end
            }
        }
        EXPECT_EQ(ErrorLogEntries().size(), c.logged ? 2u : 0u);
    }
}

// Archives in memory hand the typed reads their bytes directly: from every position up to
// the end, each typed read gives the value, status, bytes moved and position that the
// file archive, which reads everything through Read, gives on the same bytes, a value cut
// by the end included; and the position it leaves is the one Read, Seek and Tell go on from.
TEST_F(BinaryArchiveTest, TypedReadsInMemoryMatchTheFileArchiveAtEveryPosition)
{
    // Ten bytes let each kind be read whole, cut and not at all: a four-byte value fits from
    // positions 0 to 6, is cut from 7 to 9 and finds nothing at 10.
    const std::string bytes = Bytes({0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x00, 0x80, 0x3F});
    const std::string path = m_folder + "/typed.bin";
    TestSupport::WriteFileBytes(path, bytes);
    const std::string compressedPath = m_folder + "/typed.z";
    {
        CompressedFileOutputArchive out(ToWide(compressedPath).c_str());
        out.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
        // The compressed file must be closed successfully before it is opened for reading below.
        ASSERT_TRUE(out.Close());
    }
    // Each typed read as its bytes, widened for comparison.
    struct Kind
    {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        int64_t (*read)(InputArchive&);
    };
    const Kind kinds[] = {
        {"int32", [](InputArchive& in) { return static_cast<int64_t>(in.ReadInt32()); }},
        {"uint32", [](InputArchive& in) { return static_cast<int64_t>(in.ReadUInt32()); }},
        {"int16", [](InputArchive& in) { return static_cast<int64_t>(in.ReadInt16()); }},
        {"int8", [](InputArchive& in) { return static_cast<int64_t>(in.ReadInt8()); }},
        {"float", [](InputArchive& in)
         {
             const float value = in.ReadFloat();
             uint32_t bits = 0;
             // Floats are compared by their bits, since some positions may form values for which
             // == misleads, such as a NaN or zeros of different sign. Widening from an unsigned
             // type keeps the result non-negative.
             std::memcpy(&bits, &value, 4);
             return static_cast<int64_t>(bits);
         }},
    };
    struct Outcome
    {
        int64_t value;
        ArchiveStatus status;
        int32_t moved;
        int32_t position;
        int32_t nextByte;
    };
    // From `start`, the typed read, then where it left the archive: Tell, and the byte a
    // plain Read takes next (-1 at the end).
    auto take = [](InputArchive& in, int start, const Kind& kind)
    {
        char skipped[16];
        // Reaches the start through Read and not Seek, so the typed read has to take over from
        // where Read stopped. The 16-byte scratch buffer covers the longest start, 10.
        if (start > 0)
            in.Read(skipped, start);
        Outcome outcome{};
        outcome.value = kind.read(in);
        // Status, bytes moved and position must be saved before the extra Read below, which
        // overwrites all three.
        outcome.status = in.GetStatus();
        outcome.moved = in.GetBytesMoved();
        outcome.position = in.Tell();
        unsigned char next = 0;
        in.Read(&next, 1);
        outcome.nextByte = in.GetBytesMoved() == 1 ? next : -1;
        return outcome;
    };
    for (const Kind& kind : kinds)
    {
        for (int start = 0; start <= static_cast<int>(bytes.size()); ++start)
        {
            SCOPED_TRACE(std::string(kind.name) + " from " + std::to_string(start));
            // New archives for each start keep one outcome from influencing the next. The file
            // archive's result is the reference for the other two, including the value returned
            // when the data runs out.
            FileInputArchive file(ToWide(path).c_str());
            const Outcome expected = take(file, start, kind);
            MemoryInputArchive memory(bytes.data(), static_cast<int32_t>(bytes.size()));
            CompressedFileInputArchive compressed(ToWide(compressedPath).c_str());
            // Unlike the file archive, the compressed one is opened by an explicit call after
            // construction.
            ASSERT_TRUE(compressed.Open());
            for (InputArchive* in : {static_cast<InputArchive*>(&memory), static_cast<InputArchive*>(&compressed)})
            {
                const Outcome got = take(*in, start, kind);
                EXPECT_EQ(got.value, expected.value);
                EXPECT_EQ(got.status, expected.status);
                EXPECT_EQ(got.moved, expected.moved);
                EXPECT_EQ(got.position, expected.position);
                EXPECT_EQ(got.nextByte, expected.nextByte);
            }
        }
    }
    // After a seek the typed reads go on from the new position.
    MemoryInputArchive memory(bytes.data(), static_cast<int32_t>(bytes.size()));
    // Moves to 4 first, so that the seek goes backwards; bytes 2 and 3 are 0x33 and 0x44, which
    // give 0x4433.
    memory.ReadInt32();
    memory.Seek(2);
    EXPECT_EQ(memory.ReadInt16(), 0x4433);
    EXPECT_EQ(memory.Tell(), 4);
    EXPECT_TRUE(ErrorLogEntries().empty());
}

// The string form of ReadWString gives what the buffer form gives, on every kind of count
// and text: one that ends at a NUL inside it, one cut by the end, one out of the plane.
TEST_F(BinaryArchiveTest, WideStringReadIntoAStringMatchesTheBufferForm)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // With a NUL inside, both forms yield just "a", yet they must consume the same bytes. A count
    // of 9 asks for 18 bytes where 2 remain.
    const Case cases[] = {
        {"plain", Bytes({3, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0})},
        {"empty", Bytes({0, 0, 0, 0})},
        {"negative count", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 'a', 0})},
        {"NUL inside", Bytes({3, 0, 0, 0, 'a', 0, 0, 0, 'c', 0})},
        {"surrogate pair", Bytes({2, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE})},
        {"count past the end", Bytes({9, 0, 0, 0, 'a', 0})},
        {"cut count", Bytes({3, 0})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MemoryInputArchive buffered(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        wchar_t* text = buffered.ReadWString();
        // Null stands for both empty and refused text, so it maps to an empty string, which the
        // string form has to produce in those cases too.
        const std::wstring expected = text ? std::wstring(text) : std::wstring();
        if (text)
            FreeMemory(text);
        MemoryInputArchive direct(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        // The old text shows that the target is replaced even when the count is zero, negative or
        // cut off.
        std::wstring got = L"left over";
        direct.ReadWString(got);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(direct.GetStatus(), buffered.GetStatus());
        EXPECT_EQ(direct.GetBytesMoved(), buffered.GetBytesMoved());
        EXPECT_EQ(direct.Tell(), buffered.Tell());
    }
}

TEST_F(BinaryArchiveTest, FileReadPastTheEndIsShort)
{
    const std::string path = m_folder + "/short.bin";
    TestSupport::WriteFileBytes(path, "abcde");
    FileInputArchive in(ToWide(path).c_str());
    char buffer[8];
    in.Read(buffer, 8);
    EXPECT_EQ(in.GetStatus(), ArchiveShortRead);
    EXPECT_EQ(in.GetBytesMoved(), 5);
    // Nothing at all is left now, and that counts as a short read too, not as an error.
    in.ReadInt32();
    EXPECT_EQ(in.GetStatus(), ArchiveShortRead);
}

TEST_F(BinaryArchiveTest, FileReadAheadLeavesThePositionAndRefusesTheLastByte)
{
    const std::string path = m_folder + "/ahead.bin";
    TestSupport::WriteFileBytes(path, "0123456789");
    FileInputArchive in(ToWide(path).c_str());
    in.Seek(2);
    char buffer[4] = {};
    // The arguments are a length of 3 and an offset of 4 from the current position: 2 + 4 = 6, so
    // bytes 6 to 8 are copied.
    EXPECT_TRUE(in.ReadAhead(buffer, 3, 4));
    EXPECT_EQ(std::string(buffer, 3), "678");
    EXPECT_EQ(in.Tell(), 2);
    // 6 + 4 ends exactly at the end of the file: refused.
    EXPECT_FALSE(in.ReadAhead(buffer, 4, 4));
    EXPECT_EQ(in.GetStatus(), ArchiveError);
    EXPECT_EQ(in.Tell(), 2);
    // 2 - 5 lies before the start of the file, so this is refused as well, again without moving.
    EXPECT_FALSE(in.ReadAhead(buffer, 1, -5));
    EXPECT_EQ(in.Tell(), 2);
    // Reading a byte confirms that the stream itself is back at 2, not just the value Tell
    // reports.
    EXPECT_EQ(in.ReadInt8(), '2');
}

TEST_F(BinaryArchiveTest, OpenFailuresSetTheLastFileErrorAndLogTheRuntimeText)
{
    const std::string missingFolder = m_folder + "/no/such/folder/file.bin";
    FileOutputArchive out(ToWide(missingFolder).c_str());
    EXPECT_FALSE(out.IsOpen());
    EXPECT_EQ(out.GetStatus(), ArchiveError);
    EXPECT_EQ(LastFileError, ENOENT);
    EXPECT_TRUE(ErrorLogHas(std::strerror(ENOENT)));
    // An archive that failed to open can still be called: the write moves nothing and the error
    // status remains.
    out.WriteInt32(5);
    EXPECT_EQ(out.GetStatus(), ArchiveError);
    EXPECT_EQ(out.GetBytesMoved(), 0);

    // Reset so that the next ENOENT is known to come from the input archive and not from the
    // failed output above.
    LastFileError = 0;
    FileInputArchive in(ToWide(m_folder + "/missing.bin").c_str());
    EXPECT_EQ(in.GetStatus(), ArchiveError);
    EXPECT_EQ(LastFileError, ENOENT);
    // The old text proves that a read from an unopened archive empties its target instead of
    // leaving it alone.
    std::string text = "unchanged";
    in.ReadString(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(in.GetStatus(), ArchiveError);
    // One entry for each failed open; the write and read attempted afterwards don't log this text
    // again.
    EXPECT_EQ(ErrorLogCount(std::strerror(ENOENT)), 2);
}
