#pragma once
// One flip-book animation of a sprite: frames side by side in one row of a sheet texture,
// shown by moving the texture coordinates of the sprite material's animated-UV effects.
// Keeps its own frame, timer and play state.

#include "Core/Math/Vector2.h"

#include <cstdint>

class GraphicsMaterial;
class ScriptTableAccessor;
class Texture;

class MaterialAnimation
{
public:
    // Reads an animation table ("colorMap", "colorMaskMap", "depthMap", "maxFramesInSheet",
    // "startFrameInSheet", "numFrames", "framesPerSecond", "looping", "frameWidth",
    // "scale") and shows frame 0; not playing.
    MaterialAnimation(ScriptTableAccessor& table, GraphicsMaterial* material);
    // A copy that drives another material, sharing the textures; starts from frame 0.
    MaterialAnimation(const MaterialAnimation& other, GraphicsMaterial* material);
    virtual ~MaterialAnimation();

    void Update(float dt);
    void Play(bool restart);
    void SetFrame(int32_t frame);
    void UpdateTextures();
    void UpdateUVTransform();

    // The sheet frame now shown: (currentFrame + startFrameInSheet) modulo maxFramesInSheet.
    int32_t GetSheetFrame() const;

    GraphicsMaterial* material;
    Texture* colorMap = nullptr;
    Texture* colorMaskMap = nullptr;
    Texture* depthMap = nullptr;
    int32_t maxFramesInSheet = 1;
    int32_t startFrameInSheet = 1;
    int32_t numFrames = 1;
    float frameTime = 1.0f;
    float speed = 1.0f;
    bool looping = true;
    bool reverse = false;
    float frameWidth = 1.0f;
    float sheetWidth = 1.0f;
    bool playing = false;
    int32_t currentFrame = 0;
    float timer = 0.0f;
    Vector2 scale = Vector2(1.0f, 1.0f);

private:
    MaterialAnimation(const MaterialAnimation&) = delete;
    MaterialAnimation& operator=(const MaterialAnimation&) = delete;
};
