#pragma once

#include "bridge/BridgeEvent.h"

#include <string>
#include <vector>

namespace tilecrest_test {

// A bridge listener that writes down every answer it gets, e.g. "login", "invite 3", "share true",
// "purchase com.quillmark.hints25", "failed cancelled".
class RecordingListener : public BridgeEvent {
public:
    void onFacebookLoginCallback() override { answers.push_back("login"); }
    void onFriendInviteCallback(int count) override { answers.push_back("invite " + std::to_string(count)); }
    void onFbShare(bool success) override { answers.push_back(success ? "share true" : "share false"); }
    void onPurchaseSuccess(const std::string& itemId) override { answers.push_back("purchase " + itemId); }
    void onPurchaseFailed(const std::string& reason) override { answers.push_back("failed " + reason); }

    std::vector<std::string> answers;
};

} // namespace tilecrest_test
