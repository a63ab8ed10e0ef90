#pragma once
// The cutscene screen of play ("CutscenePage"): a still image ("CutsceneImage") in a
// container ("CutsceneContainer") that keeps the proportions of the background
// ("BackgroundColor", stretched over the window), and a subtitle ("CutsceneSubtitles",
// optional). It plays one cutscene file at a time; the skip input (the accept action) ends
// the current event at once.

#include "Game/UI/PlayPage.h"

#include <memory>
#include <string>

class Cutscene;
class UIImage;
class UILabel;

class CutscenePage : public PlayPage
{
public:
    static constexpr const char* PagePath = "../Data/UI/Pages/CutscenePage.lua";
    static constexpr const wchar_t* CutsceneFolder = L"../Data/Cutscenes/";

    explicit CutscenePage(ScriptTableAccessor& table);
    ~CutscenePage() override;

    void SetScriptSpace(ScriptSpace* space) override;
    void Update(float dt) override;
    void OnShow(int32_t width, int32_t height) override;

    // Entering the cutscene screen: plays the cutscene the entry names (ResolvePath).
    void EnterPlayPage(const PlayPageEntry& entry) override;
    // Whether the last cutscene handed over is playing (or played).
    bool HasSomethingToShow() const override { return m_entered; }
    // The cutscene playing (or played last), null before the first.
    bool FindCutscene(const Cutscene*& cutscene) const override
    {
        cutscene = m_cutscene.get();
        return true;
    }

    // Replaces the current cutscene with the file's and starts it. False, logged, when the
    // file did not run or has no events: nothing plays then.
    bool PlayCutscene(const std::wstring& path);
    // The file's path from the name a script gives (a bare file name is looked for in the
    // cutscene folder).
    static std::wstring ResolvePath(const std::string& name);

    void SetImage(const std::wstring& texture);
    void SetSubtitle(const std::wstring& text);
    void StartImageFade(float from, float to, float duration);
    void SetImageAlpha(float alpha);

    Cutscene* GetCutscene() const { return m_cutscene.get(); }
    float GetImageAlpha() const { return m_imageAlpha; }

protected:
    // Whether the player asks to skip this frame (the game's accept action).
    virtual bool IsSkipRequested() const;

private:
    UIElement* m_container = nullptr;
    UILabel* m_subtitles = nullptr;
    UIImage* m_image = nullptr;
    std::unique_ptr<Cutscene> m_cutscene;
    float m_fadeTimeLeft = 0.0f;
    float m_fadeRate = 1.0f;
    float m_imageAlpha = 1.0f;
    int32_t m_startupCountdown = 5;
    bool m_entered = false;
};
