/*
 * Carries the game's requests to static methods of the app's Java class and brings the Java side's
 * answers back to C++. A request that expects an answer first puts its listener in the shared
 * callEvent, then goes out through callVoid or callVoidWithText; the answer enters through an
 * exported native function, which gets the listener back from listenerFor. There is one slot for
 * all kinds of request, so an answer goes to whichever listener was set last. Purchase setup runs
 * the other way: Java asks first, through onIapInit, and the key goes back by initIAP.
 */
#include "BridgeAndroid.h"

#include "bridge/BridgeEvent.h"

#include "engine/core/Log.h"
#include "engine/platform/JniHelper.h"

// The billing public key is a build setting (CMake: TILECREST_BILLING_PUBLIC_KEY). It is handed to the
// Java side only through the onIapInit exchange below, and never logged.
#ifndef TILECREST_BILLING_PUBLIC_KEY
#error "TILECREST_BILLING_PUBLIC_KEY must be defined by the build (it may be empty)"
#endif

using engine::JniHelper;

// Null until the first request that takes a listener, so an answer that comes earlier is logged
// and dropped by listenerFor.
BridgeEvent* BridgeAndroid::callEvent = nullptr;

namespace {

// Calls the static void method `name` of NativeBridge with `arguments` (JNI values). A missing class or
// method is a silent no-op: builds without the Java side run without it.
template <typename... Arguments>
void callVoid(const char* name, const char* signature, Arguments... arguments) {
    JniHelper::StaticMethod method;
    if (!JniHelper::findStaticMethod(method, BridgeAndroid::nativeBridgeClass, name, signature))
        return;
    // The arguments pass through C varargs unchecked, so their types must match `signature`:
    // "(I)V" needs one jint, which is why the callers cast their ints.
    method.env->CallStaticVoidMethod(method.classRef, method.methodId, arguments...);
    // A Java exception left pending would make most later JNI calls on this thread invalid, so it
    // is cleared before control goes back to the game.
    JniHelper::clearException(method.env, name);
    JniHelper::releaseLocalRef(method.env, method.classRef);
}

// Text needs its own helper because the Java string can only be made with the env that the lookup
// fills in, and is a local reference to release after the call.
void callVoidWithText(const char* name, const std::string& text) {
    JniHelper::StaticMethod method;
    if (!JniHelper::findStaticMethod(method, BridgeAndroid::nativeBridgeClass, name, "(Ljava/lang/String;)V"))
        return;
    jstring javaText = JniHelper::newString(method.env, text);
    // Without a Java string the call is skipped, but the class reference is still released below.
    if (javaText) {
        method.env->CallStaticVoidMethod(method.classRef, method.methodId, javaText);
        JniHelper::clearException(method.env, name);
    }
    JniHelper::releaseLocalRef(method.env, javaText);
    JniHelper::releaseLocalRef(method.env, method.classRef);
}

// The listener for an answer, or null (and a log line) when no request has set one.
BridgeEvent* listenerFor(const char* answer) {
    if (!BridgeAndroid::callEvent)
        engine::Log::warning(std::string("Bridge: ") + answer + " arrived with no listener; dropped");
    return BridgeAndroid::callEvent;
}

} // namespace

// The listener is stored before the Java call, so an answer given during the call already finds
// it. The other requests with a listener keep the same order.
void BridgeAndroid::loginToFacebook(BridgeEvent* listener) {
    callEvent = listener;
    callVoid("loginToFacebook", "()V");
}

bool BridgeAndroid::isFacebookLoggedIn() {
    JniHelper::StaticMethod method;
    if (!JniHelper::findStaticMethod(method, nativeBridgeClass, "isFacebookLoggedIn", "()Z"))
        return false;
    const jboolean loggedIn = method.env->CallStaticBooleanMethod(method.classRef, method.methodId);
    // The value returned by a call that threw means nothing, so the failure is remembered here and
    // turns the result into false.
    const bool failed = JniHelper::clearException(method.env, "isFacebookLoggedIn");
    JniHelper::releaseLocalRef(method.env, method.classRef);
    return !failed && loggedIn != JNI_FALSE;
}

// Takes no listener and leaves callEvent alone, so an answer still due to an earlier request
// reaches its listener.
void BridgeAndroid::logoutFromFacebook() {
    callVoid("logoutFromFacebook", "()V");
}

void BridgeAndroid::fbFriendInvite(BridgeEvent* listener) {
    callEvent = listener;
    callVoid("fbFriendInvite", "()V");
}

void BridgeAndroid::fbShare(BridgeEvent* listener) {
    callEvent = listener;
    callVoid("fbShare", "()V");
}

void BridgeAndroid::fbLevelShare(BridgeEvent* listener, int level) {
    callEvent = listener;
    callVoid("fbLevelShare", "(I)V", static_cast<jint>(level));
}

// Answered by one of two native methods, onPurchaseSuccess or onPurchaseFailed, both of which go
// to this listener.
void BridgeAndroid::buyItem(const std::string& itemId, BridgeEvent* listener) {
    callEvent = listener;
    callVoidWithText("buyItem", itemId);
}

void BridgeAndroid::updateScore(int score) {
    callVoid("updateScore", "(I)V", static_cast<jint>(score));
}

void BridgeAndroid::showLeaderboard() {
    callVoid("showLeaderboard", "()V");
}

// Java methods are looked up by name at run time, so this lower-case spelling must match the Java
// side exactly; a mismatch still builds and merely does nothing.
void BridgeAndroid::contactUs() {
    callVoid("contactus", "()V");
}

void BridgeAndroid::rateUs() {
    callVoid("rateus", "()V");
}

void BridgeAndroid::shareText(const std::string& text) {
    callVoidWithText("shareText", text);
}

void BridgeAndroid::logEvent(const std::string& name) {
    callVoidWithText("logEvent", name);
}

void BridgeAndroid::vibrate(int milliseconds) {
    callVoid("vibrate", "(I)V", static_cast<jint>(milliseconds));
}

void BridgeAndroid::announce(const std::string& text) {
    callVoidWithText("announce", text);
}

void BridgeAndroid::initIAP(const std::string& key) {
    callVoidWithText("initializeIAP", key);
}

// The Java side's native methods. It must call them on the engine's main (rendering) thread: the
// listeners change scene nodes and stored values at once.

extern "C" JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_NativeBridge_onFacebookLoginCallback(JNIEnv*,
                                                                                                    jclass) {
    if (BridgeEvent* listener = listenerFor("Facebook login answer"))
        listener->onFacebookLoginCallback();
}

// The exported name spells out the Java package, class and method, so renaming any of them in Java
// means renaming the function here too.
extern "C" JNIEXPORT void JNICALL
Java_com_quillmark_tilecrest_NativeBridge_onFriendInviteCallback(JNIEnv*, jclass, jint count) {
    if (BridgeEvent* listener = listenerFor("friend invite answer"))
        listener->onFriendInviteCallback(static_cast<int>(count));
}

extern "C" JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_NativeBridge_onFbShare(JNIEnv*, jclass,
                                                                                      jboolean success) {
    if (BridgeEvent* listener = listenerFor("share answer"))
        listener->onFbShare(success != JNI_FALSE);
}

extern "C" JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_IapAndroid_onPurchaseSuccess(JNIEnv* env,
                                                                                            jclass,
                                                                                            jstring itemId) {
    // The text is copied into a C++ string first, so the listener needs no JNI types.
    const std::string copy = JniHelper::toString(env, itemId);
    if (BridgeEvent* listener = listenerFor("purchase success"))
        listener->onPurchaseSuccess(copy);
}

extern "C" JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_IapAndroid_onPurchaseFailed(JNIEnv* env,
                                                                                           jclass,
                                                                                           jstring reason) {
    const std::string copy = JniHelper::toString(env, reason);
    if (BridgeEvent* listener = listenerFor("purchase failure"))
        listener->onPurchaseFailed(copy);
}

// Needs no listener: the reply goes straight back to Java through initIAP, and an empty key adds a
// warning but does not stop the call.
extern "C" JNIEXPORT void JNICALL Java_com_quillmark_tilecrest_IapAndroid_onIapInit(JNIEnv*, jclass) {
    const std::string key = TILECREST_BILLING_PUBLIC_KEY;
    if (key.empty())
        engine::Log::warning("Bridge: no billing public key in this build (TILECREST_BILLING_PUBLIC_KEY); "
                             "the store cannot verify purchases");
    BridgeAndroid::initIAP(key);
}
