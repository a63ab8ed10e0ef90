#pragma once
// The kind of a texture; render targets choose their framebuffer by it. Exported to the
// material files as the table "TextureType".

enum TextureType
{
    Color2DType = 1,
    Depth2DType = 2,
    Shadow2DType = 3,
    CubeMapType = 4,
    TextureTypeFirst = Color2DType,
    TextureTypeEnd = CubeMapType + 1,
};

// The name of a type ("Color2DType"); any other value logs "Invalid mode: %d" and gives "".
const char* TextureTypeToString(int type);
