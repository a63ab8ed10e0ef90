#pragma once
// The named values a profile is found by ("block_type" = "Dirt"). A profile matches when
// it carries exactly these parameters, in any order.

#include "Core/STL/STLTypes.h"

#include <string>

namespace Metrics
{
struct SearchParameter
{
    std::wstring name;
    std::wstring value;
};

class SearchParameters
{
public:
    SearchParameters() {}
    virtual ~SearchParameters() {}

    // False for a null or empty name, a null value, or a name already added.
    bool AddParam(const wchar_t* name, const wchar_t* value);

    const Vector<SearchParameter>& GetParams() const { return m_params; }
    // The same names with the same values, whatever their order.
    bool Matches(const Vector<SearchParameter>& params) const;

private:
    Vector<SearchParameter> m_params;
};
} // namespace Metrics
