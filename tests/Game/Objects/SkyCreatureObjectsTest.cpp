// The game's own sky beasts built from their files in a running world: each is made whole
// (sprites, the squids' tentacles, minds and weapons), swims a few seconds without a
// report, and a killed one leaves its hulk made from the game's hulk file.

#include "GiantSquidFixture.h"

#include "Game/GameObject/Creatures/SkyWhale.h"

namespace
{
class SkyCreatureObjectsTest : public GiantSquidWorldTest
{
protected:
    // Reports other than the sounds' names, which this world has no audio to look up in.
    size_t OtherReports() const
    {
        return ErrorLogMessages().size() -
               static_cast<size_t>(ErrorLogCountStartingWith("guid string conversion function not set"));
    }

    void SetUp() override
    {
        GiantSquidWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "SkyWhale", &CreateBlueprint<GameObject, SkyWhale>);
    }
};
} // namespace

TEST_F(SkyCreatureObjectsTest, TheGameFilesMakeWholeBeasts)
{
    struct Case
    {
        const wchar_t* file;
        bool squid;
        size_t weapons;
    };
    const Case cases[] = {
        {L"../Data/Objects/Creatures/SkyWhale.lua", false, 0},
        {L"../Data/Objects/Creatures/Leviathan.lua", false, 0},
        {L"../Data/Objects/Creatures/GiantSquid.lua", true, 0},
        {L"../Data/Objects/Creatures/Mammon.lua", true, 1},
    };
    // A bare area, without the descriptor a real one names (reported, and not looked at here).
    ASSERT_NE(nullptr, MakeArea(40, 20));
    ClearErrorLog();
    SkyWhale* firstWhale = nullptr;
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file, c.file + std::wcslen(c.file)));
        const Vector3 at(x, 200.0f, 0.0f);
        x += 120.0f;
        Creature* beast = gameWorld->CreateObjectOfType<Creature>(c.file, &at, 0.0f);
        ASSERT_NE(nullptr, beast) << ReadErrorLog();
        ASSERT_TRUE(gameWorld->AddObject(beast));
        if (c.squid)
        {
            GiantSquid* squid = dynamic_cast<GiantSquid*>(beast);
            ASSERT_NE(nullptr, squid);
            EXPECT_NE(nullptr, squid->GetInnerTentacleSprite());
            EXPECT_NE(nullptr, squid->GetOuterTentacleSprite());
            EXPECT_NE(nullptr, squid->GetAI());
            EXPECT_EQ(c.weapons, squid->GetWeapons().size());
            EXPECT_GT(squid->GetOuterTentacleReach(), squid->GetInnerTentacleReach() * 0.5f);
        }
        else
        {
            SkyWhale* whale = dynamic_cast<SkyWhale*>(beast);
            ASSERT_NE(nullptr, whale);
            EXPECT_NE(nullptr, whale->GetWhaleSprite());
            EXPECT_FALSE(whale->GetLeftCorpseFile().empty());
            if (!firstWhale)
                firstWhale = whale;
        }
        EXPECT_EQ(0u, OtherReports()) << ReadErrorLog();
    }
    FramesAt(120, 1.0f / 60.0f);
    EXPECT_EQ(0u, OtherReports()) << ReadErrorLog();

    // The whale killed: its death plays out and its hulk, stamped from the game's art, takes
    // its place.
    ASSERT_NE(nullptr, firstWhale);
    const GameObjectId id = firstWhale->GetId();
    firstWhale->ApplyDamage(Damage(10000.0f), HitInfo());
    for (int i = 0; i < 600 && gameWorld->FindObjectById(id); ++i)
        FramesAt(1, 1.0f / 60.0f);
    EXPECT_EQ(nullptr, gameWorld->FindObjectById(id));
    ASSERT_EQ(1u, gameWorld->GetAirships().size());
    const BlockGridObject* hulk = gameWorld->GetAirships()[0];
    EXPECT_EQ(L"SkyWhaleRightCorpseShip", hulk->GetNameString());
    EXPECT_GT(hulk->GetForegroundCount(IslandMeatType), 50);
    EXPECT_GT(hulk->GetForegroundCount(IslandBlubberType), 0);
    EXPECT_EQ(0u, OtherReports()) << ReadErrorLog();
}
