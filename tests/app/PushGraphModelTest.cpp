/*
 * Tests a graph model that keeps pushed values per line, clamps them into a set range relative to
 * its minimum, maps them to pixel rows, and drops points that scroll past the area's width. Points
 * and ModelShowing let tests read stored points as a vector and build a model sized to show a
 * given number of points. Tests alternate PushValue or PushSpeedSample with Scroll, then check the
 * stored points, the grid offset and the automatic maximum.
 */
#include "app/panes/PushGraphModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Looks the line up by its position in Lines(), not by its id, and copies its points into a
// std::vector so they compare against a literal list.
std::vector<int> Points(const PushGraphModel& model, std::size_t line = 0)
{
    const auto& points = model.Lines().at(line).points;
    return {points.begin(), points.end()};
}

// A model whose area takes `visible` points (the width that gives it).
PushGraphModel ModelShowing(int visible)
{
    PushGraphModel model;
    model.SetRange(0, 100);
    // A whole multiple of kPointSpacing leaves no partial step, so this width yields exactly
    // `visible` points; the check below confirms that.
    model.SetAreaWidth((visible - 2) * PushGraphModel::kPointSpacing);
    EXPECT_EQ(model.VisiblePoints(), visible);
    return model;
}

} // namespace

TEST(PushGraphModel, PushedValuesAreClampedIntoTheRangeAndMappedBottomToTop)
{
    PushGraphModel model;
    // The span is 100, and a value is stored as its distance from the minimum, clamped to 0..100.
    // So 40 is stored as 50, and in a 50-pixel area its y is 50 - 50*50/100 = 25.
    model.SetRange(-10, 90);
    ASSERT_TRUE(model.AddLine(1, 0));
    EXPECT_FALSE(model.AddLine(1, 0)) << "ids are unique";
    // PushValue takes the value first and the line id second, so this pushes to id 2, which was
    // never added.
    EXPECT_FALSE(model.PushValue(5, 2)) << "no such line";
    const struct
    {
        int value;
        int stored;
        int y; // in an area 50 pixels high
    } cases[] = {{-10, 0, 50}, {-500, 0, 50}, {90, 100, 0}, {1000, 100, 0}, {40, 50, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(model.PushValue(c.value, 1));
        EXPECT_EQ(model.Lines()[0].points.back(), c.stored);
        EXPECT_EQ(model.PointY(c.stored, 50), c.y);
    }
}

TEST(PushGraphModel, AnEmptyRangeDrawsAtTheBottomInsteadOfDividingByZero)
{
    PushGraphModel model;
    // With the minimum equal to the maximum the span is zero, and PointY returns the full height,
    // the bottom row.
    model.SetRange(7, 7);
    model.AddLine(1, 0);
    model.PushValue(7, 1);
    EXPECT_EQ(model.PointY(model.Lines()[0].points.back(), 40), 40);
}

TEST(PushGraphModel, VisiblePointsCoverTheAreaWithOneBeyondEachEdge)
{
    const struct
    {
        int width;
        int visible;
    } cases[] = {{100, 52}, {101, 53}, {0, 2}, {-7, 2}};
    for (const auto& c : cases) {
        PushGraphModel model;
        model.SetAreaWidth(c.width);
        EXPECT_EQ(model.VisiblePoints(), c.visible) << c.width;
    }
}

TEST(PushGraphModel, PointsThatLeaveTheAreaAreDroppedAndTheGridMovesWithThem)
{
    // A line keeps one point fewer than the visible count: 4 here. The first four pushes drop
    // nothing, and each later push drops the oldest.
    PushGraphModel model = ModelShowing(5);
    model.SetGridSize(7);
    model.AddLine(1, 0);
    for (int value = 1; value <= 4; ++value) {
        model.PushValue(value, 1);
        model.Scroll();
    }
    EXPECT_EQ(Points(model), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(model.GridOffset(), 0) << "nothing scrolled out yet";

    const struct
    {
        int value;
        std::vector<int> points;
        // Each dropped point moves the grid 2 pixels left, and the offset wraps within the grid
        // size of 7. The fourth drop reaches -8, which is reported as -1.
        int gridOffset;
    } steps[] = {
        {5, {2, 3, 4, 5}, -2},
        {6, {3, 4, 5, 6}, -4},
        {7, {4, 5, 6, 7}, -6},
        {8, {5, 6, 7, 8}, -1}, // -8 within a grid cell of 7
    };
    for (const auto& step : steps) {
        model.PushValue(step.value, 1);
        model.Scroll();
        EXPECT_EQ(Points(model), step.points) << step.value;
        EXPECT_EQ(model.GridOffset(), step.gridOffset) << step.value;
    }
}

TEST(PushGraphModel, LinesAreBoundedEvenBeforeTheAreaIsKnownAgain)
{
    // With 4 visible points a line keeps 3, however many push-and-scroll rounds run.
    PushGraphModel model = ModelShowing(4);
    model.AddLine(1, 0);
    for (int value = 0; value < 1000; ++value) {
        model.PushValue(value % 100, 1);
        model.Scroll();
    }
    EXPECT_EQ(model.Lines()[0].points.size(), 3u);
}

TEST(PushGraphModel, ALineAddedLaterStartsAtTheMinimumAndIsPaddedToTheOthers)
{
    PushGraphModel model = ModelShowing(10);
    // With minimum 5, the pushes 10, 20, 30 are stored as 5, 15, 25 and 45 as 40. PrepareLines
    // pads every line to the longest line's length of 3.
    model.SetRange(5, 100);
    model.AddLine(1, 0);
    model.AddLine(2, 0);
    model.AddLine(3, 0);
    for (const int value : {10, 20, 30})
        model.PushValue(value, 1);
    model.PushValue(45, 3);
    model.PrepareLines();
    EXPECT_EQ(Points(model, 0), (std::vector<int>{5, 15, 25}));
    EXPECT_EQ(Points(model, 1), (std::vector<int>{0, 0, 0})) << "empty: the minimum";
    EXPECT_EQ(Points(model, 2), (std::vector<int>{40, 40, 40})) << "its last point repeated";
}

TEST(PushGraphModel, SpeedLabelIsWholeKilobytesCutToAFixedScale)
{
    const struct
    {
        std::uint32_t bytes;
        int kilobytes;
        int stored;
    } cases[] = {{1500, 1, 1500}, {0, 0, 0}, {100000, 64, 65536}, {65536, 64, 65536}};
    for (const auto& c : cases) {
        PushGraphModel model;
        model.SetRange(0, 65536);
        model.AddLine(1, 0);
        EXPECT_EQ(model.PushSpeedSample(c.bytes), c.kilobytes) << c.bytes;
        EXPECT_EQ(model.Lines()[0].points.back(), c.stored) << c.bytes;
    }
    PushGraphModel full;
    full.SetRange(0, 65536);
    // The range top maps to row 0 even in a model with no lines.
    EXPECT_EQ(full.PointY(65536, 30), 0) << "a full bar";
}

TEST(PushGraphModel, AutomaticScaleFollowsThePeakUntilItScrollsOut)
{
    PushGraphModel model = ModelShowing(5); // a line keeps 4 points
    model.SetRange(0, 65536);
    model.AddLine(1, 0);
    model.SetAutoScale(true);
    // Turning auto scale on sets the maximum to 1024 before any sample arrives.
    EXPECT_EQ(model.MaxValue(), 1024);

    const struct
    {
        std::uint32_t bytes;
        int maximum;
        int kilobytes;
    } samples[] = {
        {3000, 3072, 2}, // well above the peak: the new peak
        {500, 3072, 0},  {600, 3072, 0},
        {700, 3072, 0},  {800, 2048, 0}, // the peak leaves with this push: the rest are below 1024
        {1800, 2048, 1},                 // within a step of the peak: no change
        {2100, 3072, 2},
    };
    // With 4 points kept, the 3000-byte peak is dropped by the fifth push (800). Only then does
    // the maximum fall from 3072 to 2048.
    for (const auto& sample : samples) {
        EXPECT_EQ(model.PushSpeedSample(sample.bytes), sample.kilobytes) << sample.bytes;
        model.Scroll();
        EXPECT_EQ(model.MaxValue(), sample.maximum) << sample.bytes;
    }
    // Points keep raw byte counts, not kilobytes: the last four samples pushed.
    EXPECT_EQ(Points(model), (std::vector<int>{700, 800, 1800, 2100}));
}
