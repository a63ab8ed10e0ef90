/*
 * Builds a list of uniquely named parameters and compares it with another list regardless of
 * order.
 */
#include "Game/Metrics/SearchParameters.h"

namespace Metrics
{
bool SearchParameters::AddParam(const wchar_t* name, const wchar_t* value)
{
    if (!name || !name[0] || !value)
        return false;
    // Matches relies on names being unique, so a repeat is refused and the first value stays.
    for (const SearchParameter& param : m_params)
        if (param.name == name)
            return false;
    m_params.push_back(SearchParameter{name, value});
    return true;
}

bool SearchParameters::Matches(const Vector<SearchParameter>& params) const
{
    // With equal sizes, an extra parameter on either side cannot go unnoticed: one against two
    // fails here.
    if (params.size() != m_params.size())
        return false;
    // Names are unique on both sides, so finding each of ours is enough.
    for (const SearchParameter& mine : m_params)
    {
        bool found = false;
        for (const SearchParameter& theirs : params)
        {
            if (theirs.name == mine.name)
            {
                found = theirs.value == mine.value;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}
} // namespace Metrics
