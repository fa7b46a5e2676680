#include "state/PlaySession.h"

PlaySession& PlaySession::current() {
    static PlaySession session;
    return session;
}
