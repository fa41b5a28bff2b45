// CSV in UTF-8 of a parsed log: one row per whole record (a time series'
// header and rows; a report's lines as logged, headings included), every
// field as its text was logged, so no digit is lost. Fields are quoted as
// RFC 4180 asks, rows end with CR LF. The optional UTF-8 byte-order mark
// makes Excel read the Chinese labels as UTF-8.
#pragma once

#include <ostream>
#include <string>

#include "logs/LogParser.h"

namespace hw::logs {

struct CsvOptions {
    bool byteOrderMark = false;
};

void WriteCsv(const LogParser& log, std::ostream& out, const CsvOptions& options = {});
std::string ToCsv(const LogParser& log, const CsvOptions& options = {});

}  // namespace hw::logs
