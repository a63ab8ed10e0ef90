#pragma once
// A handle through which scripts read and set one float of the program while debugging.
// It does not own the float: whoever registers it removes it before the float goes away.

class FloatTweaker
{
public:
    FloatTweaker() : m_variable(nullptr) {}
    explicit FloatTweaker(float* variable) : m_variable(variable) {}

    // Null for a tweaker that was never given its float.
    float* GetVariable() const { return m_variable; }

private:
    float* m_variable;
};
