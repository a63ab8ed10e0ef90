#pragma once
// The examine screen of play ("ExaminePage"): what a placed ship part is
// ("ObjectInfoTitleLabel", "ObjectInfoTextLabel") and what the ship or building it stands
// on is ("ShipInfoTitleLabel", "ShipInfoTextLabel"), inside "PageContentContainer", which
// scales with the window against a 1920 x 1080 design. "ResumeAction" returns to play.
//
// The game's flow hands it the placeable (a play-page entry's "examined") before it opens
// the screen. The page keeps a handle, not the object: a part destroyed before the screen
// shows leaves empty panels.

#include "Game/GameObject/Placeable/PlaceableHandle.h"
#include "Game/UI/PlayPage.h"

#include <string>

class PlaceableObject;
class UILabel;

class ExaminePage : public PlayPage
{
public:
    static constexpr const char* PagePath = "../Data/UI/Pages/ExaminePage.lua";

    explicit ExaminePage(ScriptTableAccessor& table);
    ~ExaminePage() override;

    void SetScriptSpace(ScriptSpace* space) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    // Shown: both panels are filled. Hidden: the object is forgotten.
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;

    void SetObjectToExamine(PlaceableObject* placeable);
    // Takes the entry's placeable to examine.
    void EnterPlayPage(const PlayPageEntry& entry) override { SetObjectToExamine(entry.examined); }
    // The placeable while it still stands where it was handed over; null otherwise.
    PlaceableObject* GetObjectToExamine() const;

    // The panels' texts for a placeable (the title and the lines).
    static void DescribeObject(const PlaceableObject& placeable, std::wstring& title, std::wstring& text);
    // False, with both texts empty, when the placeable stands on no ship or building.
    static bool DescribeOwner(const PlaceableObject& placeable, std::wstring& title, std::wstring& text);

private:
    void FillShipPanel(PlaceableObject* placeable);
    void FillObjectPanel(PlaceableObject* placeable);

    UILabel* m_objectTitle = nullptr;
    UILabel* m_shipTitle = nullptr;
    UILabel* m_objectText = nullptr;
    UILabel* m_shipText = nullptr;
    PlaceableHandle m_object;
};
