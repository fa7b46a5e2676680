/*
 * Holds the single session and builds picture paths: "HD" with "bg.png" gives "res/HD/bg.png".
 */
#include "state/PlaySession.h"

#include "state/ResolutionClass.h"

PlaySession& PlaySession::current() {
    static PlaySession session;
    return session;
}

std::string PlaySession::picture(const std::string& file) const {
    return ResolutionClass{resourceFolder}.pictureFolder() + file;
}
