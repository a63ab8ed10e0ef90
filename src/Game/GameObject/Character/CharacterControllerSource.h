#pragma once
// Where a character gets its controller from: the game registers a source that builds a
// controller from the Lua file a character's "controller" key names (the classes are the
// game's input and AI controllers, above this library) and the behaviour an AI controller's
// file names. Without a registered source a
// character is built without a controller.

class BaseAI;
class Character;
class CharacterController;
class SimpleAIController;

class CharacterControllerSource
{
public:
    virtual ~CharacterControllerSource() = default;

    // The registered source, or null. Registering replaces the one before; the owner
    // registers null before it goes.
    static CharacterControllerSource* Get();
    static void Register(CharacterControllerSource* source);

    // Builds the controller of the file and, when one is built and a character is given,
    // makes it that character's controller (SetController: the character owns it). Without
    // a character the caller owns the result. Null when nothing was built.
    virtual CharacterController* CreateControllerFromFile(const wchar_t* path, Character* character) = 0;
    // Builds the behaviour of an AI controller's file and, when one is built and an owner
    // is given, hands it to the owner (SimpleAIController::SetAI). Null when nothing was
    // built; a source that knows no behaviours builds none.
    virtual BaseAI* CreateAIFromFile(const wchar_t* path, SimpleAIController* owner)
    {
        (void)path;
        (void)owner;
        return nullptr;
    }
};
