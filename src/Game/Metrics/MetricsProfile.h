#pragma once
// One profile of the metrics service: a name, the search parameters it was made with, and
// named values (text, number or flag) in the order they were first set. A value refused
// leaves the profile as it was.

#include "Core/STL/STLTypes.h"
#include "Game/Metrics/SearchParameters.h"

#include <cstdint>
#include <string>

namespace Metrics
{
struct MetricValue
{
    enum class Kind
    {
        Text,
        Number,
        Flag,
    };
    std::wstring name;
    Kind kind = Kind::Number;
    std::wstring text;
    double number = 0.0;
    bool flag = false;
};

class MetricsProfile
{
public:
    // gameSeed is written only when gameSession is not 0 (the profile was made in a game).
    MetricsProfile(const std::wstring& name, const Vector<SearchParameter>& params, uint32_t gameSession,
                   int32_t gameSeed);
    virtual ~MetricsProfile() {}

    // Each sets the value, whatever it held before. False for a null or empty name, a null
    // text, or a number that is not finite.
    bool SetMetricValue(const wchar_t* name, const wchar_t* text);
    bool SetMetricValue(const wchar_t* name, double value);
    bool SetMetricValue(const wchar_t* name, bool value);
    // Adds amount to a number value, starting from 0 when the value is new. False for a
    // null or empty name, a value that holds text or a flag, or a result that is not finite.
    bool IncrementMetricValue(const wchar_t* name, double amount);

    const std::wstring& GetName() const { return m_name; }
    const Vector<SearchParameter>& GetParams() const { return m_params; }
    uint32_t GetGameSession() const { return m_gameSession; }
    const Vector<MetricValue>& GetValues() const { return m_values; }
    // Null when the profile has no value of that name.
    const MetricValue* FindValue(const wchar_t* name) const;

    // Appends the profile as one JSON object (no line end):
    //   {"user":..,"profile":..,"game_seed":..,"params":{..},"values":{..}}
    void AppendJson(std::string& out, const std::wstring& userName) const;

private:
    MetricValue* FindOrAddValue(const wchar_t* name);

    std::wstring m_name;
    Vector<SearchParameter> m_params;
    uint32_t m_gameSession;
    int32_t m_gameSeed;
    Vector<MetricValue> m_values;
};
} // namespace Metrics
