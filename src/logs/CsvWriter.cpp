/*
 * Turns parsed records into CSV text through one large buffer. WriteCsv walks the records, row
 * joins their fields with commas, and field decides on quoting. Both forms of put fill data_,
 * whose first used_ bytes still wait for out_. The destructor sends the rest, so out_ has the
 * whole text only once the writer is flushed or gone.
 */
#include "logs/CsvWriter.h"

#include <array>
#include <sstream>

namespace hw::logs {

namespace {

// Bytes that make a field quoted.
constexpr std::array<bool, 256> kQuoted = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {',', '"', '\r', '\n'}) t[c] = true;
    return t;
}();

constexpr size_t kBufferSize = size_t{1} << 20;

}  // namespace

CsvWriter::CsvWriter(std::ostream& out, const CsvOptions& options) : out_(out) {
    data_.resize(kBufferSize);
    if (options.byteOrderMark) put("\xEF\xBB\xBF");
}

void CsvWriter::put(std::string_view s) {
    // used_ stays within data_.size(), so the subtraction cannot wrap. A text larger than the
    // whole buffer goes straight to out_, after the flush that keeps the order.
    if (s.size() > data_.size() - used_) {
        flush();
        if (s.size() > data_.size()) {
            out_.write(s.data(), static_cast<std::streamsize>(s.size()));
            return;
        }
    }
    s.copy(data_.data() + used_, s.size());
    used_ += s.size();
}

void CsvWriter::flush() {
    if (used_) out_.write(data_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
}

void CsvWriter::field(std::string_view f) {
    size_t i = 0;
    while (i < f.size() && !kQuoted[static_cast<unsigned char>(f[i])]) ++i;
    if (i == f.size()) {
        put(f);
        return;
    }
    put('"');
    for (char c : f) {
        // A quote within a quoted field is doubled: a"b becomes "a""b".
        if (c == '"') put('"');
        put(c);
    }
    put('"');
}

void CsvWriter::row(const Records& records, size_t record) {
    const size_t n = records.fieldCount(record);
    for (size_t k = 0; k < n; ++k) {
        if (k) put(',');
        field(records.text(record, k));
    }
    put("\r\n");
}

void WriteCsv(const LogParser& log, std::ostream& out, const CsvOptions& options) {
    CsvWriter writer(out, options);
    const Records& r = log.records();
    for (size_t i = 0; i < r.size(); ++i) writer.row(r, i);
}

std::string ToCsv(const LogParser& log, const CsvOptions& options) {
    std::ostringstream s;
    WriteCsv(log, s, options);
    return s.str();
}

}  // namespace hw::logs
