#pragma once
// What an object that travels with the player through an area transition is told: once
// when the transition starts and once when it has finished.

#include <cstdint>

class TransitionableObject
{
public:
    virtual ~TransitionableObject() {}

    virtual void BeginTransition() {}
    virtual void EndTransition(int32_t transitionKind) { (void)transitionKind; }
};
