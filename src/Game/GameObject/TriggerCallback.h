#pragma once
// What a trigger region does with an object whose body started or stopped touching it.

class SerializeObject;

class TriggerCallback
{
public:
    TriggerCallback() {}
    virtual ~TriggerCallback() {}

    // A new callback of the same kind and content, owned by the caller (null when it
    // cannot be made).
    virtual TriggerCallback* Clone() const = 0;
    // other: the object of the other body; may be null.
    virtual void OnTrigger(SerializeObject* other) = 0;

private:
    TriggerCallback(const TriggerCallback&) = delete;
    TriggerCallback& operator=(const TriggerCallback&) = delete;
};
