// The meteor storm in the running program: flown up to the upper layer, the director
// builds the layer's storm, one barrier lies along the bottom of the area, the sky darkens,
// and meteors fall from the top of the area and burst.

#include "../../UI/MenuProgramFixture.h"

#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/AI/GameDirector/MeteorStormModeler.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/States/MainGameState.h"
#include "Game/World/AreaTransitions.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <set>

namespace
{
const wchar_t* const MeteorFile = L"../Data/Objects/Projectiles/Meteor.lua";

class MeteorStormPlayTest : public NewGamePlayTest
{
protected:
    std::vector<GameObject*> ObjectsOf(const std::wstring& file) const
    {
        std::vector<GameObject*> found;
        for (const auto& pair : world->GetObjects())
            if (pair.second && !pair.second->IsDestroyed() && pair.second->GetObjectFile() == file)
                found.push_back(pair.second);
        return found;
    }

    // The summed colour of the sky along the top of the frame's left half: the islands of the
    // upper layer and the arrows pointing at creatures out of view stand at its right.
    int SkyBrightness()
    {
        probe->points = {{Width / 8, Height - 40}, {Width / 4, Height - 40}, {3 * Width / 8, Height - 40}};
        Frames(1);
        int sum = 0;
        for (const std::vector<int>& pixel : probe->pixels)
            if (pixel.size() >= 3)
                sum += pixel[0] + pixel[1] + pixel[2];
        return sum;
    }
};
} // namespace

TEST_F(MeteorStormPlayTest, UpInTheStormTheSkyDarkensMeteorsFallAndOneBarrierLiesAlongTheBottom)
{
    GameDirector* director = play->GetGameDirector();
    ASSERT_NE(nullptr, director);
    Frames(60);
    const int calmSky = SkyBrightness();
    EXPECT_EQ(nullptr, director->GetMeteorStormModeler());

    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const Vector<AreaInfo*>& upper = map->GetLayerAreas(LayerTypeFromName("UpperAtmosphereLayer"));
    ASSERT_FALSE(upper.empty());
    const AreaCoords target = upper.front()->coords;
    // Its islands and creatures, without the people it places.
    upper.front()->areaFile = CreatureScene(upper.front()->areaFile);
    world->StartAreaTransition(player, AreaTransition_ToCoords, false, target.x, target.y);
    ASSERT_TRUE(RunUntil([&] { return InPlay() && map->GetCurrentCoords() == target; }, 900));
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    player->SetInvulnerable(true);
    Frames(5);

    EXPECT_EQ(L"../Data/GameDirection/StormDirection.lua", director->GetDirectionFile());
    MeteorStormModeler* storm = director->GetMeteorStormModeler();
    ASSERT_NE(nullptr, storm);
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);

    // One barrier, along the bottom of the area.
    ASSERT_EQ(1u, ObjectsOf(MeteorStormModeler::BottomBarrierFile).size());
    const GameObject* barrier = ObjectsOf(MeteorStormModeler::BottomBarrierFile).front();
    EXPECT_FLOAT_EQ(area->GetBoundsWithBorder().min.y, barrier->GetPosition().y);

    // Meteors come as the storm builds up; they start in the top rows and fall.
    std::set<GameObjectId> seen;
    float lowestStart = 1e9f;
    bool burst = false;
    for (int frame = 0; frame < 48 * 30 && !(seen.size() >= 5 && burst); ++frame)
    {
        Frames(1);
        for (GameObject* object : ObjectsOf(MeteorFile))
        {
            Projectile* meteor = dynamic_cast<Projectile*>(object);
            ASSERT_NE(nullptr, meteor);
            if (seen.insert(meteor->GetId()).second)
            {
                lowestStart = std::min(lowestStart, meteor->GetPosition().y);
                EXPECT_LT(meteor->GetVelocity().y, 0.0f);
            }
            burst = burst || meteor->IsFinished();
        }
    }
    EXPECT_GT(storm->GetIntensity(), 0.0f);
    if (seen.size() < 5u && !storm->GetSpawner().IsEmpty())
    {
        const SpawnListEntry& entry = *storm->GetSpawner().GetSelector().GetSelections().front().value;
        const AABB bounds = area->GetWorldBounds();
        int found = 0;
        Vector3 point;
        for (int i = 0; i < 50; ++i)
            found += storm->GetSpawner().FindSpawnPoint(entry, world, point) ? 1 : 0;
        const Vector3 middle(0.0f, bounds.max.y - 10.0f, 0.0f);
        IntVector2 cell;
        area->GetCellCoords(middle, cell);
        ADD_FAILURE() << "bounds " << bounds.min.x << "," << bounds.min.y << " .. " << bounds.max.x << ","
                      << bounds.max.y << " found " << found << "/50, cell test "
                      << EnemySpawner::PassesCellTest(world, middle, entry) << " cell " << cell.x << "," << cell.y
                      << " value " << std::hex << area->GetBlockInstanceOrEmpty(cell).GetValue() << std::dec
                      << " weight " << storm->GetSpawner().GetSelector().GetSelections().front().weight;
    }
    EXPECT_GE(seen.size(), 5u) << "intensity " << storm->GetIntensity();
    EXPECT_TRUE(burst);
    EXPECT_GT(lowestStart, area->GetWorldAABB().max.y - 40.0f);

    // The sky is tinted by the storm and the view is darker than the calm sky, once the
    // storm has gathered (its strength follows a slow noise, so the sky is read when its
    // tint has built up, not at whatever moment the meteors were counted).
    EXPECT_TRUE(area->IsSkyTintEnabled());
    EXPECT_GT(storm->GetSkyTint().w, 0.1f);
    EXPECT_TRUE(RunUntil([&] { return storm->GetSkyTint().w >= 0.3f; }, 48 * 60))
        << "tint " << storm->GetSkyTint().w;
    probe->savePath = TestSupport::BuildDir() + "/Testing/MeteorStorm.png";
    const int stormSky = SkyBrightness();
    EXPECT_LT(stormSky, calmSky * 95 / 100) << "calm " << calmSky << ", storm " << stormSky;
}
