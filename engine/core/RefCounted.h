#pragma once

#include <utility>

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

// The body of an initialising create() factory:
//     return initOrRelease(new Label(), &Label::initLabel, text, fontPath, fontSize);
// Calls `init` with `args` on the new `object`. When it succeeds, the object goes to the AutoreleasePool
// and is returned; when it fails, the object is deleted and the result is null.
template <typename T, typename Init, typename... Args>
T* initOrRelease(T* object, Init init, Args&&... args) {
    if (!(object->*init)(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
