#pragma once
// The loading-screen tips: the strings of the list "tips" in
// "../Data/UI/LoadingScreenTipSelections.lua", one picked at random per loading screen.

#include "Core/STL/STLTypes.h"

#include <string>

class TipSelector
{
public:
    TipSelector() {}
    virtual ~TipSelector() {}

    // Reads the tips file; a missing or broken file logs and leaves no tips.
    void Load();
    // A tip, or the empty text when there are none.
    std::wstring SelectTip() const;

    const Vector<std::wstring>& GetTips() const { return m_tips; }

private:
    Vector<std::wstring> m_tips;
};
