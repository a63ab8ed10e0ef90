#pragma once
// A fixture definition shared by a prototype controller and its clones. It owns its shape
// (the world clones shapes into fixtures) and deletes it with itself.

#include "Core/RefObject.h"

#include <box2d/b2_fixture.h>

class RefCountedB2FixtureDef : public RefObject, public b2FixtureDef
{
public:
    RefCountedB2FixtureDef()
    {
        friction = 0.2f;
        restitution = 0.0f;
        density = 0.0f;
        isSensor = false;
        filter.categoryBits = 0x0001;
        filter.maskBits = 0xFFFF;
        filter.groupIndex = 0;
    }
    ~RefCountedB2FixtureDef() override { delete shape; }

    RefCountedB2FixtureDef(const RefCountedB2FixtureDef&) = delete;
    RefCountedB2FixtureDef& operator=(const RefCountedB2FixtureDef&) = delete;
};
