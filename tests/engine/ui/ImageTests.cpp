/*
 * Runs a table of single points against Image::Covers, which answers whether an image of a given
 * size paints that point. Each row becomes one test: the body builds a fresh Image from the row,
 * asks about the point and compares the answer with the expected one. The rows vary the shape and
 * the fill, since a point counts as covered only when it lies in both.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

struct CoverCase
{
    // Used as the test's name suffix, so GoogleTest needs it unique and made of letters and
    // digits.
    const char* name;
    ImageShape shape;
    FillMethod fillMethod;
    // Share of the shape that is painted. Values below 0 and above 1 are legal input and count as
    // 0 and 1.
    float fillAmount;
    glm::vec2 size;
    glm::vec2 point;  // from the rect's top-left corner
    bool covered;
};

class ImageCoversTest : public testing::TestWithParam<CoverCase>
{};

TEST_P(ImageCoversTest, PaintsTheShapeCutToTheFill)
{
    const CoverCase& c = GetParam();
    Image image;
    image.shape = c.shape;
    // Set for every row, whatever its shape. The plain rectangle must ignore the radius, or its
    // corner point (0.5, 0.5) would be cut away, and the circle must ignore the ring thickness, or
    // its centre would be a hole.
    image.cornerRadius = 20.0f;
    image.ringThickness = 10.0f;
    image.fillMethod = c.fillMethod;
    image.fillAmount = c.fillAmount;
    EXPECT_EQ(image.Covers(c.point, c.size), c.covered);
}

constexpr glm::vec2 kSquare{100, 100};
constexpr auto kRect = ImageShape::Rectangle;
constexpr auto kRadial = FillMethod::Radial360;
constexpr auto kAcross = FillMethod::Horizontal;

// Rounded corner: (5, 5) is about 21.2 from the arc's centre (20, 20), beyond the radius of 20,
// while (20, 2) is 18 away. In the 200 x 100 rect the circle has radius 50 about (100, 50), so it
// starts at x = 50, between the points 40 and 60. The ring's band runs from 40 to 50 from the
// centre: 45 is in, 35 is in the hole. Radial fill runs clockwise from the top; (5, 50) lies
// exactly three quarters round and is expected unpainted at 0.75.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ImageCoversTest,
    testing::Values(
        CoverCase{"RectangleCorner", kRect, kRadial, 1.0f, kSquare, {0.5f, 0.5f}, true},
        CoverCase{"OutsideTheRect", kRect, kRadial, 1.0f, kSquare, {101, 50}, false},
        CoverCase{"RoundedCornerCutAway",
                  ImageShape::RoundedRectangle,
                  kRadial,
                  1.0f,
                  kSquare,
                  {5, 5},
                  false},
        CoverCase{"RoundedCornerArc",
                  ImageShape::RoundedRectangle,
                  kRadial,
                  1.0f,
                  kSquare,
                  {20, 2},
                  true},
        CoverCase{"RoundedEdgeMiddle",
                  ImageShape::RoundedRectangle,
                  kRadial,
                  1.0f,
                  kSquare,
                  {50, 0.5f},
                  true},
        CoverCase{"CircleCentre", ImageShape::Circle, kRadial, 1.0f, kSquare, {50, 50}, true},
        CoverCase{
            "CircleLeavesTheCorner", ImageShape::Circle, kRadial, 1.0f, kSquare, {10, 10}, false},
        CoverCase{"WideRectHoldsARoundCircle",
                  ImageShape::Circle,
                  kRadial,
                  1.0f,
                  {200, 100},
                  {40, 50},
                  false},
        CoverCase{
            "WideRectCircleInside", ImageShape::Circle, kRadial, 1.0f, {200, 100}, {60, 50}, true},
        CoverCase{"RingBand", ImageShape::Ring, kRadial, 1.0f, kSquare, {50, 5}, true},
        CoverCase{"RingHole", ImageShape::Ring, kRadial, 1.0f, kSquare, {50, 15}, false},
        CoverCase{"QuarterFromTheTopTakesTopRight", kRect, kRadial, 0.25f, kSquare, {75, 25}, true},
        CoverCase{"QuarterLeavesTopLeft", kRect, kRadial, 0.25f, kSquare, {25, 25}, false},
        CoverCase{"QuarterLeavesBottomRight", kRect, kRadial, 0.25f, kSquare, {75, 75}, false},
        CoverCase{"HalfTakesBottomRight", kRect, kRadial, 0.5f, kSquare, {75, 75}, true},
        CoverCase{"HalfLeavesBottomLeft", kRect, kRadial, 0.5f, kSquare, {25, 75}, false},
        CoverCase{
            "RadialRingThreeQuarters", ImageShape::Ring, kRadial, 0.75f, kSquare, {5, 50}, false},
        CoverCase{"EmptyFillPaintsNothing", kRect, kRadial, 0.0f, kSquare, {50, 10}, false},
        CoverCase{"HorizontalInside", kRect, kAcross, 0.3f, kSquare, {29, 50}, true},
        CoverCase{"HorizontalBeyond", kRect, kAcross, 0.3f, kSquare, {31, 50}, false},
        CoverCase{"OverfullCountsAsFull", kRect, kAcross, 1.5f, kSquare, {99, 50}, true},
        CoverCase{"NegativeCountsAsEmpty", kRect, kAcross, -0.5f, kSquare, {0.5f, 50}, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace spinshot
