// Chart series: points, null points, deletes, Gantt bars, the computed average and
// deviation lines, and the running figures that must match a plain recount at every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <vector>

#include "platform/chart_columns.h"
#include "platform/chart_model.h"

using namespace tiderune;

namespace {

// Runs f and returns the number carried by a RuntimeError it throws, or 0 when f returns normally,
// so a call that should fail but does not shows up as 0 in the expectation; exceptions of other
// types are not caught.
int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST(ChartSeries, PointsGoToTheEndAndDeletesMoveLaterPointsDown) {
    Chart chart;
    Series& s = chart.addSeries(SeriesKind::Line);
    // Null points take an index in the same sequence as ordinary points, so the four appends get
    // 0, 1, 2 and 3.
    EXPECT_EQ(s.addXY(1, 10), 0);
    EXPECT_EQ(s.addXY(2, 20, "two", rgb(1, 2, 3)), 1);
    EXPECT_EQ(s.addNullXY(3, 0), 2);
    EXPECT_EQ(s.addXY(4, 40, "four"), 3);
    EXPECT_EQ(s.count(), 4);
    EXPECT_EQ(s.xValues().first(), 1);
    EXPECT_EQ(s.xValues().last(), 4);

    // Deleting index 1 (x 2) moves the null point at x 3 to index 1 and "four" to index 2; point 0
    // was given no colour, so it reports SeriesColour.
    s.deletePoint(1);  // from the middle: colour, label and null flag move with their points
    ASSERT_EQ(s.count(), 3);
    EXPECT_EQ(s.x(1), 3);
    EXPECT_TRUE(s.isNull(1));
    EXPECT_EQ(s.label(2), "four");
    EXPECT_EQ(s.pointColour(0), SeriesColour);

    s.deletePoint(0);  // the oldest
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.xValues().first(), 3);
    EXPECT_EQ(s.label(1), "four");
    // The null point at x 3 survives both deletes, now at index 0, so the null count stays 1.
    EXPECT_EQ(s.nullCount(), 1);

    s.addXY(5, 50, "five");
    // Removes index 1 onward (x 4 "four" and x 5 "five"); the point appended next at index 1 must
    // come back with an empty label, not the one left by the deleted point.
    s.deletePointsFrom(1);  // the newest, with their labels
    s.addXY(6, 60);
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.x(1), 6);
    EXPECT_EQ(s.label(1), "");
    EXPECT_EQ(s.nullCount(), 1);

    // The count is 2 here, so index 2 is out of range for a cut as well as for a single delete.
    EXPECT_EQ(errorNumber([&] { s.deletePointsFrom(2); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorNumber([&] { s.deletePoint(2); }), err::SubscriptOutOfRange);
    EXPECT_EQ(errorNumber([&] { s.deletePoint(-1); }), err::SubscriptOutOfRange);
    s.clear();
    // After clear the series is empty, so even reading the first x is out of range.
    EXPECT_EQ(errorNumber([&] { s.xValues().first(); }), err::SubscriptOutOfRange);
    // Only one series was added, so 1 is past the end.
    EXPECT_EQ(errorNumber([&] { chart.series(1); }), err::SubscriptOutOfRange);
}

TEST(ChartSeries, PointColourFollowsTheSeriesColourUnlessGiven) {
    Chart chart;
    Series& s = chart.addSeries(SeriesKind::Bar);
    s.setColour(colours::Blue);
    s.addXY(1, 5);
    s.addXY(2, 3, {}, 0x0000FF);
    EXPECT_EQ(s.drawColour(0), colours::Blue);
    // A given point colour stays fixed; the test expects the literal 0x0000FF to draw as
    // colours::Red.
    EXPECT_EQ(s.drawColour(1), colours::Red);
    s.setColour(colours::Green);
    // A point added without a colour draws in whatever the series colour is at draw time, so
    // changing the series colour recolours it.
    EXPECT_EQ(s.drawColour(0), colours::Green);
    EXPECT_EQ(s.drawColour(1), colours::Red);
}

TEST(ChartSeries, NewSeriesTakeNineteenDistinctColoursInOrder) {
    Chart chart;
    std::vector<Colour> seen;
    // Forty series are enough to go more than twice through a palette of 19.
    for (int i = 0; i < 40; ++i) seen.push_back(chart.addSeries(SeriesKind::Line).colour());
    std::vector<Colour> first(seen.begin(), seen.begin() + 19);
    std::sort(first.begin(), first.end());
    // After sorting, std::unique returns end only when no two of the first 19 colours are equal.
    EXPECT_EQ(std::unique(first.begin(), first.end()), first.end());
    // From the twentieth series on, colours repeat with period 19: series 19 matches series 0, and
    // series 38 matches series 0 again.
    for (int i = 19; i < 40; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], seen[static_cast<std::size_t>(i % 19)]);
}

TEST(ChartSeries, GanttBarsSpanStartToEnd) {
    Chart chart;
    Series& g = chart.addSeries(SeriesKind::Gantt);
    // addGantt takes start, end and then the y value, as y(2) returning 7 shows.
    g.addGantt(10, 12, 101);
    g.addGantt(10, 15, 101);
    g.addGantt(20, 21, 7);
    EXPECT_EQ(g.count(), 3);
    EXPECT_EQ(g.endValue(1), 15);
    EXPECT_EQ(g.y(2), 7);
    ASSERT_TRUE(g.xRange());
    // The x range spans starts and ends: 10 is the earliest start, 21 the end of the last bar.
    EXPECT_EQ(g.xRange()->min, 10);
    EXPECT_EQ(g.xRange()->max, 21);
    g.deletePoint(0);
    // After the first bar is deleted, the bar ending at 15 becomes index 0.
    EXPECT_EQ(g.endValue(0), 15);
    Series& line = chart.addSeries(SeriesKind::Line);
    // Only a Gantt series accepts bars.
    EXPECT_EQ(errorNumber([&] { line.addGantt(1, 2, 3); }), chart_err::InvalidPropertyValue);
}

TEST(ChartSeries, AverageAndDeviationLinesFollowTheirSource) {
    Chart chart;
    Series& src = chart.addSeries(SeriesKind::Line);
    Series& avg = chart.addSeries(SeriesKind::FastLine);
    Series& dev = chart.addSeries(SeriesKind::FastLine);
    avg.setFunction(SeriesFunction::Average, &src);
    dev.setFunction(SeriesFunction::StdDeviation, &src);
    EXPECT_EQ(avg.count(), 0);

    src.addXY(1, 2);
    src.addXY(2, 4);
    src.addNullXY(3, 100);  // not a value
    src.addXY(4, 9);
    // The average line has two points, at the x of the first and the last non-null source point (1
    // and 4), both at the mean of 2, 4 and 9, which is 5.
    EXPECT_EQ(avg.count(), 2);
    EXPECT_DOUBLE_EQ(avg.y(0), 5);
    EXPECT_DOUBLE_EQ(avg.y(1), 5);
    EXPECT_EQ(avg.x(0), 1);
    EXPECT_EQ(avg.x(1), 4);
    // Deviations from 5 are -3, -1 and 4; their squares sum to 26, divided by n - 1 = 2 gives 13.
    EXPECT_NEAR(dev.y(0), std::sqrt(13.0), 1e-12);  // sample deviation of 2, 4, 9

    src.deletePoint(0);
    // With x 1 gone, the values are 4 and 9: mean 6.5, and the line now begins at x 2.
    EXPECT_DOUBLE_EQ(avg.y(0), 6.5);
    EXPECT_EQ(avg.x(0), 2);
    // A series computed from a source refuses points of its own, and cannot take itself as its
    // source.
    EXPECT_EQ(errorNumber([&] { avg.addXY(1, 1); }), chart_err::InvalidPropertyValue);
    EXPECT_EQ(errorNumber([&] { avg.setFunction(SeriesFunction::Average, &avg); }), chart_err::InvalidPropertyValue);
}

TEST(ChartSeries, DeviationStaysExactFarFromZero) {
    Chart chart;
    Series& s = chart.addSeries(SeriesKind::Line);
    // Date-like magnitudes with tiny spread: a naive sum of squares loses everything.
    for (int i = 0; i < 100000; ++i) s.addXY(i, 46000.0 + (i % 2 ? 0.001 : -0.001));
    // Deleting from the front removes each value from the running figures one by one; the 50000
    // points left alternate evenly around 46000, so the mean is exactly 46000.
    for (int i = 0; i < 50000; ++i) s.deletePoint(0);
    EXPECT_NEAR(s.mean(), 46000.0, 1e-9);
    EXPECT_NEAR(s.stdDeviation(), 0.001, 1e-8);
}

// Every running figure against a recount, over a long random mix of appends (with nulls and
// colours), trims of the oldest point, deletes from the middle, cuts of the newest points
// and clears; for Gantt bars also the newest bar lengthened or shortened and the oldest
// begun later.
TEST(ChartSeries, RunningFiguresMatchARecountAtEveryStep) {
    for (SeriesKind kind : {SeriesKind::Line, SeriesKind::Bar, SeriesKind::Point, SeriesKind::Gantt}) {
        Chart chart;
        Series& s = chart.addSeries(kind);
        // Each kind gets its own fixed seed, so the runs differ between kinds but repeat exactly.
        std::mt19937 rng(1234 + static_cast<int>(kind));
        std::uniform_real_distribution<double> value(-50, 50);
        double x = 0;
        for (int step = 0; step < 6000; ++step) {
            // With op in 0 to 99: below 60 append; for Gantt 60 to 74 change the newest bar's end
            // and 75 to 79 the oldest bar's start; up to 89 trim the oldest; 90 to 98 delete or
            // cut at a random index; 99 clear.
            const int op = static_cast<int>(rng() % 100);
            const bool gantt = kind == SeriesKind::Gantt;
            // An empty series always appends, since the other branches index the first or last
            // point or take a remainder by count().
            if (op < 60 || s.count() == 0) {
                // Mostly ascending, sometimes not; bars always begin later, some ending before
                // they begin.
                x += (!gantt && rng() % 10 == 0) ? -3 : 1;
                // The end is x plus 0 to 5 minus 2, so it lies from x - 2 to x + 3 and some bars
                // end before they begin.
                if (gantt) s.addGantt(x, x + static_cast<double>(rng() % 6) - 2, value(rng));
                else if (rng() % 15 == 0) s.addNullXY(x, 0);
                else s.addXY(x, value(rng), {}, rng() % 3 ? SeriesColour : static_cast<Colour>(rng() & 0xFFFFFF));
            } else if (gantt && op < 75) {
                const int last = s.count() - 1;
                // Mostly lengthens the newest bar by 0.5, but one time in eight shortens it by
                // 2.5, which can pull back the largest end the running figures hold.
                const double end = s.endValue(last) + (rng() % 8 == 0 ? -2.5 : 0.5);
                s.setGantt(last, s.x(last), end);
            } else if (gantt && op < 80) {
                // Moves the oldest bar's start by +0.25, or by -1.5 one time in eight, keeping its
                // end.
                s.setGantt(0, s.x(0) + (rng() % 8 == 0 ? -1.5 : 0.25), s.endValue(0));
            } else if (op < 90) {
                s.deletePoint(0);
            } else if (op < 99) {
                const int i = static_cast<int>(rng() % static_cast<unsigned>(s.count()));
                // Step parity picks between removing one point and cutting everything from that
                // index on.
                if (step % 2) s.deletePoint(i);
                else s.deletePointsFrom(i);
            } else {
                s.clear();
            }
            // Recount.
            int n = 0, coloured = 0;
            // The ±1e300 starting values are replaced by the first point seen.
            double sum = 0, ymin = 1e300, ymax = -1e300, xmin = 1e300, xmax = -1e300;
            bool asc = true;
            for (int i = 0; i < s.count(); ++i) {
                coloured += s.pointColour(i) != SeriesColour;
                // endValue is folded into the x extremes for every kind, so the expected x range
                // is the span of all starts and ends.
                xmin = std::min({xmin, s.x(i), s.endValue(i)});
                xmax = std::max({xmax, s.x(i), s.endValue(i)});
                if (i && s.x(i) < s.x(i - 1)) asc = false;
                // Null points still count towards colours, x extremes and order, but not towards
                // the value count, y extremes or mean.
                if (s.isNull(i)) continue;
                ++n;
                sum += s.y(i);
                ymin = std::min(ymin, s.y(i));
                ymax = std::max(ymax, s.y(i));
            }
            ASSERT_EQ(s.valueCount(), n) << "step " << step;
            ASSERT_EQ(s.colouredCount(), coloured) << "step " << step;
            if (s.count() > 0) {
                ASSERT_EQ(s.firstX(), s.x(0)) << "step " << step;
                ASSERT_TRUE(s.xRange());
                ASSERT_EQ(s.xRange()->min, xmin) << "step " << step;
                ASSERT_EQ(s.xRange()->max, xmax) << "step " << step;
            }
            if (n > 0) {
                if (kind == SeriesKind::Bar) {
                    // A bar series' y range always takes in the zero baseline: values from 3 to 40
                    // give 0 to 40.
                    ymin = std::min(ymin, 0.0);
                    ymax = std::max(ymax, 0.0);
                }
                // Extremes are compared exactly, as they must be stored values; only the mean, a
                // running sum, gets a tolerance.
                ASSERT_EQ(s.yRange()->min, ymin) << "step " << step;
                ASSERT_EQ(s.yRange()->max, ymax) << "step " << step;
                ASSERT_NEAR(s.mean(), sum / n, 1e-9) << "step " << step;
            } else {
                ASSERT_FALSE(s.yRange());
            }
            ASSERT_EQ(s.xAscending(), asc) << "step " << step;
            // The summaries of whole blocks, which drawing takes instead of their points.
            for (int level = 0; level < Series::Levels; ++level)
                for (int i = 0; i < s.count(); ++i) {
                    // Null unless a whole block at this level starts at point i; such a block
                    // covers 1 << LevelShift[level] points, e.g. 16 for a shift of 4.
                    const Series::Block* b = s.wholeBlockAt(level, i);
                    if (!b) continue;
                    const int last = i + (1 << Series::LevelShift[level]) - 1;
                    double endMax = -1e300;
                    for (int j = i; j <= last; ++j) endMax = std::max(endMax, s.endValue(j));
                    ASSERT_EQ(b->xFirst, s.x(i)) << "step " << step;
                    ASSERT_EQ(b->xLast, s.x(last)) << "step " << step;
                    if (kind == SeriesKind::Gantt) {
                        // Only Gantt bars give endValue its own meaning, so the block's largest
                        // end is checked for them alone.
                        ASSERT_EQ(b->endMax, endMax) << "step " << step;
                    }
                }
        }
    }
}

// Hundreds of thousands of points, past many chunks of every column's storage (from a buffer
// gone round), trimmed at the front (its chunks going round to the back), cut at the back and
// grown into the room kept: the points keep their order and values and the running figures
// match a recount. Values that rise or fall for a whole phase keep every point a candidate
// extreme.
TEST(ChartSeries, LongSeriesKeepTheirPointsAndFiguresAcrossChunks) {
    struct Phase {
        int add;         // points appended, every 1000th a null point
        double slope;    // y step per point
        bool xDescends;  // x falls back every 7th point
        int trimFront;   // then deleted from the front
        int cutFrom;     // then deleted from this index on (-1: none)
    };
    // Counts after each phase: 1000, 201000, 51000, 151000, 1000, 41000, 0, then 10.
    const Phase phases[] = {
        {6000, 0.5, false, 5000, -1},  // gone round in its one buffer before it takes chunks
        {200000, 0.5, false, 0, -1}, {0, 0, false, 150000, -1}, {100000, -0.25, true, 0, -1},
        {0, 0, false, 0, 1000},      {70000, 1, false, 30000, -1}, {0, 0, false, 0, 0},
        {20000, -1, true, 19990, -1},
    };
    // Expected copy of one point, kept alongside the series.
    struct Point {
        double x, y;
        Colour c;
        bool null;
    };
    for (SeriesKind kind : {SeriesKind::Point, SeriesKind::Line}) {
        Chart chart;
        Series& s = chart.addSeries(kind);
        // A deque mirrors the series cheaply at both ends, matching front trims and back cuts.
        std::deque<Point> want;
        double x = 0, y = 0;
        // n counts appends across all phases, so the null and colour patterns carry on from one
        // phase to the next.
        for (int n = 0, phase = 0; phase < static_cast<int>(std::size(phases)); ++phase) {
            const Phase& p = phases[phase];
            for (int i = 0; i < p.add; ++i, ++n) {
                // In descending phases every seventh point steps back by 3, so the series stops
                // being ascending.
                x += p.xDescends && n % 7 == 0 ? -3 : 1;
                y += p.slope;
                // Every fifth point (n divisible by 5) gets an explicit colour from n's low 24
                // bits.
                const Colour c = n % 5 ? SeriesColour : static_cast<Colour>(n & 0xFFFFFF);
                // y advances even for null points, which are expected to hold y 0 and
                // SeriesColour.
                want.push_back(n % 1000 == 999 ? Point{x, 0, SeriesColour, true} : Point{x, y, c, false});
                if (want.back().null) s.addNullXY(x, 0);
                else s.addXY(x, y, {}, c);
            }
            // The pop_front in the loop step keeps the mirror in step with each delete.
            for (int i = 0; i < p.trimFront; ++i, want.pop_front()) s.deletePoint(0);
            if (p.cutFrom >= 0) {
                s.deletePointsFrom(p.cutFrom);
                want.resize(static_cast<std::size_t>(p.cutFrom));
            }
            ASSERT_EQ(s.count(), static_cast<int>(want.size())) << "phase " << phase;
            double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
            bool asc = true;
            for (int i = 0; i < s.count(); ++i) {
                const Point& w = want[static_cast<std::size_t>(i)];
                ASSERT_TRUE(s.x(i) == w.x && s.y(i) == w.y && s.pointColour(i) == w.c && s.isNull(i) == w.null)
                    << "phase " << phase << " point " << i;
                xmin = std::min(xmin, w.x);
                xmax = std::max(xmax, w.x);
                if (i && w.x < want[static_cast<std::size_t>(i) - 1].x) asc = false;
                if (!w.null) ymin = std::min(ymin, w.y), ymax = std::max(ymax, w.y);
            }
            ASSERT_EQ(s.xAscending(), asc) << "phase " << phase;
            // After phase 6 the series is empty: only the count and order are checked, and an
            // empty series counts as ascending.
            if (want.empty()) continue;
            ASSERT_TRUE(s.xRange() && s.yRange()) << "phase " << phase;
            EXPECT_EQ(s.xRange()->min, xmin) << "phase " << phase;
            EXPECT_EQ(s.xRange()->max, xmax) << "phase " << phase;
            EXPECT_EQ(s.yRange()->min, ymin) << "phase " << phase;
            EXPECT_EQ(s.yRange()->max, ymax) << "phase " << phase;
        }
    }
}

// Per-column reduction (with the summary blocks, whole and in pieces) against a point-by-point
// reduction: series with null points, and series without, at uneven times with gaps.
TEST(ChartColumns, ReductionMatchesAPointByPointReduction) {
    Chart chart;
    Series& s = chart.addSeries(SeriesKind::Line);
    Series& b = chart.addSeries(SeriesKind::Bar);
    Series& unbroken = chart.addSeries(SeriesKind::Line);
    Series& unbrokenBars = chart.addSeries(SeriesKind::Bar);
    std::mt19937 rng(99);
    for (int i = 0; i < 20000; ++i) {
        const double y = static_cast<double>(rng() % 1000) - 500;
        const Colour colour = rng() % 2 ? SeriesColour : static_cast<Colour>(rng() & 0xFFFFFF);
        // Every 5000 points x jumps 3000 ahead (i 4999 is near 4999, i 5000 near 8000), with a
        // fraction below 0.9, leaving gaps.
        const double x = i + (i / 5000) * 3000 + (rng() % 900) / 1000.0;
        unbroken.addXY(x, y);
        // Runs of 1500 bars keep the series colour, followed by 1500 that may carry their own.
        unbrokenBars.addXY(x, y, {}, i % 3000 < 1500 ? SeriesColour : colour);
        if (i % 997 == 0) {
            // Every 997th index, from index 0, is a null point in the two series that have them.
            s.addNullXY(i, 0);
            b.addNullXY(i, 0);
        } else {
            s.addXY(i, y);
            b.addXY(i, y, {}, colour);
        }
    }
    // 777 points trimmed from each series.
    for (int i = 0; i < 777; ++i) {  // leave a partly trimmed first block
        for (Series* series : {&s, &b, &unbroken, &unbrokenBars}) series->deletePoint(0);
    }
    // A recording replayed over the same times: the series emptied from its first point (its
    // storage kept), then taken back from its middle, each time filled again with other
    // values and one peak.
    Series& replayed = chart.addSeries(SeriesKind::Line);
    for (int from : {-1, 0, 9000}) {
        // Read before the cut, since the cut removes index from; at -1 and 0 the fill starts again
        // at 0.
        const double start = from > 0 ? replayed.x(from) : 0;
        if (from >= 0) replayed.deletePointsFrom(from);
        for (int i = 0; i < 11000; ++i)
            replayed.addXY(start + i * 0.9 + (rng() % 500) / 1000.0, i == 7777 ? 1e6 : static_cast<double>(rng() % 100));
    }
    // Peaks stay at index 7777 from the second fill and at 16777 from the third.
    ASSERT_EQ(replayed.yRange()->max, 1e6);
    // Days of points, far past the chunks their storage is kept in, the oldest half trimmed.
    Series& days = chart.addSeries(SeriesKind::Line);
    // Values drop by 1e5 at i 5, 100005, 200005 and 300005; after the trim below, the last two
    // remain, at indices 50005 and 150005.
    for (int i = 0; i < 400000; ++i) days.addXY(i * 0.1, static_cast<double>(rng() % 2000) - (i % 100000 == 5 ? 1e5 : 0));
    for (int i = 0; i < 150000; ++i) days.deletePoint(0);
    for (const Series* series : {&s, &b, &unbroken, &unbrokenBars, &replayed, &days}) {
        const bool bars = series->kind() == SeriesKind::Bar;
        // From 37 columns for tens of thousands of points up to more columns than points, plus a
        // negative width.
        for (double width : {37.0, 300.0, 5000.0, 40000.0, -450.0}) {
            const AxisMap map(series->x(0), series->x(series->count() - 1), 0, width);
            std::vector<ColumnSample> fast;
            const std::pair<int, int> all{0, series->count()};
            if (bars) reduceBars(*series, map, all, fast);
            else reduceLine(*series, map, all, fast);
            // Reference.
            std::vector<ColumnSample> ref;
            // For lines a null point ends the run, so the next value starts a new sample even in
            // the same column; bars skip nulls and keep merging.
            bool inRun = false;
            // Largest |y| so far in the current bar column; strict > keeps the earliest point on
            // ties for the column's colour.
            double bigMag = 0;
            for (int i = 0; i < series->count(); ++i) {
                if (series->isNull(i)) {
                    if (!bars) inRun = false;
                    continue;
                }
                const double px = map.toPixel(series->x(i));
                const double y = series->y(i);
                const bool sameCol = !ref.empty() && std::floor(ref.back().px) == std::floor(px) &&
                                     (bars || inRun);
                if (sameCol) {
                    auto& c = ref.back();
                    c.min = std::min(c.min, y);
                    c.max = std::max(c.max, y);
                    c.last = y;
                    if (bars && std::fabs(y) > bigMag) {
                        bigMag = std::fabs(y);
                        c.colour = series->drawColour(i);
                    }
                } else {
                    // All four y figures start at the first value; bar samples always start a run,
                    // line samples only after a null or at the start.
                    ref.push_back({px, y, y, y, y, bars ? series->drawColour(i) : series->colour(), bars || !inRun});
                    bigMag = std::fabs(y);
                }
                inRun = true;
            }
            // Cut into pieces (as for several threads), then joined: the same samples.
            for (int parts : {2, 7, 50}) {
                std::vector<ColumnSample> joined;
                for (const ColumnPiece& piece : columnPieces(*series, map, all, parts))
                    reducePiece(*series, map, piece, bars, joined);
                ASSERT_EQ(joined.size(), fast.size()) << "parts " << parts;
                for (std::size_t k = 0; k < fast.size(); ++k) {
                    ASSERT_EQ(joined[k].px, fast[k].px) << k;
                    ASSERT_TRUE(joined[k].min == fast[k].min && joined[k].max == fast[k].max && joined[k].first == fast[k].first &&
                                joined[k].last == fast[k].last && joined[k].colour == fast[k].colour &&
                                joined[k].startsRun == fast[k].startsRun)
                        << "parts " << parts << " sample " << k;
                }
            }
            ASSERT_EQ(fast.size(), ref.size()) << "width " << width;
            for (std::size_t k = 0; k < ref.size(); ++k) {
                // Against the reference only the column (floor of px) is compared, and colour only
                // for bars, since the reference gives lines the series colour.
                ASSERT_EQ(std::floor(fast[k].px), std::floor(ref[k].px)) << k;
                ASSERT_EQ(fast[k].first, ref[k].first) << k;
                ASSERT_EQ(fast[k].min, ref[k].min) << k;
                ASSERT_EQ(fast[k].max, ref[k].max) << k;
                ASSERT_EQ(fast[k].last, ref[k].last) << k;
                ASSERT_EQ(fast[k].startsRun, ref[k].startsRun) << k;
                if (bars) {
                    ASSERT_EQ(fast[k].colour, ref[k].colour) << k;
                }
            }
        }
    }
}

TEST(ChartColumns, VisiblePointsIncludeOneNeighbourEachSide) {
    Chart chart;
    Series& s = chart.addSeries(SeriesKind::Line);
    for (int i = 0; i < 100; ++i) s.addXY(i, i);
    // Points with x 10 to 20 are indices 10 to 20; one neighbour on each side gives 9 to 21,
    // returned as the half-open pair 9, 22.
    EXPECT_EQ(visiblePoints(s, 10, 20), (std::pair<int, int>{9, 22}));
    // A span past both ends clamps to all 100 points.
    EXPECT_EQ(visiblePoints(s, -5, 200), (std::pair<int, int>{0, 100}));
    // A span entirely past the data still yields exactly one point.
    EXPECT_EQ(visiblePoints(s, 500, 600).second - visiblePoints(s, 500, 600).first, 1);
    s.addXY(50, 0);  // no longer ascending: everything
    // Once x is out of order no search is possible, so all 101 points come back.
    EXPECT_EQ(visiblePoints(s, 10, 20), (std::pair<int, int>{0, 101}));
}

}  // namespace

namespace {

TEST(ChartSeries, ValuesThatAreNotNumbersNeverReachAnAxis) {
    Chart chart;
    Series& s = chart.addSeries(SeriesKind::Line);
    s.addXY(1, 1);
    s.addXY(2, std::nan(""));  // kept as a break in the line
    s.addXY(3, INFINITY);
    s.addXY(4, 3);
    EXPECT_EQ(s.count(), 4);
    EXPECT_TRUE(s.isNull(1));
    // A NaN or infinite y is stored as a null point, so the y range tops at 3 and the mean is (1 +
    // 3) / 2 = 2.
    EXPECT_TRUE(s.isNull(2));
    EXPECT_EQ(s.yRange()->max, 3);
    EXPECT_DOUBLE_EQ(s.mean(), 2);
    // A NaN x, an infinite axis maximum and a NaN colour line value are each rejected.
    EXPECT_EQ(errorNumber([&] { s.addXY(std::nan(""), 1); }), chart_err::InvalidPropertyValue);
    EXPECT_EQ(errorNumber([&] { chart.leftAxis().setMaximum(INFINITY); }), chart_err::InvalidPropertyValue);
    EXPECT_EQ(errorNumber([&] { chart.addColorLine(chart.leftAxis()).setValue(std::nan("")); }),
              chart_err::InvalidPropertyValue);
    EXPECT_EQ(s.count(), 4);
    // The rejected calls added nothing: four points remain and the bottom axis still ends at the
    // largest x, 4.
    EXPECT_EQ(chart.bottomAxis().maximum(), 4);
}

}  // namespace
