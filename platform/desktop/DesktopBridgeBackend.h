#pragma once

#include "bridge/BridgeBackend.h"

#include "engine/core/RefPtr.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

// Bridge's backend on the desktop, where there is no Facebook, leaderboard or store.
//
// Every request that expects an answer is answered exactly once, in a later frame, on the main thread,
// at the listener of the most recent request, so no screen stays waiting. Normally the answers are
// those of a platform without the services: not logged in, no friends invited, no share, purchases
// failed. With `fakePlatform` (the runner's --fake-platform flag) they are those of a working platform:
// the login succeeds, an invite reaches 3 friends, shares succeed and purchases deliver the item asked
// for; for demonstrations and end-to-end runs.
//
// Analytics events, scores and leaderboard requests go to the log. The store page and the support
// address are handed to `openLink` (the runner opens them in the browser or mail program); with a fake
// platform they are only logged.
//
// Without a fake platform, a button whose service this computer lacks (a purchase, anything of
// Facebook, the leaderboard) also hands `tellPlayer` one short sentence saying so, since the game's
// own answer to a failure is to change nothing on screen. The answers stay exactly as above.
class DesktopBridgeBackend : public BridgeBackend {
public:
    using LinkOpener = std::function<void(const std::string& link)>;
    using PlayerNotice = std::function<void(const std::string& text)>;

    // The sentences that say a service is missing, worded for where the game runs.
    struct MissingServices {
        const char* purchases;
        const char* facebook;
        const char* leaderboard;
    };

    static constexpr int fakeInvitedFriends = 3;
    static constexpr MissingServices onThisComputer{"Purchases are not available on this computer.",
                                                    "Facebook is not available on this computer.",
                                                    "The leaderboard is not available on this computer."};
    static constexpr MissingServices inThisBrowser{"Purchases are not available in this browser.",
                                                   "Facebook is not available in this browser.",
                                                   "The leaderboard is not available in this browser."};

    DesktopBridgeBackend(bool fakePlatform, LinkOpener openLink, PlayerNotice tellPlayer = {},
                         MissingServices missing = onThisComputer);
    ~DesktopBridgeBackend() override;
    DesktopBridgeBackend(const DesktopBridgeBackend&) = delete;
    DesktopBridgeBackend& operator=(const DesktopBridgeBackend&) = delete;

    void loginToFacebook(BridgeEvent* listener) override;
    bool isFacebookLoggedIn() override;
    void logoutFromFacebook() override;
    void fbFriendInvite(BridgeEvent* listener) override;
    void fbShare(BridgeEvent* listener) override;
    void fbLevelShare(BridgeEvent* listener, int level) override;
    void buyItem(const std::string& itemId, BridgeEvent* listener) override;
    void updateScore(int score) override;
    void showLeaderboard() override;
    void openEmail(const std::string& address) override;
    void openUrl(const std::string& url) override;
    // The desktop and the browser copy the text (the browser offers its share sheet first) and say so.
    void shareText(const std::string& text) override;
    // How this computer copies or shares text; it answers what to tell the player (empty: nothing).
    // Unset, or with a fake platform, the text only goes to the log.
    using TextSharer = std::function<std::string(const std::string&)>;
    void setTextSharer(TextSharer share) { shareText_ = std::move(share); }
    void logEvent(const std::string& name) override;
    // No vibrator here; what a screen reader would be told is logged, for scripts and tests to read.
    void announce(const std::string& text) override;
    void replaceListener(const BridgeEvent* listener, BridgeEvent* replacement) override;

    // Requests whose answer has not been delivered yet.
    int pendingAnswers() const { return pendingAnswers_; }

private:
    // Makes `listener` current and schedules `answer` for the next frame, when it goes to whichever
    // listener is current then; `settle` (the platform's own change of state) runs first, listener or not.
    void request(BridgeEvent* listener, const std::string& what, std::function<void(BridgeEvent&)> answer,
                 std::function<void()> settle = {});
    void open(const std::string& link);
    // Tells the player that `text`'s service is missing; a fake platform has them all.
    void tellUnavailable(const char* text);

    bool fakePlatform_;
    LinkOpener openLink_;
    PlayerNotice tellPlayer_;
    TextSharer shareText_;
    MissingServices missing_;
    bool loggedIn_ = false;
    BridgeEvent* listener_ = nullptr;
    // Carries the pending answers on the engine's scheduler. It never joins a scene: it is set running
    // by hand so that its timers tick whatever is on stage.
    engine::RefPtr<engine::Node> courier_;
    unsigned nextAnswer_ = 0;
    int pendingAnswers_ = 0;
};
