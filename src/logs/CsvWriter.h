// CSV in UTF-8 of a parsed log: one row per whole record (a time series'
// header and rows; a report's lines as logged, headings included), every
// field as its text was logged, so no digit is lost. Fields are quoted as
// RFC 4180 asks, rows end with CR LF. The optional UTF-8 byte-order mark
// makes Excel read the Chinese labels as UTF-8.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "logs/LogParser.h"

namespace hw::logs {

struct CsvOptions {
    bool byteOrderMark = false;
};

void WriteCsv(const LogParser& log, std::ostream& out, const CsvOptions& options = {});

// Row by row, as a streaming parser passes its records (LogParser::stream).
// The text goes out in large pieces: a write per row or per field costs more
// than the formatting itself on a log of millions of fields.
class CsvWriter {
public:
    explicit CsvWriter(std::ostream& out, const CsvOptions& options = {});
    ~CsvWriter() { flush(); }
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    void row(const Records& records, size_t record);
    void flush();

private:
    void put(char c) {
        if (used_ == data_.size()) flush();
        data_[used_++] = c;
    }
    void put(std::string_view s);
    void field(std::string_view f);

    std::ostream& out_;
    std::string data_;
    size_t used_ = 0;
};
std::string ToCsv(const LogParser& log, const CsvOptions& options = {});

}  // namespace hw::logs
