// Incremental reader of one logging file: bytes in (a whole file, or the new
// bytes of a file being appended to), complete records out, read as a time
// series (the end-of-step files) or a report (the on-demand files).
//
// Records begin with CR and fields are split at tab; CR LF and LF also end a
// record (files saved by another program), and empty records are skipped. A
// record counts only when it is whole: when the next record has begun, or it
// has the shape of a whole one (a time-series row with every column and its
// wall clock; a report line of whole label/value pairs or a heading).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "logs/Decode.h"

namespace hw::logs {

enum class LogKind { Unknown, TimeSeries, Report };

const char* KindName(LogKind k);

// The committed records: every field's text (UTF-8) and its number (NaN when
// the text is not one).
class Records {
public:
    size_t size() const { return recordEnd_.size(); }
    size_t fieldCount(size_t record) const { return record < size() ? recordEnd_[record] - first(record) : 0; }
    // "" and NaN past the records or the record's fields
    std::string_view text(size_t record, size_t field) const;
    double value(size_t record, size_t field) const;
    std::vector<std::string> fields(size_t record) const;

private:
    friend class LogParser;
    size_t first(size_t record) const { return record ? recordEnd_[record - 1] : 0; }
    size_t fieldBegin(size_t field) const { return field ? fieldEnd_[field - 1] : 0; }
    // Room for at least n more bytes at used_; returns where they go.
    char* room(size_t n);
    std::string text_;                // the text is text_[0, used_); the rest is room
    size_t used_ = 0;
    std::vector<size_t> fieldEnd_;    // end of each field in text_
    std::vector<double> values_;      // per field, unless read when asked for
    bool valuesAsked_ = false;        // a stream's: most fields' numbers are never asked for
    std::vector<size_t> recordEnd_;   // end of each record in fieldEnd_
};

// An end-of-step file: a header of labels, then one row per logged step
// (flow time, hour, the values, and the wall clock when it is logged). A view
// of the parser's records: valid while that parser lives where it is.
class TimeSeries {
public:
    explicit TimeSeries(const Records& r) : r_(r) {}
    std::vector<std::string> labels() const { return r_.size() ? r_.fields(0) : std::vector<std::string>{}; }
    size_t columns() const { return r_.size() ? r_.fieldCount(0) : 0; }
    size_t rows() const { return r_.size() ? r_.size() - 1 : 0; }
    size_t fieldCount(size_t row) const { return r_.fieldCount(row + 1); }
    double value(size_t row, size_t column) const { return r_.value(row + 1, column); }
    std::string_view text(size_t row, size_t column) const { return r_.text(row + 1, column); }
    double flowTime(size_t row) const { return value(row, 0); }
    double hour(size_t row) const { return value(row, 1); }
    // The column labelled 记录时刻, or -1 when the wall clock is not logged.
    int clockColumn() const;
    std::string_view clock(size_t row) const;

private:
    const Records& r_;
};

// An on-demand file: the wall clock, then blocks under headings such as
// ******遍历面基本信息******, each of lines of label/value pairs (one pair, or a
// row of an ID's values) or of a lone label.
struct ReportLine {
    std::vector<std::string> fields;
    // Label and value pairs of the line, in order (a lone trailing label is left out).
    std::vector<std::pair<std::string, std::string>> pairs() const;
    // A line of one ID's values: 面ID/体ID first, or the label ID<id>-<category>.
    bool perId() const;
};

struct ReportBlock {
    std::string heading;  // without the asterisks; "" for lines before the first heading
    std::vector<ReportLine> lines;
};

struct Report {
    std::string clock;  // 记录时刻, "" when not logged
    std::vector<ReportBlock> blocks;
};

// True for the 24 characters of asctime without its line feed.
bool IsWallClock(std::string_view s);

// Called with each record as it is committed (its index in the records).
using RecordSink = std::function<void(const Records& records, size_t record)>;

class LogParser {
public:
    // Feeds the next bytes of the file. Throws LogError when the content is
    // not such a log; the parser is then to be reset.
    void feed(std::string_view bytes);
    // The end of the file: the last record counts when it is whole; an
    // unfinished one is left out and kept in tail().
    void finish();
    // Counts a last record that has the shape of a whole one (see above); a
    // record counted so that goes on after all is taken back. For a follower.
    void settle();
    void reset() { *this = LogParser(); }
    // Passes each record to `sink` as it is committed and then forgets it,
    // the first record (a series' header) excepted: for one pass over a whole
    // file (no settle()) in little memory. records() then holds the first
    // record only; the report, the problems and tail() are whole. A field's
    // number is read when value() asks for it. Before the first feed().
    void stream(RecordSink sink) {
        sink_ = std::move(sink);
        records_.valuesAsked_ = true;
    }
    // Room for a file of about this many bytes, taken before it is read.
    void reserve(uint64_t fileBytes);

    Encoding encoding() const { return encoding_; }
    LogKind kind() const { return kind_; }
    uint64_t bytesFed() const { return fed_; }
    const Records& records() const { return records_; }
    // The records committed, those forgotten in a stream included.
    size_t recordCount() const { return records_.size() + dropped_; }
    TimeSeries series() const { return TimeSeries(records_); }
    const Report& report() const { return report_; }
    // The record being written (fields joined by tab), "" when there is none.
    std::string tail() const;
    // Faults found in whole records (a row with other columns than the header,
    // a row that does not begin with its time); the first few of them.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    void consumeBytes(const unsigned char* p, size_t n);
    template <int Width>
    void consume(const unsigned char* p, size_t n);
    void unit(uint32_t c);
    void endField();
    void endRecord();
    size_t pendingFields() const;
    std::string_view pendingText() const;
    bool tailWhole(bool atEnd) const;
    void commit();
    void forgetLast();
    void reopen();
    void checkStart() const;
    void decide(bool final);
    void note(std::string text);
    [[noreturn]] void fail(const std::string& what) const;

    Encoding encoding_ = Encoding::Unknown;
    LogKind kind_ = LogKind::Unknown;
    uint64_t fed_ = 0;
    std::string head_;         // bytes before the unit size is known
    unsigned char carry_[4];   // a unit split between two feeds
    int carried_ = 0;
    uint32_t highSurrogate_ = 0;
    bool settled_ = false;     // the last record was counted by its shape
    Records records_;
    RecordSink sink_;
    size_t dropped_ = 0;       // records passed to the sink and forgotten
    Report report_;
    std::vector<std::string> problems_;
    size_t problemCount_ = 0;
    size_t problemsBefore_ = 0, problemCountBefore_ = 0;  // before the last commit
};

// Reads and parses a whole file; LogError names the file.
LogParser ParseLogFile(const std::filesystem::path& path);
// The same, passing the records to `sink` as they come (LogParser::stream).
LogParser ParseLogFile(const std::filesystem::path& path, RecordSink sink);

}  // namespace hw::logs
