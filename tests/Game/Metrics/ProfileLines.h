#pragma once
// Reading back the metrics service's files in tests: each line a JSON object, with its
// "params" and "values" objects read as well.

#include "Game/Metrics/MetricsJson.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

struct ProfileLine
{
    std::string text;
    std::map<std::string, Metrics::JsonMember> top;
    std::map<std::string, Metrics::JsonMember> params;
    std::map<std::string, Metrics::JsonMember> values;

    std::string Profile() const
    {
        auto it = top.find("profile");
        return it == top.end() ? std::string() : it->second.stringValue;
    }
    // A number value, or -1 when the line has none of that name.
    double Number(const std::string& name) const
    {
        auto it = values.find(name);
        return it == values.end() || it->second.type != Metrics::JsonType::Number ? -1.0 : it->second.numberValue;
    }
    std::string Text(const std::string& name) const
    {
        auto it = values.find(name);
        return it == values.end() ? std::string("<none>") : it->second.stringValue;
    }
};

inline std::map<std::string, Metrics::JsonMember> ReadJsonObjectMembers(const std::string& text)
{
    std::map<std::string, Metrics::JsonMember> byName;
    Vector<Metrics::JsonMember> members;
    std::string error;
    EXPECT_TRUE(Metrics::ParseJsonObject(text, members, error)) << text << ": " << error;
    for (const Metrics::JsonMember& member : members)
    {
        EXPECT_EQ(byName.count(member.name), 0u) << "repeated key " << member.name << " in " << text;
        byName[member.name] = member;
    }
    return byName;
}

// Every line of the file; a line that is not a JSON object fails the test.
inline std::vector<ProfileLine> ReadProfileLines(const std::string& path)
{
    std::vector<ProfileLine> lines;
    const std::string content = TestSupport::ReadFileBytes(path);
    EXPECT_TRUE(content.empty() || content.back() == '\n') << path << " does not end with a line end";
    size_t start = 0;
    while (start < content.size())
    {
        size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        ProfileLine line;
        line.text = content.substr(start, end - start);
        start = end + 1;
        line.top = ReadJsonObjectMembers(line.text);
        if (line.top.count("params"))
            line.params = ReadJsonObjectMembers(line.top["params"].rawText);
        if (line.top.count("values"))
            line.values = ReadJsonObjectMembers(line.top["values"].rawText);
        lines.push_back(line);
    }
    return lines;
}

// The lines of one profile name, in file order.
inline std::vector<ProfileLine> LinesOf(const std::vector<ProfileLine>& lines, const std::string& profile)
{
    std::vector<ProfileLine> found;
    for (const ProfileLine& line : lines)
        if (line.Profile() == profile)
            found.push_back(line);
    return found;
}
