#include "logs/LogParser.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

namespace hw::logs {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::string_view kSeconds = "秒(s)";
constexpr std::string_view kClockLabel = "记录时刻";
constexpr std::string_view kStars = "******";
constexpr size_t kMaxProblems = 20;

double Number(std::string_view s) {
    if (s.empty()) return kNaN;
    double v;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // out of range still names a number: keep what the text says
    if (end != s.data() + s.size() || (ec != std::errc() && ec != std::errc::result_out_of_range)) return kNaN;
    return v;
}

bool IsHeading(std::string_view s) {
    return s.size() > 2 * kStars.size() && s.starts_with(kStars) && s.ends_with(kStars);
}

// At most about n bytes of UTF-8 text, cut at a character boundary.
std::string Shorten(std::string_view s, size_t n = 60) {
    if (s.size() <= n) return std::string(s);
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return std::string(s.substr(0, n)) + "...";
}

LogKind KindOf(std::string_view first) {
    if (first == kSeconds) return LogKind::TimeSeries;
    if (first == kClockLabel || IsHeading(first)) return LogKind::Report;
    return LogKind::Unknown;
}

}  // namespace

const char* KindName(LogKind k) {
    switch (k) {
        case LogKind::TimeSeries: return "time series";
        case LogKind::Report: return "report";
        default: return "unknown";
    }
}

bool IsWallClock(std::string_view s) {
    static constexpr std::string_view form = "Aaa Aaa _9 99:99:99 9999";
    if (s.size() != form.size()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        bool ok;
        switch (form[i]) {
            case 'A': ok = c >= 'A' && c <= 'Z'; break;
            case 'a': ok = c >= 'a' && c <= 'z'; break;
            case '_': ok = c == ' ' || (c >= '0' && c <= '9'); break;
            case '9': ok = c >= '0' && c <= '9'; break;
            default: ok = c == form[i];
        }
        if (!ok) return false;
    }
    return true;
}

// ---- Records, TimeSeries, ReportLine ----

std::string_view Records::text(size_t record, size_t field) const {
    if (field >= fieldCount(record)) return {};
    const size_t f = first(record) + field;
    return std::string_view(text_).substr(fieldBegin(f), fieldEnd_[f] - fieldBegin(f));
}

double Records::value(size_t record, size_t field) const {
    return field < fieldCount(record) ? values_[first(record) + field] : kNaN;
}

std::vector<std::string> Records::fields(size_t record) const {
    std::vector<std::string> out;
    for (size_t k = 0; k < fieldCount(record); ++k) out.emplace_back(text(record, k));
    return out;
}

int TimeSeries::clockColumn() const {
    const size_t n = columns();
    for (size_t k = 0; k < n; ++k)
        if (r_.text(0, k) == kClockLabel) return static_cast<int>(k);
    return -1;
}

std::string_view TimeSeries::clock(size_t row) const {
    const int k = clockColumn();
    return k < 0 ? std::string_view() : text(row, static_cast<size_t>(k));
}

std::vector<std::pair<std::string, std::string>> ReportLine::pairs() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t k = 0; k + 1 < fields.size(); k += 2) out.emplace_back(fields[k], fields[k + 1]);
    return out;
}

bool ReportLine::perId() const {
    if (fields.empty()) return false;
    const std::string_view first = fields[0];
    if (first == "面ID" || first == "体ID") return true;
    return first.starts_with("ID") && first.find('-') != std::string_view::npos;
}

// ---- LogParser ----

void LogParser::fail(const std::string& what) const { throw LogError(what); }

void LogParser::note(std::string text) {
    if (problems_.size() < kMaxProblems) problems_.push_back(std::move(text));
    ++problemCount_;
}

void LogParser::decide(bool final) {
    encoding_ = DetectUnits(std::string_view(head_).substr(2), final);
}

void LogParser::feed(std::string_view bytes) {
    fed_ += bytes.size();
    if (encoding_ != Encoding::Unknown) {
        consumeBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        return;
    }
    head_.append(bytes);
    CheckMark(head_);
    if (head_.size() < 2) return;
    decide(false);
    if (encoding_ == Encoding::Unknown) return;
    std::string head;
    head.swap(head_);
    consumeBytes(reinterpret_cast<const unsigned char*>(head.data()) + 2, head.size() - 2);
}

void LogParser::consumeBytes(const unsigned char* p, size_t n) {
    const size_t width = encoding_ == Encoding::Utf32 ? 4 : 2;
    if (carried_) {
        while (carried_ < static_cast<int>(width) && n) {
            carry_[carried_++] = *p++;
            --n;
        }
        if (carried_ < static_cast<int>(width)) return;
        carried_ = 0;
        width == 4 ? consume<4>(carry_, 4) : consume<2>(carry_, 2);
    }
    const size_t whole = n / width * width;
    width == 4 ? consume<4>(p, whole) : consume<2>(p, whole);
    for (size_t i = whole; i < n; ++i) carry_[carried_++] = p[i];
}

template <int Width>
void LogParser::consume(const unsigned char* p, size_t n) {
    std::string& text = records_.text_;
    for (size_t i = 0; i < n; i += Width) {
        uint32_t c;
        if constexpr (Width == 4) {
            c = p[i] | p[i + 1] << 8 | p[i + 2] << 16 | static_cast<uint32_t>(p[i + 3]) << 24;
        } else {
            c = p[i] | p[i + 1] << 8;
            if (highSurrogate_) {
                if (c < 0xDC00 || c > 0xDFFF)
                    fail("not a logging file of the generated code: record " + std::to_string(recordNumber_ + 1) +
                         " holds half of a UTF-16 surrogate pair");
                c = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00);
                highSurrogate_ = 0;
            } else if (c >= 0xD800 && c < 0xDC00) {
                highSurrogate_ = c;
                continue;
            }
        }
        // the common case: a printable ASCII character of a field
        if (c >= 0x20 && c < 0x80 && !settled_) {
            afterCr_ = false;
            text += static_cast<char>(c);
            continue;
        }
        unit(c);
    }
}

void LogParser::unit(uint32_t c) {
    if (settled_) {
        settled_ = false;
        if (c != '\r' && c != '\n') reopen();
    }
    switch (c) {
        case '\t':
            afterCr_ = false;
            endField();
            return;
        case '\r':
            endRecord();
            afterCr_ = true;
            return;
        case '\n':
            if (!afterCr_) endRecord();
            afterCr_ = false;
            return;
        default: break;
    }
    afterCr_ = false;
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
        fail("not a logging file of the generated code: record " + std::to_string(recordNumber_ + 1) + " holds " +
             hex + ", which is not a character");
    }
    AppendUtf8(records_.text_, c);
}

void LogParser::endField() {
    const size_t begin = records_.fieldBegin(records_.fieldEnd_.size());
    records_.fieldEnd_.push_back(records_.text_.size());
    records_.values_.push_back(Number(std::string_view(records_.text_).substr(begin)));
}

size_t LogParser::pendingFields() const {
    return records_.fieldEnd_.size() - (records_.recordEnd_.empty() ? 0 : records_.recordEnd_.back());
}

std::string_view LogParser::pendingText() const {
    return std::string_view(records_.text_).substr(records_.fieldBegin(records_.fieldEnd_.size()));
}

void LogParser::endRecord() {
    ++recordNumber_;
    if (pendingFields() == 0 && pendingText().empty()) return;  // an empty record
    endField();
    commit();
}

void LogParser::commit() {
    records_.recordEnd_.push_back(records_.fieldEnd_.size());
    const size_t r = records_.size() - 1;
    problemsBefore_ = problems_.size();
    problemCountBefore_ = problemCount_;
    if (r == 0) {
        kind_ = KindOf(records_.text(0, 0));
        if (kind_ == LogKind::Unknown)
            fail("not a logging file of the generated code: it begins with \"" + Shorten(records_.text(0, 0)) +
                 "\" (a time series begins with 秒(s), a report with 记录时刻 or a ****** heading)");
    }
    if (kind_ == LogKind::TimeSeries) {
        if (r == 0) return;
        const size_t columns = records_.fieldCount(0), got = records_.fieldCount(r);
        const std::string where = "row " + std::to_string(r) + " (flow time " + std::string(records_.text(r, 0)) + ")";
        if (got != columns)
            note(where + " has " + std::to_string(got) + " fields, the header " + std::to_string(columns));
        if (std::isnan(records_.value(r, 0)) || std::isnan(records_.value(r, 1)))
            note("row " + std::to_string(r) + " does not begin with its flow time and hour: \"" +
                 Shorten(records_.text(r, 0)) + "\"");
        return;
    }
    std::vector<std::string> fields = records_.fields(r);
    if (r == 0 && fields[0] == kClockLabel) {
        report_.clock = fields.size() > 1 ? fields[1] : std::string();
        return;
    }
    if (fields.size() == 1 && IsHeading(fields[0])) {
        const std::string_view inner = std::string_view(fields[0]).substr(kStars.size());
        report_.blocks.push_back(ReportBlock{std::string(inner.substr(0, inner.size() - kStars.size())), {}});
        return;
    }
    if (report_.blocks.empty()) report_.blocks.emplace_back();
    report_.blocks.back().lines.push_back(ReportLine{std::move(fields)});
}

// Undoes the commit of a record that looked whole but goes on.
void LogParser::reopen() {
    const size_t r = records_.size() - 1;
    if (kind_ == LogKind::Report) {
        if (r == 0 && records_.text(0, 0) == kClockLabel) {
            report_.clock.clear();
        } else if (records_.fieldCount(r) == 1 && IsHeading(records_.text(r, 0))) {
            report_.blocks.pop_back();
        } else {
            auto& lines = report_.blocks.back().lines;
            lines.pop_back();
            if (lines.empty() && report_.blocks.back().heading.empty()) report_.blocks.pop_back();
        }
    }
    problems_.resize(problemsBefore_);
    problemCount_ = problemCountBefore_;
    records_.recordEnd_.pop_back();
    records_.fieldEnd_.pop_back();
    records_.values_.pop_back();
    if (records_.size() == 0) kind_ = LogKind::Unknown;
}

bool LogParser::tailWhole(bool atEnd) const {
    const size_t n = pendingFields();
    const std::string_view last = pendingText();
    if (n == 0 && last.empty()) return false;
    const bool header = records_.size() == 0;
    const LogKind kind = header ? KindOf(n ? records_.text_.substr(0, records_.fieldEnd_[0]) : std::string(last)) : kind_;
    if (kind == LogKind::TimeSeries) {
        if (header) return atEnd || (n >= 2 && (last.empty() || last == kClockLabel));
        const size_t columns = records_.fieldCount(0);
        if (n + 1 != columns) return false;
        const bool clockLast = !records_.text(0, columns - 1).empty();
        if (atEnd) return clockLast ? !last.empty() : last.empty();
        return clockLast ? IsWallClock(last) : last.empty();
    }
    if (kind == LogKind::Report) {
        if (atEnd) return true;
        if (n == 0) return IsHeading(last);
        return n % 2 == 1 && !last.empty();
    }
    return atEnd;  // the commit names what the file is not
}

void LogParser::settle() {
    if (settled_ || carried_ || highSurrogate_ || !tailWhole(false)) return;
    endField();
    commit();
    settled_ = true;
}

void LogParser::finish() {
    if (encoding_ == Encoding::Unknown) {
        if (head_.size() < 2) {
            if (!head_.empty()) fail("the file ends inside its byte-order mark");
            return;
        }
        decide(true);
        std::string head;
        head.swap(head_);
        consumeBytes(reinterpret_cast<const unsigned char*>(head.data()) + 2, head.size() - 2);
    }
    if (settled_ || carried_ || highSurrogate_ || !tailWhole(true)) return;
    endField();
    commit();
    settled_ = true;
}

std::string LogParser::tail() const {
    std::string out;
    const size_t n = pendingFields();
    if (settled_ || (n == 0 && pendingText().empty())) return out;
    const size_t first = records_.fieldEnd_.size() - n;
    for (size_t f = first; f < records_.fieldEnd_.size(); ++f) {
        out += std::string_view(records_.text_).substr(records_.fieldBegin(f), records_.fieldEnd_[f] - records_.fieldBegin(f));
        out += '\t';
    }
    out += pendingText();
    return out;
}

LogParser ParseLogFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LogError(path + ": cannot be opened");
    LogParser parser;
    std::string buffer(1 << 20, '\0');
    try {
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto got = in.gcount();
            if (got > 0) parser.feed(std::string_view(buffer.data(), static_cast<size_t>(got)));
        }
        if (in.bad()) throw LogError("read error");
        parser.finish();
    } catch (const LogError& e) {
        throw LogError(path + ": " + e.what());
    }
    return parser;
}

}  // namespace hw::logs
