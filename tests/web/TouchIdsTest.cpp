#include "TouchIds.h"

#include <gtest/gtest.h>

namespace {

// Browsers give fingers identifiers of their own choosing; Safari's count up across the whole visit.
TEST(TouchIds, FingersDownTogetherGetTheirOwnIdsAndKeepThem) {
    TouchIds ids;
    EXPECT_EQ(ids.began(1000), 1); // never the mouse's 0
    EXPECT_EQ(ids.began(7), 2);
    EXPECT_EQ(ids.find(1000), 1);
    EXPECT_EQ(ids.find(7), 2);
    EXPECT_EQ(ids.began(7), 2); // a repeated start keeps the finger's id
    EXPECT_EQ(ids.ended(1000), 1);
    EXPECT_EQ(ids.find(7), 2); // the other finger is untouched
}

TEST(TouchIds, ALiftedFingersIdIsFreeForTheNextFingerDown) {
    TouchIds ids;
    ids.began(10);
    ids.began(11);
    ids.began(12);
    EXPECT_EQ(ids.ended(11), 2);
    EXPECT_EQ(ids.find(11), -1);
    EXPECT_EQ(ids.began(13), 2); // the smallest free id, not a fourth one
    EXPECT_EQ(ids.began(14), 4);
}

TEST(TouchIds, AFingerThePageNeverSawGoDownHasNoId) {
    TouchIds ids;
    EXPECT_EQ(ids.find(5), -1);
    EXPECT_EQ(ids.ended(5), -1);
    ids.began(5);
    ids.ended(5);
    EXPECT_EQ(ids.ended(5), -1); // lifted once only
}

} // namespace
