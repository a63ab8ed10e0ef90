#pragma once
// What an area draws besides its cells' placeables: the render object of its blocks, the
// gas render object with its full-screen quad and display material, and the sky tint's
// quad and material. The area's operations forward here (see WorldArea).

class Vector4;
class WorldArea;

class WorldAreaRendering
{
public:
    explicit WorldAreaRendering(WorldArea& area) : m_area(area) {}
    WorldAreaRendering(const WorldAreaRendering&) = delete;
    WorldAreaRendering& operator=(const WorldAreaRendering&) = delete;

    void CreateAreaRenderObjects();
    // The gas render object, its screen quad and display material, made again from the
    // descriptor's materials (nothing without the renderer's materials).
    void CreateGasRenderObjects();
    void ReleaseAreaRenderObject();
    void ReleaseGasRenderObject();
    // The gas render object, quad and display material.
    void ReleaseGas();
    void ReleaseSkyTint();
    void SetSkyTint(const Vector4& colour, bool enabled);

private:
    WorldArea& m_area;
};
