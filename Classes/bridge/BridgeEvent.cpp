/*
 * Deregisters a listener with Bridge once its destruction reaches this base class.
 */
#include "bridge/BridgeEvent.h"

#include "bridge/Bridge.h"

BridgeEvent::~BridgeEvent() {
    Bridge::forgetListener(this);
}
