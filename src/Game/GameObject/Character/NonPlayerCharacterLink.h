#pragma once
// What non-player characters need of the game's flow, which sits above them: the screens
// their use opens (the conversation, the store, the trainer's page). The game manager
// registers an implementation while it lives; without one nothing opens and every
// request answers false.

class NonPlayerCharacter;
class Store;
struct TrainingOptions;

class NonPlayerCharacterLink
{
public:
    virtual ~NonPlayerCharacterLink() = default;

    // The registered implementation, or null. Registering replaces the one before; the
    // owner registers null before it goes.
    static NonPlayerCharacterLink* Get();
    static void Register(NonPlayerCharacterLink* link);

    // Each answers false, doing nothing, when the game is not in its main game state.
    // The conversation screen with the character.
    virtual bool StartConversationWith(NonPlayerCharacter* character) = 0;
    // The store screen for the store.
    virtual bool OpenStore(Store* store) = 0;
    // Asks for the trainer's screen.
    virtual bool RequestTrainerScreen() = 0;
    // Fills the trainer's page with the trainer's offer, in any state; false when the
    // page cannot be found.
    virtual bool ShowTraining(const TrainingOptions& options) = 0;
};
