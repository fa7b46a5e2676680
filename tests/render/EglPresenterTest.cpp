/*
 * Tests EglPresenter against a fake EGL made of plain functions, and once against the real
 * library. The plain functions have no object to carry state, so they share one global: a test
 * sets there what EGL reports, calls the presenter, then reads back the logged calls and the
 * rectangles passed. presenterWith() resets that global before it builds a presenter, so failures
 * and ages other than the default have to be set after it. The last test needs the offscreen
 * context to be current before it looks up the library.
 */
#include "render/OffscreenGl.h"

#include "engine/render/EglPresenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::EglPresenter;
using engine::Rect;

// A fake EGL: what it reports and what it was asked. The calls are plain functions, as EGL's are.
struct FakeEgl {
    std::string extensions;
    bool ageQueryWorks = true;
    int age = 2;
    bool swapWorks = true;
    // One entry for each fake query, swap or damage call, in call order, so a test can check order
    // and absence as well as content.
    std::vector<std::string> calls;
    // Four ints a rectangle, from the latest damage call of either kind; a plain swap leaves it as
    // it was.
    std::vector<int> damage;
};
FakeEgl fake;
// Only the addresses of these two are used, as non-null handles; their values are never read.
int display;
int surface;

// The pointer returned points into the fake's own string, so it holds only until the fake is reset
// or its extensions change.
const char* queryString(void*, int name) {
    return name == 0x3055 ? fake.extensions.c_str() : nullptr;
}
unsigned querySurface(void*, void*, int attribute, int* value) {
    // Logged before the failure check, so a query that fails still shows in the log.
    fake.calls.push_back("query " + std::to_string(attribute));
    // A failed query leaves *value untouched: the caller has only the return value to go by.
    if (!fake.ageQueryWorks)
        return 0;
    *value = fake.age;
    return 1;
}
unsigned swapBuffers(void*, void*) {
    fake.calls.push_back("swap");
    return fake.swapWorks ? 1 : 0;
}
unsigned swapWithDamage(const char* name, const int* rects, int count) {
    fake.calls.push_back(std::string(name) + " " + std::to_string(count));
    // Copied, because the caller's array need not outlive the call; a count of 2 copies 8 ints.
    fake.damage.assign(rects, rects + 4 * count);
    return fake.swapWorks ? 1 : 0;
}
unsigned swapWithDamageKhr(void*, void*, const int* rects, int count) {
    return swapWithDamage("KHR", rects, count);
}
unsigned swapWithDamageExt(void*, void*, const int* rects, int count) {
    return swapWithDamage("EXT", rects, count);
}
unsigned setDamageRegion(void*, void*, int* rects, int count) {
    fake.calls.push_back("damage region " + std::to_string(count));
    fake.damage.assign(rects, rects + 4 * count);
    return 1;
}
void* procAddress(const char* name) {
    // Made a string so that == compares the text and not the pointers.
    const std::string wanted = name;
    if (wanted == "eglSwapBuffersWithDamageKHR")
        return reinterpret_cast<void*>(&swapWithDamageKhr);
    if (wanted == "eglSwapBuffersWithDamageEXT")
        return reinterpret_cast<void*>(&swapWithDamageExt);
    if (wanted == "eglSetDamageRegionKHR")
        return reinterpret_cast<void*>(&setDamageRegion);
    return nullptr;
}

EglPresenter::Calls fakeCalls() {
    EglPresenter::Calls calls;
    calls.getCurrentDisplay = [] { return static_cast<void*>(&display); };
    calls.getCurrentSurface = [](int) { return static_cast<void*>(&surface); };
    calls.queryString = &queryString;
    calls.querySurface = &querySurface;
    calls.swapBuffers = &swapBuffers;
    calls.getProcAddress = &procAddress;
    return calls;
}

EglPresenter presenterWith(const std::string& extensions,
                           EglPresenter::DamageRegions regions = EglPresenter::DamageRegions::SetEachFrame) {
    // Starts from the defaults (age 2, everything working, empty log), so nothing carries over
    // from an earlier presenter or test.
    fake = FakeEgl();
    fake.extensions = extensions;
    return EglPresenter(fakeCalls(), &display, &surface, regions);
}

} // namespace

TEST(EglPresenterTest, UsesTheExtensionsTheDisplayNames) {
    struct Case {
        const char* extensions;
        bool knowsAge;
        const char* damageSwap; // what a partial present calls
    };
    // presenterWith() is called with its default, SetEachFrame, which is why
    // EGL_KHR_partial_update alone gives an age here. Where both damage swaps are named, KHR is
    // expected even though EXT comes first in the string.
    const Case cases[] = {
        {"", false, "swap"},
        {"EGL_EXT_buffer_age", true, "swap"},
        {"EGL_KHR_partial_update", true, "swap"},
        {"EGL_KHR_partial_update EGL_EXT_swap_buffers_with_damage", true, "EXT 1"},
        {"EGL_EXT_buffer_age EGL_KHR_swap_buffers_with_damage", true, "KHR 1"},
        {"EGL_EXT_swap_buffers_with_damage EGL_KHR_swap_buffers_with_damage", false, "KHR 1"},
        {"EGL_EXT_swap_buffers_with_damage", false, "EXT 1"},
        // Whole names only.
        {"EGL_EXT_buffer_age_extended EGL_KHR_swap_buffers_with_damage_x", false, "swap"},
    };
    for (const Case& c : cases) {
        EglPresenter presenter = presenterWith(c.extensions);
        EXPECT_EQ(presenter.knowsBufferAge(), c.knowsAge) << c.extensions;
        EXPECT_EQ(presenter.bufferAge(), c.knowsAge ? 2 : 0) << c.extensions;
        // Drops the age query logged by bufferAge(), leaving only what present() calls.
        fake.calls.clear();
        EXPECT_TRUE(presenter.present({Rect(1, 2, 3, 4)}, false));
        // Comparing the whole log also proves that there was exactly one swap and no other call.
        EXPECT_EQ(fake.calls, std::vector<std::string>{c.damageSwap}) << c.extensions;
    }
}

// Under EGL_KHR_partial_update alone a damage region never set loses the buffer's pixels: its age
// counts only for a caller that sets one each frame, and that one is told before drawing.
TEST(EglPresenterTest, PartialUpdateGivesAnAgeOnlyWithADamageRegion) {
    EglPresenter unset = presenterWith("EGL_KHR_partial_update", EglPresenter::DamageRegions::Unset);
    EXPECT_FALSE(unset.knowsBufferAge());
    EXPECT_EQ(unset.bufferAge(), 0);
    unset.setDamageRegion({Rect(0, 0, 4, 4)});
    // Also shows that bufferAge() gave 0 without asking: a query would have been logged, and
    // answered with 2.
    EXPECT_TRUE(fake.calls.empty());
    EglPresenter ageToo =
        presenterWith("EGL_EXT_buffer_age EGL_KHR_partial_update", EglPresenter::DamageRegions::Unset);
    EXPECT_EQ(ageToo.bufferAge(), 2);

    EglPresenter setting = presenterWith("EGL_KHR_partial_update");
    EXPECT_EQ(setting.bufferAge(), 2);
    setting.setDamageRegion({Rect(0, 10, 640, 20), Rect(5, 6, 7, 8)});
    // The age is asked for once and the region follows it, both rectangles going in a single call.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"query 12605", "damage region 2"}));
    EXPECT_EQ(fake.damage, (std::vector<int>{0, 10, 640, 20, 5, 6, 7, 8}));

    // Without the extension there is nothing to tell.
    EglPresenter ageOnly = presenterWith("EGL_EXT_buffer_age");
    ageOnly.setDamageRegion({Rect(0, 0, 4, 4)});
    EXPECT_TRUE(fake.calls.empty());
}

TEST(EglPresenterTest, NamesTheChangedRectanglesInTheSwap) {
    EglPresenter presenter = presenterWith("EGL_EXT_buffer_age EGL_KHR_swap_buffers_with_damage");
    EXPECT_TRUE(presenter.present({Rect(0, 10, 640, 20), Rect(5.0f, 6.0f, 7.0f, 8.0f)}, false));
    EXPECT_EQ(fake.damage, (std::vector<int>{0, 10, 640, 20, 5, 6, 7, 8}));

    // A frame that changed nothing still swaps, naming one pixel: no rectangles would mean all of it.
    EXPECT_TRUE(presenter.present({}, false));
    EXPECT_EQ(fake.damage, (std::vector<int>{0, 0, 1, 1}));

    // A whole frame is swapped whole.
    fake.calls.clear();
    // The rectangle is passed over because the frame is marked whole: the log must show the plain
    // swap and not "KHR 1".
    EXPECT_TRUE(presenter.present({Rect(0, 0, 10, 10)}, true));
    EXPECT_EQ(fake.calls, std::vector<std::string>{"swap"});
}

TEST(EglPresenterTest, AnAgeItCannotLearnIsZeroAndAFailedSwapIsSaid) {
    EglPresenter presenter = presenterWith("EGL_EXT_buffer_age EGL_KHR_swap_buffers_with_damage");
    fake.ageQueryWorks = false;
    EXPECT_EQ(presenter.bufferAge(), 0);
    // The query works again, so the next 0 comes from the negative age and not from a failed call.
    fake.ageQueryWorks = true;
    fake.age = -1;
    EXPECT_EQ(presenter.bufferAge(), 0);

    fake.swapWorks = false;
    // The partial present fails through the KHR damage swap, the whole one below through the plain
    // swap; both fakes read swapWorks.
    EXPECT_FALSE(presenter.present({Rect(0, 0, 1, 1)}, false));
    EXPECT_FALSE(presenter.present({}, true));
}

TEST(EglPresenterTest, NeedsACurrentSurface) {
    EglPresenter::Calls calls = fakeCalls();
    fake = FakeEgl();
    constexpr EglPresenter::DamageRegions kUnset = EglPresenter::DamageRegions::Unset;
    EXPECT_NE(EglPresenter::forCurrentSurface(calls, kUnset), nullptr);
    calls.getCurrentSurface = [](int) -> void* { return nullptr; };
    EXPECT_EQ(EglPresenter::forCurrentSurface(calls, kUnset), nullptr);
    calls.getCurrentDisplay = []() -> void* { return nullptr; };
    EXPECT_EQ(EglPresenter::forCurrentSurface(calls, kUnset), nullptr);
}

// Mesa's EGL under the offscreen GL context of the tests: found in the process and swapping.
TEST(EglPresenterTest, PresentsOnMesasEgl) {
    ASSERT_TRUE(tilecrest_test::OffscreenGl::instance().ready());
    // A library that is not loaded in the process gives no calls.
    EXPECT_FALSE(EglPresenter::Calls::fromLoadedLibrary("libEGL-not-loaded.so.1").has_value());
    const std::optional<EglPresenter::Calls> calls = EglPresenter::Calls::fromLoadedLibrary("libEGL.so.1");
    ASSERT_TRUE(calls.has_value());
    const std::unique_ptr<EglPresenter> presenter =
        EglPresenter::forCurrentSurface(*calls, EglPresenter::DamageRegions::SetEachFrame);
    ASSERT_NE(presenter, nullptr);
    // The real age depends on the driver, so only its lower bound is checked.
    EXPECT_GE(presenter->bufferAge(), 0);
    presenter->setDamageRegion({Rect(0, 0, 8, 8)});
    EXPECT_TRUE(presenter->present({Rect(0, 0, 8, 8)}, false));
    EXPECT_TRUE(presenter->present({}, true));
}
