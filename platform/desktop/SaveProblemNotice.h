#pragma once

#include "engine/platform/KeyValueStore.h"

#include <string>

class NoticeOverlay;

// Tells the player when progress cannot be saved, and keeps trying to save it: a failed store write
// shows a short notice (again at most once a minute while writes keep failing), the unsaved values are
// written again once a minute, and a write that succeeds takes the notice away.
class SaveProblemNotice {
public:
    static constexpr float kRetrySeconds = 60.0f;
    static constexpr float kRepeatSeconds = 60.0f;
    static constexpr float kShowSeconds = 4.0f;

    SaveProblemNotice(engine::KeyValueStore& store, NoticeOverlay& overlay);
    ~SaveProblemNotice();
    SaveProblemNotice(const SaveProblemNotice&) = delete;
    SaveProblemNotice& operator=(const SaveProblemNotice&) = delete;

    // Moves the clocks on by `dt` seconds of frame time; retries the write when one is due.
    void update(float dt);

    // What the player is told for a write that failed with `errorNumber`.
    static std::string textFor(int errorNumber);

private:
    void onWrite(const engine::KeyValueStore::WriteResult& result);

    engine::KeyValueStore& store_;
    NoticeOverlay& overlay_;
    std::string shownText_;
    float sinceShown_ = 0.0f;
    float sinceWrite_ = 0.0f;
    bool everShown_ = false;
};
