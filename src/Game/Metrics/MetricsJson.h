#pragma once
// The JSON the metrics files are made of: a strict reader for one object (the settings
// file, each line of a saved profile file) and the writers of strings and numbers.

#include "Core/STL/STLTypes.h"

#include <string>

namespace Metrics
{
enum class JsonType
{
    Null,
    Bool,
    Number,
    String,
    Array,
    Object,
};

// One member of an object. Arrays and objects inside it are checked but not kept.
struct JsonMember
{
    // UTF-8, escapes resolved.
    std::string name;
    JsonType type = JsonType::Null;
    bool boolValue = false;
    double numberValue = 0.0;
    // UTF-8, escapes resolved.
    std::string stringValue;
    // An array's or object's text as it stands, for reading it in turn.
    std::string rawText;
};

// Parses text as exactly one JSON object (surrounding white space allowed), its members in
// order. Text must be valid UTF-8, numbers finite, nesting at most 64 deep. On failure
// members is empty and error names the first fault and its byte offset.
bool ParseJsonObject(const std::string& text, Vector<JsonMember>& members, std::string& error);

// Appends text as a quoted JSON string in UTF-8.
void AppendJsonString(std::string& out, const std::wstring& text);
// Appends the shortest text that reads back as the same double; a value that is not
// finite has no JSON form and is written as null.
void AppendJsonNumber(std::string& out, double value);
} // namespace Metrics
