// The reader of the logging files on files made here in both unit sizes, fed
// whole and in pieces, and followed on disk while they grow and start anew.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#ifndef _WIN32
#include <sys/wait.h>
#endif
#include <unistd.h>

#include "LogText.h"
#include "logs/CsvWriter.h"
#include "logs/Follower.h"
#include "logs/LogParser.h"

namespace {

using namespace hw::logs;
using logtest::Log;
using logtest::Units;
namespace fs = std::filesystem;

// 上 is U+4E0A: its low byte is a line feed. 😀 needs a surrogate pair in UTF-16.
const std::string kHeader = "秒(s)\t小时(h)\tID6-面质量流量(kg/s)\tID6-上部温度(K)\tID7-😀\t记录时刻";
const std::string kRow1 = "\r0\t0\t1.5\t-2.25e-05\tnan\tTue Dec 15 10:20:53 2026";
const std::string kRow2 = "\r900\t0.25\t1.25\t296.5\t-nan(ind)\tTue Dec 15 10:21:03 2026";
const std::string kSeries = kHeader + kRow1 + kRow2;

const std::string kReport =
    "记录时刻\tTue Dec 15 10:20:53 2026"
    "\r******遍历面基本信息******\r面数量\t7\r其中\rboundary数量\t4\tinterior数量\t3"
    "\r面ID\t6\t面网格数量(-)\t2\t面积(m^2)\t1.5\t面类别\tboundary"
    "\r******面定制变量******\rID6-面质量流量(kg/s)\t0.123";

std::vector<std::vector<std::string>> All(const LogParser& p) {
    std::vector<std::vector<std::string>> out;
    for (size_t i = 0; i < p.records().size(); ++i) out.push_back(p.records().fields(i));
    return out;
}

std::vector<std::vector<std::string>> Split(const std::string& text) {
    std::vector<std::vector<std::string>> out(1, std::vector<std::string>(1));
    for (char c : text) {
        if (c == '\r') out.emplace_back(1);
        else if (c == '\t') out.back().emplace_back();
        else out.back().back() += c;
    }
    return out;
}

LogParser Parse(const std::string& bytes) {
    LogParser p;
    p.feed(bytes);
    p.finish();
    return p;
}

TEST(LogsDecode, BothUnitSizesGiveTheSameRecordsHoweverTheBytesArrive) {
    for (const std::string& text : {kSeries, kReport}) {
        for (int width : {2, 4}) {
            SCOPED_TRACE(std::to_string(width) + "-byte units: " + text.substr(0, 20));
            const std::string bytes = Log(text, width);
            const LogParser whole = Parse(bytes);
            EXPECT_EQ(whole.encoding(), width == 2 ? Encoding::Utf16 : Encoding::Utf32);
            EXPECT_EQ(All(whole), Split(text));
            EXPECT_EQ(whole.tail(), "");
            EXPECT_EQ(DecodeToUtf8(bytes), text);
            // Split anywhere, inside the mark, a unit or a surrogate pair.
            for (size_t cut = 0; cut <= bytes.size(); ++cut) {
                LogParser p;
                p.feed(std::string_view(bytes).substr(0, cut));
                p.feed(std::string_view(bytes).substr(cut));
                p.finish();
                ASSERT_EQ(All(p), All(whole)) << "cut at byte " << cut;
            }
            LogParser bytewise;
            for (char b : bytes) bytewise.feed(std::string_view(&b, 1));
            bytewise.finish();
            EXPECT_EQ(All(bytewise), All(whole));
        }
    }
}

// Characters beyond U+FFFF take four bytes of UTF-8: as many as their
// four-byte units, more than their two-byte ones (past the bytes that told the
// unit size, so that any number of them can follow).
TEST(LogsDecode, LongRunsOfFourByteCharacters) {
    std::string label = std::string(600, 'x');
    for (int k = 0; k < 10000; ++k) label += "😀";
    const std::string text = "秒(s)\t" + label + "\r0\t1";
    for (int width : {2, 4}) {
        const LogParser p = Parse(Log(text, width));
        ASSERT_EQ(p.records().size(), 2u);
        EXPECT_EQ(p.records().text(0, 1), label);
        EXPECT_EQ(DecodeToUtf8(Log(text, width)), text);
    }
}

TEST(LogsDecode, UnitSizeFromTheContent) {
    struct Case {
        std::string afterMark;
        bool final;
        Encoding want;
    } cases[] = {
        // two-byte text whose every other unit is a control character still reads as valid UTF-32
        {Units("a\tb\tc\td\te\tf\tg\th\t", 2), true, Encoding::Utf16},
        {Units("ID上\t上上上上", 4), false, Encoding::Utf32},
        {Units("ID上\t上上上上", 2), false, Encoding::Utf16},
        {Units("秒(", 4), false, Encoding::Unknown},  // too few bytes while more may come
        {Units("秒(", 4), true, Encoding::Utf32},
        {Units("秒", 2), true, Encoding::Utf16},
        {Units("秒(s", 2), true, Encoding::Utf16},  // six bytes: not whole four-byte units
        {Units("😀😀😀😀", 4), true, Encoding::Utf16},  // all above U+FFFF: no log is written so
    };
    for (const Case& c : cases) EXPECT_EQ(DetectUnits(c.afterMark, c.final), c.want) << c.afterMark.size();
}

TEST(LogsRecords, LineEndsOfFilesSavedElsewhere) {
    const auto want = Split(kSeries);
    for (const std::string& text : std::vector<std::string>{kSeries, "\r\r" + kSeries + "\r",
                                    "秒(s)\t小时(h)\tID6-面质量流量(kg/s)\tID6-上部温度(K)\tID7-😀\t记录时刻\r\n"
                                    "0\t0\t1.5\t-2.25e-05\tnan\tTue Dec 15 10:20:53 2026\r\n"
                                    "900\t0.25\t1.25\t296.5\t-nan(ind)\tTue Dec 15 10:21:03 2026\r\n",
                                    "秒(s)\t小时(h)\tID6-面质量流量(kg/s)\tID6-上部温度(K)\tID7-😀\t记录时刻\n"
                                    "0\t0\t1.5\t-2.25e-05\tnan\tTue Dec 15 10:20:53 2026\n\n"
                                    "900\t0.25\t1.25\t296.5\t-nan(ind)\tTue Dec 15 10:21:03 2026\n"}) {
        for (int width : {2, 4}) EXPECT_EQ(All(Parse(Log(text, width))), want) << width;
    }
    // CR LF split between two feeds is still one end.
    const std::string bytes = Log(kHeader + "\r\n0\t0\t1\t2\t3\tTue Dec 15 10:20:53 2026", 2);
    const size_t cut = 2 + 2 * logtest::Utf32(kHeader + "\r").size();
    LogParser p;
    p.feed(bytes.substr(0, cut));
    p.feed(bytes.substr(cut));
    p.finish();
    EXPECT_EQ(p.records().size(), 2u);
}

TEST(LogsTimeSeries, LabelsNumbersAndWallClock) {
    const LogParser p = Parse(Log(kSeries, 2));
    ASSERT_EQ(p.kind(), LogKind::TimeSeries);
    const TimeSeries s = p.series();
    EXPECT_EQ(s.labels(), Split(kHeader)[0]);
    ASSERT_EQ(s.rows(), 2u);
    EXPECT_EQ(s.columns(), 6u);
    EXPECT_EQ(s.clockColumn(), 5);
    EXPECT_EQ(s.flowTime(1), 900.);
    EXPECT_EQ(s.hour(1), 0.25);
    EXPECT_EQ(s.value(0, 3), -2.25e-05);
    EXPECT_EQ(s.text(0, 3), "-2.25e-05");
    EXPECT_TRUE(std::isnan(s.value(0, 4)));
    EXPECT_TRUE(std::isnan(s.value(1, 4)));  // the target's runtime writes -nan(ind)
    EXPECT_TRUE(std::isnan(s.value(0, 5)));
    EXPECT_EQ(s.clock(1), "Tue Dec 15 10:21:03 2026");
    EXPECT_TRUE(std::isnan(s.value(0, 9)));  // past the row
    EXPECT_EQ(s.text(0, 9), "");
    EXPECT_TRUE(p.problems().empty());

    const LogParser untimed = Parse(Log("秒(s)\t小时(h)\tID6-a\t\r0\t0\t1\t", 4));
    EXPECT_EQ(untimed.series().clockColumn(), -1);
    EXPECT_EQ(untimed.series().clock(0), "");
    EXPECT_EQ(untimed.series().rows(), 1u);
}

// Numbers as strtod reads them, to the last bit, on both sides of the exact
// short path (15 digits, powers of ten up to 22); texts that %g never writes
// (hex, a leading plus, cut exponents) are no numbers.
TEST(LogsTimeSeries, NumbersToTheLastBit) {
    const std::vector<std::string> same = {
        "0", "-0", "296.428", "0.000123457", "1.23457e-05", "-2.5E+3", "1.", ".5", "1e+22", "1e+23", "1e-22",
        "1e-23", "123456789012345", "1234567890123456", "0.1234567890123456789", "9007199254740993", "5e-324",
        "1.7976931348623157e308", "2.2250738585072014e-308", "0000000000000000000001.5", "1e0400", "-1e400", "1e-400", "-0.0000e-999", "123456789e308", "inf", "-nan"};
    std::string header = "秒(s)\t小时(h)", row = "\r0\t0";
    for (const auto& t : same) row += "\t" + t, header += "\tc";
    for (const char* t : {"0x10", "+1", "1e", "1e+", "--1", "1.2.3", " 1"}) row += std::string("\t") + t, header += "\tc";
    const LogParser p = Parse(Log(header + row, 2));
    ASSERT_EQ(p.series().rows(), 1u);
    for (size_t k = 0; k < same.size(); ++k) {
        const double want = std::strtod(same[k].c_str(), nullptr), got = p.series().value(0, k + 2);
        EXPECT_TRUE(std::isnan(want) ? std::isnan(got) : std::signbit(got) == std::signbit(want) && got == want)
            << same[k] << ": " << got;
    }
    for (size_t k = same.size() + 2; k < p.series().fieldCount(0); ++k)
        EXPECT_TRUE(std::isnan(p.series().value(0, k))) << p.series().text(0, k);
}

TEST(LogsTimeSeries, RowsWithOtherColumnsAreKeptAndNamed) {
    const LogParser p = Parse(Log(kHeader + "\r0\t0\t1\tTue Dec 15 10:20:53 2026\rx\t0\t1\t2\t3\tTue Dec 15 10:20:53 2026" + kRow2, 4));
    ASSERT_EQ(p.series().rows(), 3u);
    EXPECT_EQ(p.series().fieldCount(0), 4u);
    ASSERT_EQ(p.problems().size(), 2u);
    EXPECT_NE(p.problems()[0].find("row 1 (flow time 0) has 4 fields, the header 6"), std::string::npos);
    EXPECT_NE(p.problems()[1].find("row 2 does not begin with its flow time"), std::string::npos);
}

// The writer's pieces, as one end-of-step call writes them; after each, the
// rows counted so far.
TEST(LogsTimeSeries, LastRowCountsOnceWhole) {
    struct Piece {
        std::string text;
        size_t rows;
    };
    const std::vector<std::vector<Piece>> writers = {
        {{kHeader, 0}, {"\r1800\t0.5\t", 0}, {"1.5\t2\t", 0}, {"3\t", 0}, {"Tue Dec 15 10:2", 0},
         {"0:53 202", 0}, {"6", 1}, {"\r3600\t1\t", 1}, {"1\t2\t3\tTue Dec 15 10:20:53 2026", 2}},
        // without the wall clock every column ends with a tab
        {{"秒(s)\t小时(h)\tID6-a\t", 0}, {"\r0\t0\t", 0}, {"1", 0}, {"\t", 1}, {"\r9", 1}},
    };
    for (int width : {2, 4}) {
        for (const auto& pieces : writers) {
            LogParser p;
            p.feed(Log("", width));
            for (const Piece& piece : pieces) {
                p.feed(Units(piece.text, width));
                p.settle();
                ASSERT_EQ(p.series().rows(), piece.rows) << width << ": after \"" << piece.text << "\"";
                ASSERT_EQ(p.records().size(), piece.rows + 1);  // the header counts once it has its last label
            }
        }
    }
    // At the end of the file a short row stays out, and is said to.
    LogParser p;
    p.feed(Log(kHeader + kRow1 + "\r900\t0.25\t1", 2));
    p.finish();
    EXPECT_EQ(p.series().rows(), 1u);
    EXPECT_EQ(p.tail(), "900\t0.25\t1");
}

TEST(LogsReport, BlocksPairsAndIdLines) {
    const LogParser p = Parse(Log(kReport, 4));
    ASSERT_EQ(p.kind(), LogKind::Report);
    const Report& r = p.report();
    EXPECT_EQ(r.clock, "Tue Dec 15 10:20:53 2026");
    ASSERT_EQ(r.blocks.size(), 2u);
    EXPECT_EQ(r.blocks[0].heading, "遍历面基本信息");
    ASSERT_EQ(r.blocks[0].lines.size(), 4u);
    EXPECT_EQ(r.blocks[0].lines[1].fields, std::vector<std::string>{"其中"});
    EXPECT_TRUE(r.blocks[0].lines[1].pairs().empty());
    const auto counts = r.blocks[0].lines[2].pairs();
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[1], (std::pair<std::string, std::string>{"interior数量", "3"}));
    EXPECT_TRUE(r.blocks[0].lines[3].perId());
    EXPECT_FALSE(r.blocks[0].lines[0].perId());
    EXPECT_EQ(r.blocks[0].lines[3].pairs().back().second, "boundary");
    EXPECT_EQ(r.blocks[1].heading, "面定制变量");
    EXPECT_TRUE(r.blocks[1].lines[0].perId());

    // Without the wall clock the file begins with its first heading's CR.
    const LogParser untimed = Parse(Log("\r******体定制变量******\rID2-体平均温度(K)\t297.4", 2));
    EXPECT_EQ(untimed.report().clock, "");
    ASSERT_EQ(untimed.report().blocks.size(), 1u);
    EXPECT_EQ(untimed.report().blocks[0].lines[0].pairs()[0].second, "297.4");
}

TEST(LogsReport, LineCountedByItsShapeIsTakenBackWhenItGoesOn) {
    LogParser p;
    p.feed(Log("\r******体定制变量******\rID2-体平均温度(K)\t0.12", 2));
    p.settle();
    ASSERT_EQ(p.report().blocks.at(0).lines.size(), 1u);
    EXPECT_EQ(p.report().blocks[0].lines[0].fields[1], "0.12");
    p.feed(Units("34", 2));
    p.settle();
    ASSERT_EQ(p.report().blocks[0].lines.size(), 1u);
    EXPECT_EQ(p.report().blocks[0].lines[0].fields[1], "0.1234");
    EXPECT_EQ(p.records().value(1, 1), 0.1234);
    p.feed(Units("\rID3-体", 2));
    p.settle();
    EXPECT_EQ(p.report().blocks[0].lines.size(), 1u);
    EXPECT_EQ(p.tail(), "ID3-体");
    p.feed(Units("最低温度(K)\t291.3", 2));
    p.finish();
    EXPECT_EQ(p.report().blocks[0].lines.size(), 2u);
    EXPECT_EQ(p.records().size(), 3u);
}

TEST(LogsErrors, WhatIsNotSuchALogIsNamed) {
    const std::string utf16Text = Log("hello\tworld\r1\t2", 2);
    struct Case {
        std::string bytes, message;
    } cases[] = {
        {"\xFF", "ends inside its byte-order mark"},
        {"hello", "does not begin with the byte-order mark FF FE"},
        {"\xEF\xBB\xBF秒(s)", "UTF-8 text"},
        {std::string("PK\x03\x04", 4), "ZIP archive"},
        {"\xD0\xCF\x11\xE0\xA1\xB1", "Excel workbook"},
        {"\xFE\xFF\x00\x41", "big-endian"},
        {utf16Text, "it begins with \"hello\""},
        {Log("秒(s)\t", 2) + std::string(8, '\0'), "U+0000"},
        {Log("秒(s)\t小时(h)", 2) + std::string("\x00\xDC", 2) + Units("abc", 2), "U+DC00"},
        {Log("秒(s)\t小时(h)", 2) + std::string("\x00\xD8", 2) + Units("abc", 2), "surrogate pair"},
        // past the bytes that told the unit size
        {Log(kHeader + std::string(5000, 'x'), 4) + std::string("\x00\x00\x11\x00", 4), "U+110000"},
    };
    for (const Case& c : cases) {
        LogParser p;
        try {
            p.feed(c.bytes);
            p.finish();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const LogError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Nothing yet is not a fault: a file started anew, empty or with its mark only.
    for (const std::string& bytes : {std::string(), std::string("\xFF\xFE")}) {
        LogParser p;
        p.feed(bytes);
        EXPECT_NO_THROW(p.finish());
        EXPECT_EQ(p.records().size(), 0u);
    }
    // A unit cut by the end of the file is an unfinished record, not a fault.
    const LogParser cut = Parse(Log(kSeries, 4).substr(0, Log(kSeries, 4).size() - 1));
    EXPECT_EQ(cut.series().rows(), 1u);
    EXPECT_NE(cut.tail(), "");
}

TEST(LogsCsv, FieldsAsLoggedQuotedWhereNeeded) {
    const LogParser p = Parse(Log("秒(s)\t小时(h)\tID6-a,b\tID7-\"c\"\t\r0\t0\t1e+06\t-nan(ind)\t", 2));
    const std::string want = "秒(s),小时(h),\"ID6-a,b\",\"ID7-\"\"c\"\"\",\r\n0,0,1e+06,-nan(ind),\r\n";
    EXPECT_EQ(ToCsv(p), want);
    EXPECT_EQ(ToCsv(p, CsvOptions{true}), "\xEF\xBB\xBF" + want);
}

// The writer buffers its output: fields longer than its buffer, plain and
// quoted, and many rows across its edges come out whole and in order.
TEST(LogsCsv, LongFieldsAndManyRowsAcrossTheBuffer) {
    const std::string plain(1500000, 'x');
    const std::string quoted = std::string(1200000, 'y') + "\"";
    std::string log = "秒(s)\t" + plain + "\t" + quoted + "\t";
    std::string want = "秒(s)," + plain + ",\"" + quoted + "\"\",\r\n";
    for (int r = 0; r < 30000; ++r) {
        log += "\r" + std::to_string(r) + "\t" + std::to_string(r * 7) + "\t,\t";
        want += std::to_string(r) + "," + std::to_string(r * 7) + ",\",\",\r\n";
    }
    const LogParser p = Parse(Log(log, 4));
    ASSERT_EQ(p.records().size(), 30001u);
    EXPECT_TRUE(ToCsv(p) == want);
}

// A stream forgets each record once it is passed on: the CSV written as the
// records come, every field's number (read only when asked for), the problems
// (numbered over the whole file), the report and the unfinished tail are
// those of the whole parse, however the bytes arrive.
TEST(LogsCsv, StreamedRecordsAsFromTheWholeParse) {
    const std::string texts[] = {
        kSeries,
        kReport,
        // a short row, a row without its time, and an unfinished last row
        kHeader + kRow1 + "\r900\t0.25\t1.25" + kRow2 + "\rx\t1\t2\t3\t4\tTue Dec 15 10:21:03 2026" + kRow2 +
            "\r1800\t0.5\t1",
        kReport + "\r面ID\t7\t面网格数量(-)",
    };
    for (const std::string& text : texts) {
        for (int width : {2, 4}) {
            const std::string bytes = Log(text, width);
            const LogParser whole = Parse(bytes);
            std::vector<uint64_t> wholeValues;
            for (size_t i = 0; i < whole.records().size(); ++i)
                for (size_t k = 0; k <= whole.records().fieldCount(i); ++k)  // one past the fields: NaN
                    wholeValues.push_back(std::bit_cast<uint64_t>(whole.records().value(i, k)));
            for (size_t piece : {bytes.size(), size_t{1}, size_t{3}, size_t{7}}) {
                SCOPED_TRACE(std::to_string(width) + "-byte units in pieces of " + std::to_string(piece) + ": " +
                             text.substr(0, 20));
                std::ostringstream csv;
                std::vector<uint64_t> values;
                LogParser p;
                {
                    CsvWriter writer(csv, CsvOptions{true});
                    p.stream([&](const Records& r, size_t i) {
                        writer.row(r, i);
                        for (size_t k = 0; k <= r.fieldCount(i); ++k)
                            values.push_back(std::bit_cast<uint64_t>(r.value(i, k)));
                    });
                    for (size_t at = 0; at < bytes.size(); at += piece) p.feed(std::string_view(bytes).substr(at, piece));
                    p.finish();
                }
                EXPECT_EQ(csv.str(), ToCsv(whole, CsvOptions{true}));
                EXPECT_EQ(values, wholeValues);
                EXPECT_EQ(p.recordCount(), whole.records().size());
                EXPECT_LE(p.records().size(), 1u);
                EXPECT_EQ(p.problems(), whole.problems());
                EXPECT_EQ(p.tail(), whole.tail());
                EXPECT_EQ(p.report().clock, whole.report().clock);
                ASSERT_EQ(p.report().blocks.size(), whole.report().blocks.size());
                for (size_t b = 0; b < whole.report().blocks.size(); ++b) {
                    EXPECT_EQ(p.report().blocks[b].heading, whole.report().blocks[b].heading);
                    ASSERT_EQ(p.report().blocks[b].lines.size(), whole.report().blocks[b].lines.size());
                    for (size_t l = 0; l < whole.report().blocks[b].lines.size(); ++l)
                        EXPECT_EQ(p.report().blocks[b].lines[l].fields, whole.report().blocks[b].lines[l].fields);
                }
            }
        }
    }
}

#ifndef _WIN32
// hookwright-log --csv OUT writes as it reads: a log found faulty halfway
// leaves OUT as it was and nothing beside it; a whole one replaces OUT (its
// permissions kept) with what the whole parse gives.
TEST(LogsCli, CsvFileReplacedOnlyAfterAWholeRead) {
    const fs::path dir = fs::temp_directory_path() / ("hw-logs-cli-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const auto write = [](const fs::path& f, const std::string& bytes) {
        std::ofstream(f, std::ios::binary) << bytes;
    };
    const auto read = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto run = [&](const std::string& args, const std::string& errors = "/dev/null") {
        const std::string command = "cd '" + dir.string() + "' && '" HW_LOG_TOOL "' " + args + " 2>" + errors;
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string rows;
    for (int r = 0; r < 20000; ++r) rows += kRow1;  // CSV rows written before the fault
    const std::string good = Log(kHeader + rows + kRow2, 2);
    write(dir / "good.xls", good);
    write(dir / "bad.xls", Log(kHeader + rows, 2) + std::string(2, '\0') + Units(kRow2, 2));
    write(dir / "out.csv", "kept");
    fs::permissions(dir / "out.csv", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    EXPECT_EQ(run("bad.xls --csv out.csv", "streamed.txt"), 2);
    EXPECT_EQ(read(dir / "out.csv"), "kept");
    EXPECT_EQ(run("bad.xls --csv - >/dev/null", "whole.txt"), 2);  // parsed whole, as before
    EXPECT_NE(read(dir / "streamed.txt").find("record 20001 holds U+0000"), std::string::npos);
    EXPECT_EQ(read(dir / "streamed.txt"), read(dir / "whole.txt"));
    fs::remove(dir / "streamed.txt");
    fs::remove(dir / "whole.txt");
    EXPECT_EQ(run("empty.xls --csv out.csv"), 2);
    write(dir / "empty.xls", "\xFF\xFE");
    EXPECT_EQ(run("empty.xls --csv out.csv"), 2);
    EXPECT_EQ(read(dir / "out.csv"), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);

    EXPECT_EQ(run("good.xls --csv out.csv --bom"), 0);
    EXPECT_TRUE(read(dir / "out.csv") == ToCsv(Parse(good), CsvOptions{true}));
    EXPECT_EQ(fs::status(dir / "out.csv").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(run("good.xls --csv - > std.csv"), 0);
    EXPECT_TRUE(read(dir / "std.csv") == ToCsv(Parse(good)));
    // the log replaced by its own CSV
    EXPECT_EQ(run("good.xls --csv good.xls"), 0);
    EXPECT_TRUE(read(dir / "good.xls") == read(dir / "std.csv"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 5);
    fs::remove_all(dir);
}
#endif

// ---- following a file on disk ----

class LogsFollow : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hw-logs-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        file_ = dir_ / "Output_Boundary_Vars_Execute_at_End.xls";
        fs::remove(file_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    void Append(const std::string& bytes) {
        std::ofstream out(file_, std::ios::binary | std::ios::app);
        out << bytes;
    }
    void Create(const std::string& bytes) {  // w+ of a new run
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    fs::path dir_, file_;
};

TEST_P(LogsFollow, AppendedStepsAndRestarts) {
    const int w = GetParam();
    LogFollower f(file_);
    LogFollower::Step s = f.poll();
    EXPECT_TRUE(s.missing);

    Create(Log(kHeader, w));
    s = f.poll();
    EXPECT_EQ(s.bytesRead, fs::file_size(file_));
    EXPECT_EQ(f.parser().series().labels().size(), 6u);
    EXPECT_EQ(f.parser().series().rows(), 0u);

    // Each step's row arrives in pieces cut inside a unit.
    const std::string row = Units(kRow1, w);
    uint64_t size = fs::file_size(file_);
    for (size_t cut : {size_t(1), size_t(7), row.size() - 3, row.size()}) {
        const size_t done = static_cast<size_t>(fs::file_size(file_) - size);
        Append(row.substr(done, cut - done));
        s = f.poll();
        EXPECT_EQ(s.bytesRead, cut - done);
        EXPECT_FALSE(s.restarted);
        EXPECT_EQ(f.parser().series().rows(), cut == row.size() ? 1u : 0u) << cut;
    }
    EXPECT_EQ(f.parser().series().clock(0), "Tue Dec 15 10:20:53 2026");
    Append(Units(kRow2, w));
    s = f.poll();
    EXPECT_EQ(s.newRecords, 1u);
    EXPECT_EQ(f.parser().series().flowTime(1), 900.);
    s = f.poll();
    EXPECT_EQ(s.bytesRead, 0u);
    EXPECT_EQ(f.offset(), fs::file_size(file_));

    // Started anew, empty; then the same header and a longer first row, past the old offset.
    Create("");
    s = f.poll();
    EXPECT_TRUE(s.restarted);
    EXPECT_EQ(f.parser().records().size(), 0u);
    Create(Log(kHeader, w));
    f.poll();
    Append(Units("\r0\t0\t111111\t222222\t333333\tTue Dec 15 11:00:00 2026", w));
    EXPECT_FALSE(f.poll().restarted);
    ASSERT_EQ(f.parser().series().rows(), 1u);
    const uint64_t before = f.offset();
    // The new run has written more than the old one had between two polls.
    Create(Log(kHeader + "\r0\t0\t7\t8\t9\tTue Dec 15 12:00:00 2026\r900\t0.25\t7\t8\t9\tTue Dec 15 12:00:10 2026", w));
    ASSERT_GT(fs::file_size(file_), before);
    s = f.poll();
    EXPECT_TRUE(s.restarted);
    EXPECT_EQ(s.newRecords, 3u);
    ASSERT_EQ(f.parser().series().rows(), 2u);
    EXPECT_EQ(f.parser().series().value(0, 2), 7.);
    EXPECT_EQ(f.parser().series().clock(1), "Tue Dec 15 12:00:10 2026");

    fs::remove(file_);
    s = f.poll();
    EXPECT_TRUE(s.missing && s.restarted);
    EXPECT_EQ(f.parser().records().size(), 0u);
}

TEST_P(LogsFollow, ContentFaultHoldsUntilTheFileStartsAnew) {
    const int w = GetParam();
    Create(Log("hello\tworld\rmore", w));
    LogFollower f(file_);
    LogFollower::Step s = f.poll();
    EXPECT_NE(s.error.find("it begins with \"hello\""), std::string::npos) << s.error;
    Append(Units("\rstill more", w));
    // A file without a record end is named by its first field.
    const fs::path other = dir_ / "other.xls";
    std::ofstream(other, std::ios::binary) << Log("plain\ttext without a record end", w);
    EXPECT_NE(LogFollower(other).poll().error.find("it begins with \"plain\""), std::string::npos);
    s = f.poll();
    EXPECT_FALSE(s.error.empty());
    EXPECT_EQ(s.bytesRead, 0u);
    Create(Log(kSeries, w));
    s = f.poll();
    EXPECT_TRUE(s.restarted);
    EXPECT_EQ(s.error, "");
    EXPECT_EQ(f.parser().series().rows(), 2u);
}

INSTANTIATE_TEST_SUITE_P(UnitSizes, LogsFollow, testing::Values(2, 4),
                         [](const testing::TestParamInfo<int>& i) { return "Bytes" + std::to_string(i.param); });

}  // namespace
