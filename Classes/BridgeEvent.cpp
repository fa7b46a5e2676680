/*
 * Destroying a listener passes it to Bridge::forgetListener, whatever its derived class.
 */
#include "BridgeEvent.h"

#include "Bridge.h"

BridgeEvent::~BridgeEvent() {
    Bridge::forgetListener(this);
}
