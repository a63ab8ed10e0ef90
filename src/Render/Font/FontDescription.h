#pragma once
// Names one bitmap font: the key it is shared under, its text descriptor and its page
// texture.

#include <string>

struct FontDescription
{
    std::wstring name;
    std::wstring description;
    std::wstring atlas;
};
