// hw_logs_check: compares what the log reader and hookwright-log's CSV hold
// with what a run of the generated code logged, field by field.
//
//   hw_logs_check WCHAR_BYTES LOG.xls OUT.csv [--bom]
//
// The logged text is decoded here on its own terms, knowing the unit size of
// the run that wrote it (4: the mock on Linux, 2: under Wine): records at CR,
// fields at tab. The parser must have told the same unit size and hold every
// record with every field's text, and as its number exactly what strtod reads
// from that text (NaN where the text is none); the time series' labels, rows
// and wall clock, or the report's clock, headings and lines, must give back
// the records. The CSV (RFC 4180; with --bom it must begin with the UTF-8
// mark) must hold the same rows of the same texts. Exit 0 when all agree, 1
// with the differences, 2 on bad usage or an unreadable file.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "logs/LogParser.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ": cannot be read\n";
        std::exit(2);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The run's records: FF FE, units of the given size, records at CR (the run
// writes one before each record but the first), fields at tab.
Rows Logged(const std::string& b, int width) {
    if (b.size() < 2 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xFE ||
        (b.size() - 2) % width) {
        std::cerr << "the logged file is not FF FE and whole " << width << "-byte units\n";
        std::exit(2);
    }
    Rows rows(1, std::vector<std::string>(1));
    for (size_t i = 2; i < b.size(); i += width) {
        char32_t c = 0;
        for (int k = width - 1; k >= 0; --k) c = c << 8 | static_cast<unsigned char>(b[i + k]);
        if (width == 2 && c >= 0xD800 && c < 0xDC00) {
            const char32_t lo = static_cast<unsigned char>(b[i + 2]) | static_cast<unsigned char>(b[i + 3]) << 8;
            c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
            i += 2;
        }
        if (c == U'\r') rows.emplace_back(1);
        else if (c == U'\t') rows.back().emplace_back();
        else Utf8(rows.back().back(), c);
    }
    if (rows[0] == std::vector<std::string>(1)) rows.erase(rows.begin());  // a report without the wall clock
    return rows;
}

Rows Csv(const std::string& s, size_t start) {
    Rows rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false, any = false;
    for (size_t i = start; i < s.size(); ++i) {
        const char c = s[i];
        if (quoted) {
            if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') field += '"', ++i;
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field), field.clear();
        } else if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
            row.push_back(field), field.clear();
            rows.push_back(row), row.clear();
            ++i;
            any = false;
            continue;
        } else {
            field += c;
        }
        any = true;
    }
    if (any) rows.push_back({"(a last row without CR LF)"});
    return rows;
}

class Differences {
public:
    explicit Differences(std::string where) : where_(std::move(where)) {}
    void add(const std::string& d) {
        if (++count_ <= 8) std::cerr << where_ << ": " << d << "\n";
    }
    int count() const { return count_; }

private:
    std::string where_;
    int count_ = 0;
};

std::string At(size_t r, size_t k) { return "record " + std::to_string(r + 1) + ", field " + std::to_string(k + 1); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && std::string(argv[4]) == "--bom")) {
        std::cerr << "usage: hw_logs_check WCHAR_BYTES LOG.xls OUT.csv [--bom]\n";
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const std::string log = argv[2], csvPath = argv[3];
    const bool bom = argc == 5;
    const Rows want = Logged(Read(log), width);
    Differences d(log);

    using namespace hw::logs;
    LogParser p;
    try {
        p = ParseLogFile(log);
    } catch (const LogError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    if (p.encoding() != (width == 2 ? Encoding::Utf16 : Encoding::Utf32))
        d.add(std::string("read as ") + EncodingName(p.encoding()));
    const Records& got = p.records();
    if (got.size() != want.size())
        d.add("the parser has " + std::to_string(got.size()) + " records, the run logged " + std::to_string(want.size()));
    size_t fields = 0;
    for (size_t r = 0; r < std::min(got.size(), want.size()); ++r) {
        if (got.fieldCount(r) != want[r].size())
            d.add("record " + std::to_string(r + 1) + ": the parser has " + std::to_string(got.fieldCount(r)) +
                  " fields, the run logged " + std::to_string(want[r].size()));
        for (size_t k = 0; k < want[r].size(); ++k, ++fields) {
            const std::string& text = want[r][k];
            if (got.text(r, k) != text) d.add(At(r, k) + ": the parser has \"" + std::string(got.text(r, k)) + "\", the run logged \"" + text + "\"");
            char* end = nullptr;
            const double v = text.empty() ? NAN : std::strtod(text.c_str(), &end);
            const bool number = !text.empty() && *end == 0;
            const double g = got.value(r, k);
            if (number ? !(g == v || (std::isnan(g) && std::isnan(v))) : !std::isnan(g))
                d.add(At(r, k) + ": the parser's number " + std::to_string(g) + " for \"" + text + "\"");
        }
    }
    // The models give back the records.
    Rows model;
    if (p.kind() == LogKind::TimeSeries) {
        const TimeSeries s = p.series();
        model.push_back(s.labels());
        for (size_t r = 0; r < s.rows(); ++r) {
            model.emplace_back();
            for (size_t k = 0; k < s.fieldCount(r); ++k) model.back().emplace_back(s.text(r, k));
            if (s.clockColumn() >= 0 && s.clock(r) != want[r + 1].back()) d.add("row " + std::to_string(r + 1) + ": wall clock");
        }
        if (log.find("Execute_at_End") == std::string::npos) d.add("read as a time series");
    } else if (p.kind() == LogKind::Report) {
        const Report& rep = p.report();
        if (!rep.clock.empty()) model.push_back({"记录时刻", rep.clock});
        for (const auto& b : rep.blocks) {
            if (!b.heading.empty()) model.push_back({"******" + b.heading + "******"});
            for (const auto& l : b.lines) model.push_back(l.fields);
        }
        if (log.find("On_Demand") == std::string::npos) d.add("read as a report");
    } else {
        d.add("of no kind");
    }
    if (model != want) d.add(std::string("the ") + KindName(p.kind()) + " model does not give back the logged records");
    if (!p.tail().empty()) d.add("an unfinished last record: " + p.tail());

    const std::string csv = Read(csvPath);
    const bool marked = csv.rfind("\xEF\xBB\xBF", 0) == 0;
    if (marked != bom) d.add(bom ? "the CSV lacks the UTF-8 mark" : "the CSV begins with a mark");
    const Rows rows = Csv(csv, marked ? 3 : 0);
    if (rows.size() != want.size())
        d.add("the CSV has " + std::to_string(rows.size()) + " rows, the run logged " + std::to_string(want.size()) + " records");
    for (size_t r = 0; r < std::min(rows.size(), want.size()); ++r) {
        if (rows[r].size() != want[r].size()) d.add("CSV row " + std::to_string(r + 1) + ": " + std::to_string(rows[r].size()) + " fields");
        for (size_t k = 0; k < std::min(rows[r].size(), want[r].size()); ++k)
            if (rows[r][k] != want[r][k]) d.add("CSV " + At(r, k) + ": \"" + rows[r][k] + "\", the run logged \"" + want[r][k] + "\"");
    }
    if (d.count()) return 1;
    std::cout << log << ": " << KindName(p.kind()) << ", " << want.size() << " records, " << fields
              << " fields agree (parser and CSV)\n";
    return 0;
}
