/*
 * Listens to the outcome of store writes and turns failures into overlay notices, while update()
 * runs two clocks: one since the last notice, one since the last write. A retry's flush() comes
 * back through onWrite(), which restarts the write clock whatever the result.
 */
#include "SaveProblemNotice.h"

#include "NoticeOverlay.h"

#include <cerrno>

SaveProblemNotice::SaveProblemNotice(engine::KeyValueStore& store, NoticeOverlay& overlay)
    : store_(store), overlay_(overlay) {
    store_.setWriteListener([this](const engine::KeyValueStore::WriteResult& result) { onWrite(result); });
}

SaveProblemNotice::~SaveProblemNotice() {
    // The listener holds this object's address, so it must not outlive it.
    store_.setWriteListener({});
}

void SaveProblemNotice::update(float dt) {
    sinceShown_ += dt;
    sinceWrite_ += dt;
    if (!store_.lastWrite().written && store_.hasUnsavedChanges() && sinceWrite_ >= kRetrySeconds)
        store_.flush(); // reports back through onWrite
}

void SaveProblemNotice::onWrite(const engine::KeyValueStore::WriteResult& result) {
    sinceWrite_ = 0.0f;
    if (result.written) {
        // Another notice may have taken the overlay since; that one is left alone.
        if (!shownText_.empty() && overlay_.text() == shownText_)
            overlay_.clear();
        shownText_.clear();
        return;
    }
    // everShown_ lets the first failure through even when sinceShown_ has not yet reached 60.
    if (everShown_ && sinceShown_ < kRepeatSeconds)
        return;
    shownText_ = textFor(result.errorNumber);
    overlay_.show(shownText_, kShowSeconds);
    everShown_ = true;
    sinceShown_ = 0.0f;
}

std::string SaveProblemNotice::textFor(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return "Progress can't be saved: the disk is full.";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENOTDIR:
    case ENOENT:
        return "Progress can't be saved: the data folder can't be written.";
    default:
        return "Progress can't be saved: the disk reported an error.";
    }
}
