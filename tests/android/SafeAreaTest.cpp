#include "bridge/TestJavaVm.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

using tilecrest_test::TestJavaVm;

namespace {

using Sides = std::array<int, 4>; // left, top, right, bottom, in pixels

// The app's SafeArea.margins over the WindowInsets stand-in with `bars` for the system bars and, when
// given, a display cutout with `cutout` as its safe insets.
Sides margins(Sides bars, std::optional<Sides> cutout) {
    JNIEnv* env = TestJavaVm::env();
    jobject cutoutObject = nullptr;
    if (cutout) {
        jclass cutoutClass = env->FindClass("android/view/DisplayCutout");
        cutoutObject = env->NewObject(cutoutClass, env->GetMethodID(cutoutClass, "<init>", "(IIII)V"),
                                      (*cutout)[0], (*cutout)[1], (*cutout)[2], (*cutout)[3]);
    }
    jclass insetsClass = env->FindClass("android/view/WindowInsets");
    jobject insets = env->NewObject(
        insetsClass, env->GetMethodID(insetsClass, "<init>", "(IIIILandroid/view/DisplayCutout;)V"), bars[0],
        bars[1], bars[2], bars[3], cutoutObject);
    jclass safeArea = env->FindClass("com/quillmark/tilecrest/SafeArea");
    EXPECT_NE(safeArea, nullptr);
    auto* array = static_cast<jintArray>(env->CallStaticObjectMethod(
        safeArea, env->GetStaticMethodID(safeArea, "margins", "(Landroid/view/WindowInsets;)[I"), insets));
    EXPECT_FALSE(env->ExceptionCheck());
    Sides result{};
    if (array && env->GetArrayLength(array) == 4)
        env->GetIntArrayRegion(array, 0, 4, result.data());
    return result;
}

TEST(SafeAreaTest, KeepsTheGameInsideTheBarsAndOutOfTheCutout) {
    struct Case {
        const char* what;
        Sides bars;
        std::optional<Sides> cutout;
        Sides expected;
    };
    const Case cases[] = {
        {"no cutout: the status and navigation bars", {0, 63, 0, 126}, std::nullopt, {0, 63, 0, 126}},
        {"a notch deeper than the status bar", {0, 63, 0, 126}, Sides{0, 96, 0, 0}, {0, 96, 0, 126}},
        {"a turned phone: the notch on the left", {0, 0, 126, 0}, Sides{96, 0, 0, 0}, {96, 0, 126, 0}},
        {"rounded corners within the bars", {0, 63, 0, 126}, Sides{0, 40, 0, 40}, {0, 63, 0, 126}},
        {"full screen: the cutout alone", {0, 0, 0, 0}, Sides{0, 110, 0, 48}, {0, 110, 0, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(margins(c.bars, c.cutout), c.expected);
    }
}

} // namespace
