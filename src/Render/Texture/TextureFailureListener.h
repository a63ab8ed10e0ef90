#pragma once
// Told when a texture file cannot be loaded, with the file's name, so the game can name the
// file to the player. Registered with the texture manager by the game.

#include <string>

class TextureFailureListener
{
public:
    virtual ~TextureFailureListener() {}
    virtual void OnTextureUnavailable(const std::wstring& fileName) = 0;
};
