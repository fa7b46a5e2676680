#pragma once

namespace engine {

// Base of every engine object that lives in the scene graph or is handed out by a create() factory.
//
// Ownership rules, in one place:
//  - A new object starts with one reference, owned by whoever called `new`.
//  - create() factories call autorelease(): that reference is handed to the AutoreleasePool, which drops
//    it at the end of the current frame. Anything that wants to keep the object calls retain()
//    (adding a node to a parent does this; so does RefPtr).
//  - release() drops one reference and deletes the object when none is left.
class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void retain();
    void release();
    // Hands the caller's reference to the AutoreleasePool; returns this for chaining.
    RefCounted* autorelease();

    int referenceCount() const { return referenceCount_; }

protected:
    RefCounted() = default;
    virtual ~RefCounted();

private:
    int referenceCount_ = 1;
};

} // namespace engine
