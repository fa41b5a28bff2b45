// The viewer's model without a display: the decimation against a brute-force
// envelope, the per-column figures against the parser's values, and a file
// followed while it grows and starts anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <unistd.h>

#include "LogText.h"
#include "logs/LogView.h"

namespace {

using namespace hw::logs;
namespace fs = std::filesystem;

// Runs one brute-force reduction over both the input points and the points the decimation kept, so
// the two can be compared pixel column by pixel column. A parameterised fixture writes a log file
// in units of 2 or 4 bytes, and one long test extends, restarts, removes and replaces that file
// under a single view. Its steps build on each other, so they cannot be reordered. The last test
// reads each seed file both through the parser and through the view, and compares records, values
// and last texts.
struct Envelope {
    double lo, hi;
    size_t n;
};

// Per pixel column, the lowest and highest y of the points in [x0, x1].
std::map<long, Envelope> BruteEnvelope(const std::vector<double>& x, const std::vector<double>& y, double x0, double x1,
                                       int width) {
    std::map<long, Envelope> out;
    for (size_t i = 0; i < x.size(); ++i) {
        // NaN needs its own test, as every comparison with it is false and it would pass the range
        // check.
        if (std::isnan(x[i]) || std::isnan(y[i]) || x[i] < x0 || x[i] > x1) continue;
        // With x0 = 0, x1 = 200 and width = 300, x = 100 falls in column 150. A range of zero
        // length puts all in column 0 instead of dividing by zero.
        long c = x1 > x0 ? static_cast<long>((x[i] - x0) * (width / (x1 - x0))) : 0;
        // x1 itself belongs to the range: in the same example x = 200 computes to 300, one past
        // the last column, and is pulled back to 299.
        c = std::min<long>(c, width - 1);
        // A new column starts with this y as both bounds and a count of 0; the increment below
        // then counts the point.
        auto [it, fresh] = out.try_emplace(c, Envelope{y[i], y[i], 0});
        it->second.lo = std::min(it->second.lo, y[i]);
        it->second.hi = std::max(it->second.hi, y[i]);
        ++it->second.n;
    }
    return out;
}

TEST(ViewDecimate, KeepsEachPixelColumnsEnvelopeWithAFewPoints) {
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0, 1);
    struct Case {
        const char* name;
        size_t n;
        bool sorted;
        double nanShare;
        double x0, x1;
        int width;
    };
    const Case cases[] = {
        {"dense, whole range", 200000, true, 0, 0, 1999.99, 800},
        {"zoomed in", 200000, true, 0, 500, 612.5, 640},
        {"sparser than pixels", 50, true, 0, 0, 1000, 1000},
        {"with NaN gaps", 20000, true, 0.1, 0, 200, 300},
        {"x out of order", 20000, false, 0, 100, 900, 333},
        {"one pixel column", 1000, true, 0, 0, 100, 1},
        {"empty range of x", 1000, true, 0, 5000, 6000, 100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<double> x(k.n), y(k.n);
        std::uniform_real_distribution<double> any(0, 1000);
        std::bernoulli_distribution gap(k.nanShare);
        for (size_t i = 0; i < k.n; ++i) {
            // Sorted x covers 0 to just under 2000 whatever n is: 200000 points lie 0.01 apart, 50
            // points 40 apart. With 1000 points the last x is 1998, so the range 5000 to 6000 is
            // empty.
            x[i] = k.sorted ? i * 0.01 * (200000.0 / k.n) : any(rng);
            // Every 997th point gets 50 times the noise, which makes single-point spikes that a
            // plain thinning would lose.
            y[i] = gap(rng) ? NAN : std::sin(i * 1e-3) * 100 + noise(rng) * (i % 997 == 0 ? 50 : 1);
        }
        const std::vector<Point> got = Decimate(x, y, k.x0, k.x1, k.width);
        // Every point kept is an input point, in input order.
        std::map<std::pair<double, double>, size_t> index;
        // The only case with NaN in y has distinct x values, so a NaN never decides the order of
        // two keys. For equal points the first index stays.
        for (size_t i = 0; i < k.n; ++i) index.emplace(std::pair{x[i], y[i]}, i);
        std::vector<size_t> at;
        for (const Point& p : got) {
            const auto it = index.find({p.x, p.y});
            // Must stop the test here, as the next line dereferences the iterator.
            ASSERT_NE(it, index.end()) << "not an input point: " << p.x << ", " << p.y;
            at.push_back(it->second);
        }
        if (k.sorted) {
            EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
        }
        // At most four per column, plus the neighbours outside the range.
        const auto want = BruteEnvelope(x, y, k.x0, k.x1, k.width);
        std::vector<double> inX, inY;
        for (const Point& p : got)
            if (p.x >= k.x0 && p.x <= k.x1) {
                inX.push_back(p.x);
                inY.push_back(p.y);
            }
        // Whatever was kept beyond the points in range is a neighbour, and there may be one on
        // each side.
        EXPECT_LE(got.size(), inX.size() + 2);
        const auto kept = BruteEnvelope(inX, inY, k.x0, k.x1, k.width);
        // Equal sizes, together with the lookup of each wanted column below, mean that both maps
        // hold the same columns.
        ASSERT_EQ(kept.size(), want.size());
        for (const auto& [c, e] : want) {
            ASSERT_TRUE(kept.count(c)) << "column " << c;
            // Exact comparison is right here: kept points are unchanged inputs, so the extremes
            // must be the same doubles.
            EXPECT_EQ(kept.at(c).lo, e.lo) << "column " << c;
            EXPECT_EQ(kept.at(c).hi, e.hi) << "column " << c;
            // A column with two input points may keep two at most, so repeating a point to fill up
            // to four fails.
            EXPECT_LE(kept.at(c).n, std::min<size_t>(4, e.n)) << "column " << c;
        }
        if (k.sorted && !want.empty()) {
            // The lines run on to the edges: the neighbours just outside are there.
            auto firstIn = std::find_if(x.begin(), x.end(), [&](double v) { return v >= k.x0; }) - x.begin();
            // The signed index lets the loop end below 0, and it does not run when the range
            // starts at the first point. Of the sorted cases only the one from 500 has points to
            // the left of a range that is not empty. Points with NaN in y are passed over.
            for (long i = firstIn - 1; i >= 0; --i)
                if (!std::isnan(y[i])) {
                    EXPECT_EQ(got.front(), (Point{x[i], y[i]}));
                    break;
                }
        }
    }
    EXPECT_TRUE(Decimate(std::vector<double>{1}, std::vector<double>{1}, 0, 2, 0).empty());
    EXPECT_TRUE(Decimate(std::vector<double>{1}, std::vector<double>{1}, 2, 0, 10).empty());
}

// Column numbers in the tests count from 0 in this order: seconds, hours, the two figures, the
// wall clock.
const std::string kHeader = "秒(s)\t小时(h)\tID6-面质量流量(kg/s)\tID6-上部温度(K)\t记录时刻";
std::string Row(double t, const std::string& a, const std::string& b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g\t%g\t", t, t / 3600);
    // The carriage return leads the row, so a row ends only when the next one begins, and the last
    // row in the file has no terminator.
    return "\r" + std::string(buf) + a + "\t" + b + "\tTue Dec 15 10:20:53 2026";
}

class ViewFollow : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // The process id and unit size keep parallel runs and the two instances out of each
        // other's files.
        dir_ = fs::temp_directory_path() / ("hw_view_" + std::to_string(getpid()) + "_" + std::to_string(GetParam()));
        fs::create_directories(dir_);
        file_ = dir_ / "run_Execute_at_End.xls";
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Write(const std::string& utf8, bool append) {
        std::ofstream out(file_, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
        // A new file and a continuation go through different helpers, so pass append as true only
        // for text that continues what is already there.
        out << (append ? logtest::Units(utf8, GetParam()) : logtest::Log(utf8, GetParam()));
    }
    fs::path dir_, file_;
};

// The figures as the view keeps them while rows come in, against counting anew.
TEST_P(ViewFollow, FiguresFollowAppendedRowsAndRestarts) {
    Write(kHeader + Row(0, "1.5", "nan"), false);
    LogView view;
    view.open(file_);
    view.setChosen(0, {2, 3, 4, 0, 9});  // the wall clock, flow time and a missing column are dropped
    EXPECT_EQ(view.chosen(0), (std::vector<size_t>{2, 3}));
    EXPECT_EQ(view.plottable(0), (std::vector<size_t>{2, 3}));
    ColumnStats s = view.stats(0, 2);
    EXPECT_EQ(s.count, 1u);
    EXPECT_EQ(s.min, 1.5);
    EXPECT_EQ(s.lastText, "1.5");
    s = view.stats(0, 3);
    // A column holding only NaN counts no values and has NaN figures, yet its last text is still
    // the cell as written.
    EXPECT_EQ(s.count, 0u);
    EXPECT_TRUE(std::isnan(s.mean) && std::isnan(s.min) && std::isnan(s.last));
    EXPECT_EQ(s.lastText, "nan");

    // Appended in steps, one cut inside a row.
    Write(Row(900, "-2.5", "300") + Row(1800, "4", "2"), true);
    EXPECT_EQ(view.refresh(0).newRecords, 2u);
    const std::string next = Row(2700, "0.25", "301");
    // The 12 characters end after the first digit of 0.25. Counting that 0 as a value would make
    // the count 4 and the mean 0.75.
    Write(next.substr(0, 12), true);
    view.refresh(0);
    s = view.stats(0, 2);
    EXPECT_EQ(s.count, 3u);
    EXPECT_EQ(s.min, -2.5);
    EXPECT_EQ(s.max, 4);
    // 1.5 - 2.5 + 4 = 3 over three values; the finished row then makes it 3.25 over four.
    EXPECT_DOUBLE_EQ(s.mean, 1.0);
    EXPECT_EQ(s.last, 4);
    Write(next.substr(12), true);
    view.refresh(0);
    s = view.stats(0, 2);
    EXPECT_EQ(s.count, 4u);
    EXPECT_DOUBLE_EQ(s.mean, 3.25 / 4);
    EXPECT_EQ(s.lastText, "0.25");
    EXPECT_EQ(std::vector<double>(view.xs(0).begin(), view.xs(0).end()), (std::vector<double>{0, 900, 1800, 2700}));
    view.setXAxis(XAxis::Hour);
    // 2700 s / 3600 = 0.75 h.
    EXPECT_EQ(view.xs(0).back(), 0.75);
    view.setXAxis(XAxis::Record);
    // Records count from 1, so the fourth row lies at 4.
    EXPECT_EQ(view.xs(0).back(), 4);
    view.setXAxis(XAxis::FlowTime);
    EXPECT_EQ(view.xRange().lo, 0);
    EXPECT_EQ(view.xRange().hi, 2700);
    // The range spans both chosen columns: the low end comes from column 2, the high end from
    // column 3.
    EXPECT_EQ(view.yRange().lo, -2.5);
    EXPECT_EQ(view.yRange().hi, 301);

    // Started anew with fewer rows: nothing of the old run is left.
    Write(kHeader + Row(0, "7", "8"), false);
    EXPECT_TRUE(view.refresh(0).restarted);
    s = view.stats(0, 2);
    EXPECT_EQ(s.count, 1u);
    EXPECT_EQ(s.max, 7);
    EXPECT_EQ(view.xs(0).size(), 1u);
    EXPECT_EQ(view.chosen(0), (std::vector<size_t>{2, 3}));

    // Removed, then written anew a piece at a time: the choice outlives the
    // polls that find no file or half a header.
    fs::remove(file_);
    view.refresh(0);
    EXPECT_EQ(view.error(0), "文件不存在");
    EXPECT_EQ(view.stats(0, 2).count, 0u);
    EXPECT_EQ(view.chosen(0), (std::vector<size_t>{2, 3}));
    const std::string again = kHeader + Row(0, "5", "6");
    // substr counts bytes: three for the first character, three for "(s)", one for the tab and
    // three for the next character. The cut at 10 therefore splits no character, and each piece
    // can be converted alone.
    Write(again.substr(0, 10), false);
    view.refresh(0);
    EXPECT_EQ(view.log(0).kind(), LogKind::Unknown);
    EXPECT_EQ(view.chosen(0), (std::vector<size_t>{2, 3}));
    Write(again.substr(10), true);
    view.refresh(0);
    EXPECT_EQ(view.chosen(0), (std::vector<size_t>{2, 3}));
    EXPECT_EQ(view.stats(0, 3).lastText, "6");
    // A report in its place has no columns to draw.
    fs::remove(file_);
    view.refresh(0);
    Write("记录时刻\tTue Dec 15 10:20:53 2026\r******遍历面基本信息******\r面数量\t7", false);
    view.refresh(0);
    EXPECT_EQ(view.log(0).kind(), LogKind::Report);
    // Unlike a missing file or half a header, a recognised report does clear the choice.
    EXPECT_TRUE(view.chosen(0).empty());
}

INSTANTIATE_TEST_SUITE_P(UnitSizes, ViewFollow, testing::Values(2, 4),
                         [](const auto& info) { return std::to_string(info.param) + "byte"; });

// The seeds of the fuzz corpus (both unit sizes, both kinds): what the view
// holds is what the parser reads, field by field.
TEST(ViewFiles, SeedsReadAsTheParserReadsThem) {
    size_t seen = 0;
    for (const auto& entry : fs::directory_iterator(HW_LOG_SEEDS)) {
        SCOPED_TRACE(entry.path().filename().string());
        LogParser want = ParseLogFile(entry.path());
        LogView view;
        view.open(entry.path());
        ASSERT_EQ(view.error(0), "");
        const LogParser& got = view.log(0);
        ASSERT_EQ(got.kind(), want.kind());
        // The loop below indexes both sides by the same r, so a difference in size must end the
        // test.
        ASSERT_EQ(got.records().size(), want.records().size());
        for (size_t r = 0; r < want.records().size(); ++r) EXPECT_EQ(got.records().fields(r), want.records().fields(r));
        if (want.kind() == LogKind::TimeSeries) {
            const TimeSeries s = want.series();
            ASSERT_GT(s.rows(), 0u);
            for (size_t c : view.plottable(0)) {
                const auto ys = view.ys(0, c);
                ASSERT_EQ(ys.size(), s.rows());
                for (size_t r = 0; r < s.rows(); ++r) {
                    const double v = s.value(r, c);
                    // NaN is unequal to itself, so a cell that is NaN on both sides needs its own
                    // clause.
                    EXPECT_TRUE(ys[r] == v || (std::isnan(v) && std::isnan(ys[r])));
                }
                EXPECT_EQ(view.stats(0, c).lastText, s.text(s.rows() - 1, c));
            }
        }
        ++seen;
    }
    // Without a lower bound an empty seed directory would pass with nothing compared.
    EXPECT_GE(seen, 6u);
}

}  // namespace
