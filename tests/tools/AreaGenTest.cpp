// The area tool on the small test area, without a display: a fingerprint line for every
// generation step and one after population, the same lines for the same seed on every run,
// and a PNG of one pixel a cell with the spawn point and the stamp boxes drawn on it.

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const char* const SmallArea = "../Data/Areas/Tests/SmallTestArea.lua";

class AreaGenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scratch = TestSupport::MakeTempFolder();
        ASSERT_FALSE(scratch.empty());
    }
    void TearDown() override { TestSupport::RemoveTree(scratch); }

    // Runs the tool from the program folder with the given arguments, its application-data
    // folder in the scratch folder; the exit status, with standard output in out.
    int Run(const std::string& arguments, std::string& out)
    {
        const std::string tool = TestSupport::BuildDir() + "/tools/areagen/areagen";
        const std::string outPath = scratch + "/stdout.txt";
        const std::string command = "XDG_DATA_HOME='" + scratch + "' HOME='" + scratch + "' '" + tool + "' " +
                                    arguments + " > '" + outPath + "' 2> '" + scratch + "/stderr.txt'";
        const int status = std::system(command.c_str());
        out = TestSupport::ReadFileBytes(outPath);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string scratch;
};

uint32_t Big32(const std::string& bytes, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 | static_cast<uint8_t>(bytes[at + 3]);
}

// An 8-bit RGB PNG without filtering, as the tool writes it: its size and pixels (top row
// first); false when the file is not one, or a chunk's check sum is wrong.
bool ReadPng(const std::string& bytes, uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgb)
{
    if (bytes.size() < 8 || bytes.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0)
        return false;
    std::string packed;
    bool header = false, end = false;
    for (size_t at = 8; at + 12 <= bytes.size() && !end;)
    {
        const uint32_t length = Big32(bytes, at);
        if (at + 12 + length > bytes.size())
            return false;
        const std::string type = bytes.substr(at + 4, 4);
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data() + at + 4), length + 4);
        if (crc != Big32(bytes, at + 8 + length))
            return false;
        if (type == "IHDR")
        {
            width = Big32(bytes, at + 8);
            height = Big32(bytes, at + 12);
            header = bytes[at + 16] == 8 && bytes[at + 17] == 2;
        }
        else if (type == "IDAT")
            packed += bytes.substr(at + 8, length);
        else if (type == "IEND")
            end = true;
        at += 12 + length;
    }
    if (!header || !end)
        return false;
    const size_t stride = static_cast<size_t>(width) * 3 + 1;
    std::vector<uint8_t> raw(stride * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    const int inflated = uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                                    static_cast<uLong>(packed.size()));
    if (inflated != Z_OK || rawSize != raw.size())
        return false;
    rgb.clear();
    for (uint32_t y = 0; y < height; ++y)
    {
        if (raw[y * stride] != 0)
            return false;
        const auto row = raw.begin() + static_cast<long>(y * stride);
        rgb.insert(rgb.end(), row + 1, row + static_cast<long>(stride));
    }
    return true;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
} // namespace

TEST_F(AreaGenTest, PrintsAFingerprintPerStepAndDrawsTheAreaOnePixelACell)
{
    std::string first, second;
    const std::string picture = scratch + "/small.png";
    ASSERT_EQ(0, Run(std::string("--area ") + SmallArea + " --seed 1234 --out '" + picture + "'", first))
        << TestSupport::ReadFileBytes(scratch + "/stderr.txt");

    // Steps 1 to 13 in order, then the populated area, each with two 64-bit hashes.
    const std::vector<std::string> lines = Lines(first);
    const std::regex stepLine("step +([0-9]+) [a-z0-9]+ +cells ([0-9a-f]{16}) objects ([0-9a-f]{16})");
    std::vector<std::string> cells;
    for (const std::string& line : lines)
    {
        std::smatch match;
        if (std::regex_match(line, match, stepLine))
        {
            EXPECT_EQ(std::to_string(cells.size() + 1), match[1].str()) << line;
            cells.push_back(match[2].str());
        }
    }
    ASSERT_EQ(13u, cells.size()) << first;
    // The seed leaves the empty grid as it is; the islands change it.
    EXPECT_EQ(cells[0], cells[2]);
    EXPECT_NE(cells[2], cells[3]);
    EXPECT_NE(std::string::npos, first.find("populated      cells ")) << first;
    EXPECT_NE(std::string::npos, first.find("area 64 x 48 cells")) << first;

    // The same seed, the same area.
    ASSERT_EQ(0, Run(std::string("--area ") + SmallArea + " --seed 1234 --out '" + scratch + "/again.png'", second));
    EXPECT_EQ(first.substr(0, first.find("picture")), second.substr(0, second.find("picture")));
    EXPECT_EQ(TestSupport::ReadFileBytes(picture), TestSupport::ReadFileBytes(scratch + "/again.png"));

    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(ReadPng(TestSupport::ReadFileBytes(picture), width, height, rgb));
    EXPECT_EQ(64u, width);
    EXPECT_EQ(48u, height);
    int spawn = 0, box = 0, sky = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    {
        const uint32_t colour =
            static_cast<uint32_t>(rgb[i]) << 16 | static_cast<uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2];
        spawn += colour == 0xe02020;
        sky += colour == 0x9ccbf0;
        // Stamp box outlines: yellow laid half over what is under them.
        box += rgb[i] > rgb[i + 2] + 60 && rgb[i + 1] > rgb[i + 2] + 60;
    }
    EXPECT_GT(spawn, 0);
    EXPECT_GT(box, 0);
    EXPECT_GT(sky, 0);
}

TEST_F(AreaGenTest, RefusesArgumentsItCannotUse)
{
    const struct
    {
        const char* arguments;
        const char* why;
    } cases[] = {
        {"", "nothing"},
        {"--area ../Data/Areas/Tests/SmallTestArea.lua", "no seed"},
        {"--seed 5", "no area"},
        {"--area ../Data/Areas/Tests/SmallTestArea.lua --seed twelve", "a seed that is not a number"},
        {"--area ../Data/Areas/Tests/SmallTestArea.lua --seed 99999999999", "a seed past 32 bits"},
        {"--area ../Data/Areas/Tests/SmallTestArea.lua --seed", "an option without its value"},
        {"--area ../Data/Areas/Tests/SmallTestArea.lua --seed 5 --colour red", "an unknown option"},
    };
    for (const auto& test : cases)
    {
        std::string out;
        EXPECT_EQ(2, Run(test.arguments, out)) << test.why;
        EXPECT_EQ(std::string::npos, out.find("step")) << test.why;
    }
    // An area file that is not there is refused rather than read as the default area.
    std::string out;
    EXPECT_EQ(1, Run("--area ../Data/Areas/Tests/NoSuchArea.lua --seed 5 --out '" + scratch + "/none.png'", out));
    EXPECT_EQ(std::string::npos, out.find("step")) << out;
    EXPECT_NE(std::string::npos, TestSupport::ReadFileBytes(scratch + "/stderr.txt").find("cannot find the area file"));
    // A picture that cannot be written fails the run after the area was made.
    const std::string unwritable = scratch + "/missing/folder/x.png";
    EXPECT_EQ(1, Run(std::string("--area ") + SmallArea + " --seed 5 --out '" + unwritable + "'", out));
    EXPECT_NE(std::string::npos, out.find("step 13")) << out;
}

// The dungeon picture: the golden ruin's rooms washed in the colour of their region type and
// its walls in the colour of their kind, with a legend line for each one drawn; an area
// without a dungeon says so.
TEST_F(AreaGenTest, DrawsTheDungeonsRoomsByTypeAndItsWallsByKind)
{
    std::string out;
    const std::string layout = scratch + "/layout.png";
    ASSERT_EQ(0, Run("--area ../Data/Areas/Tests/GoldenDungeonArea.lua --seed 1 --out '" + scratch +
                         "/ruin.png' --layout '" + layout + "'",
                     out))
        << TestSupport::ReadFileBytes(scratch + "/stderr.txt");
    std::map<std::string, uint32_t> legend;
    const std::regex legendLine("(room|wall) ([A-Za-z]+) ([0-9]+) ([0-9a-f]{6})");
    for (const std::string& line : Lines(out))
    {
        std::smatch match;
        if (std::regex_match(line, match, legendLine))
            legend[match[2].str()] = static_cast<uint32_t>(std::stoul(match[4].str(), nullptr, 16));
    }
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(ReadPng(TestSupport::ReadFileBytes(layout), width, height, rgb));
    EXPECT_EQ(640u, width);
    std::map<uint32_t, int> pixels;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        ++pixels[static_cast<uint32_t>(rgb[i]) << 16 | static_cast<uint32_t>(rgb[i + 1]) << 8 | rgb[i + 2]];
    // The ruin's rooms and walls that every ruin has, each in a colour of its own.
    for (const char* kind : {"EntranceType", "BossRegionType", "OrnateBossRegionType", "HallRegionType",
                             "WallConnectionType", "DoorConnectionType"})
    {
        SCOPED_TRACE(kind);
        const auto found = legend.find(kind);
        ASSERT_NE(legend.end(), found) << out;
        EXPECT_GT(pixels[found->second], 0);
        for (const auto& other : legend)
        {
            if (other.first != kind)
            {
                EXPECT_NE(found->second, other.second) << other.first;
            }
        }
    }
    EXPECT_NE(std::string::npos, out.find("layout " + layout)) << out;

    ASSERT_EQ(0, Run("--area ../Data/Areas/Tests/GoldenTwoFieldArea.lua --seed 1 --out '" + scratch +
                         "/field.png' --layout '" + scratch + "/field-layout.png'",
                     out));
    EXPECT_NE(std::string::npos, out.find("dungeon none")) << out;
    EXPECT_EQ(std::string::npos, out.find("room ")) << out;
}
