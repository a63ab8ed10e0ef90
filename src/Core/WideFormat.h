#pragma once
// The one formatter behind every wide format string of the program.
// Conversions follow the engine's convention, not glibc's: "%s" takes a wide string,
// "%S" a narrow one, "%c" a wide character and "%C" a narrow one. The length prefixes
// "l" and "h" force wide and narrow. Numbers are formatted by the C library.

#include <cstdarg>
#include <cstddef>
#include <string>
#include <type_traits>

std::wstring FormatWideV(const wchar_t* format, va_list args);
std::wstring FormatWideC(const wchar_t* format, ...);

// Narrow bytes to wide text: UTF-8 where the bytes are valid UTF-8, otherwise one
// character per byte.
std::wstring NarrowToWide(const char* text);
std::wstring NarrowToWide(const std::string& text);
// Wide text to UTF-8.
std::string WideToUtf8(const std::wstring& text);
std::string WideToUtf8(const wchar_t* text);
// unitCount UTF-16LE units (two bytes each) to wide text: a surrogate pair becomes one
// character, a surrogate without its partner stays as it is.
std::wstring Utf16LeToWide(const unsigned char* bytes, size_t unitCount);

// Lets the variadic wrappers take std::wstring and std::string arguments directly.
inline const wchar_t* FormatArg(const std::wstring& s) { return s.c_str(); }
inline const char* FormatArg(const std::string& s) { return s.c_str(); }
template <typename T>
inline auto FormatArg(const T& value) -> typename std::enable_if<std::is_enum<T>::value, int>::type
{
    return static_cast<int>(value);
}
template <typename T>
inline auto FormatArg(const T& value) -> typename std::enable_if<!std::is_enum<T>::value, const T&>::type
{
    return value;
}

template <typename... Args>
std::wstring FormatWide(const wchar_t* format, const Args&... args)
{
    return FormatWideC(format, FormatArg(args)...);
}
