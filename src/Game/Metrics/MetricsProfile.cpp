/*
 * Holds a profile's values as a flat list searched by name and writes them out as JSON. The
 * setters check their arguments before touching the list, then go through FindOrAddValue, so a
 * name appears once and keeps its first position when its value or kind changes. The kind says
 * which of the stored fields counts, and AppendJson reads that one alone.
 */
#include "Game/Metrics/MetricsProfile.h"

#include "Game/Metrics/MetricsJson.h"

#include <cmath>

namespace Metrics
{
MetricsProfile::MetricsProfile(const std::wstring& name, const Vector<SearchParameter>& params, uint32_t gameSession,
                               int32_t gameSeed)
    : m_name(name), m_params(params), m_gameSession(gameSession), m_gameSeed(gameSeed)
{
}

const MetricValue* MetricsProfile::FindValue(const wchar_t* name) const
{
    if (!name)
        return nullptr;
    for (const MetricValue& value : m_values)
        if (value.name == name)
            return &value;
    return nullptr;
}

MetricValue* MetricsProfile::FindOrAddValue(const wchar_t* name)
{
    for (MetricValue& value : m_values)
        if (value.name == name)
            return &value;
    // Appending can move the list's storage, so a value pointer obtained earlier must not be used
    // after a new name is added.
    m_values.push_back(MetricValue());
    m_values.back().name = name;
    return &m_values.back();
}

bool MetricsProfile::SetMetricValue(const wchar_t* name, const wchar_t* text)
{
    if (!name || !name[0] || !text)
        return false;
    MetricValue* value = FindOrAddValue(name);
    value->kind = MetricValue::Kind::Text;
    value->text = text;
    return true;
}

bool MetricsProfile::SetMetricValue(const wchar_t* name, double number)
{
    if (!name || !name[0] || !std::isfinite(number))
        return false;
    MetricValue* value = FindOrAddValue(name);
    value->kind = MetricValue::Kind::Number;
    value->number = number;
    value->text.clear();
    return true;
}

bool MetricsProfile::SetMetricValue(const wchar_t* name, bool flag)
{
    if (!name || !name[0])
        return false;
    MetricValue* value = FindOrAddValue(name);
    value->kind = MetricValue::Kind::Flag;
    value->flag = flag;
    value->text.clear();
    return true;
}

bool MetricsProfile::IncrementMetricValue(const wchar_t* name, double amount)
{
    if (!name || !name[0])
        return false;
    // Looks without adding, so that a refused increment leaves no new value behind.
    const MetricValue* existing = FindValue(name);
    if (existing && existing->kind != MetricValue::Kind::Number)
        return false;
    // The sum is checked before anything is stored. Adding 1e308 to a value of 1e308 overflows to
    // infinity, so the call returns false and the value stays 1e308.
    const double sum = (existing ? existing->number : 0.0) + amount;
    if (!std::isfinite(sum))
        return false;
    MetricValue* value = FindOrAddValue(name);
    value->kind = MetricValue::Kind::Number;
    value->number = sum;
    return true;
}

void MetricsProfile::AppendJson(std::string& out, const std::wstring& userName) const
{
    out += "{\"user\":";
    AppendJsonString(out, userName);
    out += ",\"profile\":";
    AppendJsonString(out, m_name);
    // The session number decides, not the seed, because 0 is a possible seed and is still written
    // when a session was open.
    if (m_gameSession != 0)
    {
        out += ",\"game_seed\":";
        AppendJsonNumber(out, m_gameSeed);
    }
    out += ",\"params\":{";
    for (size_t i = 0; i < m_params.size(); ++i)
    {
        // The comma goes before each member but the first, so an empty list gives "{}" and no
        // comma trails.
        if (i > 0)
            out += ',';
        AppendJsonString(out, m_params[i].name);
        out += ':';
        AppendJsonString(out, m_params[i].value);
    }
    out += "},\"values\":{";
    for (size_t i = 0; i < m_values.size(); ++i)
    {
        const MetricValue& value = m_values[i];
        if (i > 0)
            out += ',';
        AppendJsonString(out, value.name);
        out += ':';
        switch (value.kind)
        {
        case MetricValue::Kind::Text: AppendJsonString(out, value.text); break;
        case MetricValue::Kind::Number: AppendJsonNumber(out, value.number); break;
        case MetricValue::Kind::Flag: out += value.flag ? "true" : "false"; break;
        }
    }
    out += "}}";
}
} // namespace Metrics
