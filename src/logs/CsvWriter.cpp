#include "logs/CsvWriter.h"

#include <sstream>

namespace hw::logs {

namespace {

void Field(std::string& out, std::string_view f) {
    if (f.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += f;
        return;
    }
    out += '"';
    for (char c : f) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

void WriteCsv(const LogParser& log, std::ostream& out, const CsvOptions& options) {
    if (options.byteOrderMark) out << "\xEF\xBB\xBF";
    const Records& r = log.records();
    std::string line;
    for (size_t i = 0; i < r.size(); ++i) {
        line.clear();
        const size_t n = r.fieldCount(i);
        for (size_t k = 0; k < n; ++k) {
            if (k) line += ',';
            Field(line, r.text(i, k));
        }
        line += "\r\n";
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

std::string ToCsv(const LogParser& log, const CsvOptions& options) {
    std::ostringstream s;
    WriteCsv(log, s, options);
    return s.str();
}

}  // namespace hw::logs
