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

// The CSV text goes out in large pieces: a write per row or per field costs
// more than the formatting itself on a log of millions of fields.
class Buffer {
public:
    explicit Buffer(std::ostream& out) : out_(out) { data_.resize(kSize); }
    ~Buffer() { Flush(); }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    void Put(char c) {
        if (used_ == kSize) Flush();
        data_[used_++] = c;
    }
    void Put(std::string_view s) {
        if (s.size() > kSize - used_) {
            Flush();
            if (s.size() > kSize) {
                out_.write(s.data(), static_cast<std::streamsize>(s.size()));
                return;
            }
        }
        s.copy(data_.data() + used_, s.size());
        used_ += s.size();
    }
    void Flush() {
        if (used_) out_.write(data_.data(), static_cast<std::streamsize>(used_));
        used_ = 0;
    }

private:
    static constexpr size_t kSize = size_t{1} << 20;
    std::ostream& out_;
    std::string data_;
    size_t used_ = 0;
};

void Field(Buffer& out, std::string_view f) {
    size_t i = 0;
    while (i < f.size() && !kQuoted[static_cast<unsigned char>(f[i])]) ++i;
    if (i == f.size()) {
        out.Put(f);
        return;
    }
    out.Put('"');
    for (char c : f) {
        if (c == '"') out.Put('"');
        out.Put(c);
    }
    out.Put('"');
}

}  // namespace

void WriteCsv(const LogParser& log, std::ostream& out, const CsvOptions& options) {
    Buffer buffer(out);
    if (options.byteOrderMark) buffer.Put("\xEF\xBB\xBF");
    const Records& r = log.records();
    for (size_t i = 0; i < r.size(); ++i) {
        const size_t n = r.fieldCount(i);
        for (size_t k = 0; k < n; ++k) {
            if (k) buffer.Put(',');
            Field(buffer, r.text(i, k));
        }
        buffer.Put("\r\n");
    }
}

std::string ToCsv(const LogParser& log, const CsvOptions& options) {
    std::ostringstream s;
    WriteCsv(log, s, options);
    return s.str();
}

}  // namespace hw::logs
