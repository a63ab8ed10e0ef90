#pragma once
// A page closed by keys: releasing any key of the page's "closeKeys" (codes of the page
// script's Keyboard table) hides it and shows the pages of "pagesToOpenOnClose" in order.
// The keys are ignored for the first second after the page is built.

#include "UI/UIPage.h"

class PopupPage : public UIPage
{
public:
    // Seconds after construction in which the close keys are ignored.
    static constexpr float InitialCloseDelay = 1.0f;

    explicit PopupPage(ScriptTableAccessor& table);
    ~PopupPage() override {}

    void Update(float dt) override;

    const Vector<std::string>& GetPagesToOpenOnClose() const { return m_pagesToOpen; }
    float GetCloseDelay() const { return m_closeDelay; }

private:
    Vector<std::string> m_pagesToOpen;
    float m_closeDelay = InitialCloseDelay;
};
