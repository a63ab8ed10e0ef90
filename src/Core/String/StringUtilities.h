#pragma once
// Small text operations shared by the whole engine.

#include "Core/STL/STLTypes.h"
#include "Core/WideFormat.h"

#include <string>

// True when text ends with ".lua" (scripted events test their script names with it).
bool EndsWith(const std::string& text);
// True when text ends with suffix; exact comparison, a text shorter than the suffix is false.
bool EndsWith(const std::wstring& text, const std::wstring& suffix);
bool EndsWith(const std::string& text, const std::string& suffix);

// Reads a decimal integer: blanks are skipped anywhere, one minus sign is accepted while
// the value is still 0, any other character fails. The empty text is 0. The value wraps
// at 32 bits. On false, out is left alone.
bool ParseInt(const std::wstring& text, int& out);

// Lexicographic order of the lower-cased characters; the shorter of a prefix pair is less.
// Names that differ only in case are the same key.
bool CaseInsensitiveLess(const std::string& a, const std::string& b);
bool CaseInsensitiveLess(const std::wstring& a, const std::wstring& b);
// Equality under the same folding as CaseInsensitiveLess.
bool CaseInsensitiveEqual(const std::string& a, const std::string& b);
bool CaseInsensitiveEqual(const std::wstring& a, const std::wstring& b);
// The same against a literal, without making a string of it.
bool CaseInsensitiveEqual(const std::wstring& a, const wchar_t* b);

// The ordering of maps keyed by names that data may spell in any case.
struct CaseInsensitiveCompare
{
    bool operator()(const std::string& a, const std::string& b) const { return CaseInsensitiveLess(a, b); }
    bool operator()(const std::wstring& a, const std::wstring& b) const { return CaseInsensitiveLess(a, b); }
};

// A copy from the memory manager (free it with FreeMemory); null for a null text or when
// memory runs out.
char* DuplicateString(const char* text);
wchar_t* DuplicateString(const wchar_t* text);

// Formatting through the engine's formatter, limited to 4096 characters with the
// terminator; empty when the result does not fit.
static const size_t FormatWStringLimit = 4096;
template <typename... Args>
std::wstring FormatWString(const wchar_t* format, const Args&... args)
{
    if (!format)
        return std::wstring();
    std::wstring text = FormatWide(format, args...);
    if (text.size() >= FormatWStringLimit)
        return std::wstring();
    return text;
}

// value with six decimals, trailing zeros (and then a trailing ".") removed: 1.5 -> "1.5",
// 2.0 -> "2". Returns the length written to out, 0 (and an empty out) when it does not fit.
int FloatToString(float value, int bufferSize, wchar_t* out);

// Splits text at every "."; "1..2" gives "1", "" and "2", a trailing "." adds no part.
Vector<std::wstring> SplitString(const std::wstring& text);
