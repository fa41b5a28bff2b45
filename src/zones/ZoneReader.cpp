/*
 * Lists the cell and face zones of a mesh or case file, with id, name, type and element count,
 * while passing over the grid data itself. ReadZones and ParseZones look at the leading bytes,
 * hand HDF5 data to separate functions and otherwise choose a Source for plain or gzip data. An
 * Input buffers that Source, and a Parser walks the parenthesised sections from front to back,
 * adding counts per zone and noting names as they turn up. The two are joined only once the whole
 * input has been read, because names and grid sections may come in either order. Any problem ends
 * the run with a ZoneError that carries the caller's name for the input. Sources and the Parser
 * keep references to that name, so it has to outlive them.
 */
#include "zones/ZoneReader.h"

#include "Detail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <zlib.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

namespace hw {
namespace {

#ifdef _WIN32
// The C runtime's descriptors in binary mode, 64-bit offsets and UTF-8 names.
int OpenForReading(const std::string& path) {
    // The first call, with no output buffer, only measures the name in UTF-16 units; the second
    // fills a string of that size.
    const int n = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), n);
    return ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY);
}
// An offset above LLONG_MAX would turn negative in the cast, so it is refused before the call.
bool SeekTo(int fd, uint64_t offset) {
    return offset <= static_cast<uint64_t>(LLONG_MAX) && ::_lseeki64(fd, static_cast<long long>(offset), SEEK_SET) >= 0;
}
// The first bytes, leaving the descriptor at the start.
ssize_t ReadHead(int fd, uint8_t* out, size_t n) {
    // This read moves the descriptor, so it has to be set back to 0: whichever source is built
    // next starts from the current position. A failed seek counts as a failed read.
    const int got = ::_read(fd, out, static_cast<unsigned>(n));
    return got >= 0 && !SeekTo(fd, 0) ? -1 : got;
}
// Gives the Windows build the function of this name that Input::Find calls; the result points into
// hay, or is null when the needle does not occur.
const void* memmem(const void* hay, size_t hayLen, const void* needle, size_t needleLen) {
    const std::string_view h(static_cast<const char*>(hay), hayLen);
    const size_t at = h.find(std::string_view(static_cast<const char*>(needle), needleLen));
    return at == std::string_view::npos ? nullptr : h.data() + at;
}
#else
int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }
bool SeekTo(int fd, uint64_t offset) {
    // lseek reports failure as -1 in off_t, hence the comparison with that value rather than a
    // sign test.
    return offset <= static_cast<uint64_t>(LLONG_MAX) &&
           ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) != static_cast<off_t>(-1);
}
ssize_t ReadHead(int fd, uint8_t* out, size_t n) {
    ssize_t got;
    do {
        // pread takes its own offset and leaves the descriptor's position alone, so no seek back
        // is needed. A call interrupted by a signal is simply repeated.
        got = ::pread(fd, out, n, 0);
    } while (got < 0 && errno == EINTR);
    return got;
}
#endif

}  // namespace
}  // namespace hw

namespace hw {
namespace {

constexpr size_t kBufferSize = size_t{128} << 10;  // fits the second-level cache: the scan reads what read() just copied
// Far above any real mesh; keeps the memory bounded whatever the file holds.
constexpr size_t kMaxZones = 100000;
// Compared byte for byte, including case and single spaces; the section number and ')' that follow
// it are checked separately by MatchIndexClose.
constexpr std::string_view kBinaryEnd = "End of Binary Section";
constexpr uint8_t kGzipMagic[2] = {0x1f, 0x8b};
constexpr uint8_t kHdf5Magic[8] = {0x89, 'H', 'D', 'F', '\r', '\n', 0x1a, '\n'};

// Puts a byte from Input::Peek or Get into words for an error message. Negative means the end of
// the input, printable ASCII is quoted, and the rest is given in hex, so a tab reads as "byte
// 0x09".
std::string Describe(int c) {
    if (c < 0) return "the end of the file";
    if (c >= 0x20 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
    char text[16];
    std::snprintf(text, sizeof text, "0x%02x", static_cast<unsigned>(c & 0xff));
    return std::string("byte ") + text;
}

// ---------------------------------------------------------------------------
// Byte sources. Seek is offered by the sources that can move without reading,
// which is what keeps a binary file's time independent of its data sections.

class Source {
public:
    virtual ~Source() = default;
    // May return fewer bytes than asked for, but 0 must mean the end, because Input never reads
    // again after it.
    virtual size_t Read(uint8_t* out, size_t n) = 0;  // 0 at the end
    // The offset is absolute. A source that returns false must not have moved, since Input::Skip
    // then reads on from where the source stood.
    virtual bool Seek(uint64_t) { return false; }
};

// Owns the descriptor and closes it in the destructor, so ReadZones must not close it once this
// object exists.
class FdSource : public Source {
public:
    FdSource(int fd, const std::string& name) : fd_(fd), name_(name) {}
    ~FdSource() override { ::close(fd_); }
    size_t Read(uint8_t* out, size_t n) override {
        for (;;) {
            const ssize_t r = ::read(fd_, out, n);
            if (r >= 0) return static_cast<size_t>(r);
            // EINTR means a signal arrived before any data, so the loop tries again; other errors
            // end the parse.
            if (errno != EINTR) throw ZoneError(name_ + ": read error: " + std::strerror(errno));
        }
    }
    bool Seek(uint64_t offset) override { return SeekTo(fd_, offset); }

private:
    int fd_;
    const std::string& name_;
};

// Reads gzip data from a descriptor through zlib's gzFile. It keeps the default Seek, so skipped
// sections are still decompressed and thrown away by Input::Skip.
class GzFileSource : public Source {
public:
    GzFileSource(int fd, const std::string& name) : name_(name) {
        // On success the gzFile owns fd and gzclose closes it. On failure fd still belongs to this
        // constructor, whose destructor will not run after the throw, so it is closed by hand.
        file_ = gzdopen(fd, "rb");
        if (!file_) {
            ::close(fd);
            throw ZoneError(name_ + ": cannot open the gzip stream");
        }
        // zlib accepts a new buffer size only before the first read.
        gzbuffer(file_, 256 * 1024);
    }
    ~GzFileSource() override { gzclose(file_); }
    size_t Read(uint8_t* out, size_t n) override {
        const int r = gzread(file_, out, static_cast<unsigned>(std::min<size_t>(n, INT_MAX)));
        int code = Z_OK;
        const char* text = gzerror(file_, &code);
        // A stream that stops early can still hand back bytes with r at 0 or more, so the error
        // code is looked at on each call and this case is told apart from damage first.
        if (code == Z_BUF_ERROR) throw ZoneError(name_ + ": gzip data is cut short (truncated file)");
        if (r < 0 || (code != Z_OK && code != Z_STREAM_END))
            throw ZoneError(name_ + ": gzip data is damaged (" + text + ")");
        return static_cast<size_t>(r);
    }

private:
    gzFile file_ = nullptr;
    const std::string& name_;
};

// Serves bytes the caller keeps in memory; nothing is copied up front, so the data must outlive
// the source.
class MemSource : public Source {
public:
    MemSource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t Read(uint8_t* out, size_t n) override {
        const size_t k = pos_ < size_ ? std::min(n, size_ - pos_) : 0;
        if (k) std::memcpy(out, data_ + pos_, k);
        pos_ += k;
        return k;
    }
    bool Seek(uint64_t offset) override {
        // An offset past the end is clamped to the end and still counts as success. The next Read
        // then returns 0, which is how the parser notices that a section runs past the data.
        pos_ = offset < size_ ? static_cast<size_t>(offset) : size_;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Decompresses gzip data held in memory straight into the reader's buffer. Like GzFileSource it
// cannot seek.
class MemGzSource : public Source {
public:
    MemGzSource(const uint8_t* data, size_t size, const std::string& name) : name_(name) {
        // zlib's next_in may be declared without const, but inflate only reads through it.
        stream_.next_in = const_cast<Bytef*>(data);
        stream_.avail_in = static_cast<uInt>(std::min<size_t>(size, UINT_MAX));
        // 15 is the largest window, and adding 16 makes zlib expect a gzip header and trailer
        // rather than a zlib one.
        if (inflateInit2(&stream_, 15 + 16) != Z_OK) throw ZoneError(name_ + ": cannot start zlib");
    }
    ~MemGzSource() override { inflateEnd(&stream_); }
    size_t Read(uint8_t* out, size_t n) override {
        stream_.next_out = out;
        stream_.avail_out = static_cast<uInt>(std::min<size_t>(n, UINT_MAX));
        // Runs until the output is full or the last member has ended, so a short result means the
        // end, and once done_ is set the next call returns 0.
        while (stream_.avail_out > 0 && !done_) {
            const int r = inflate(&stream_, Z_NO_FLUSH);
            if (r == Z_OK) continue;
            if (r == Z_STREAM_END) {
                // A further gzip member continues the data, as gzip itself reads it.
                if (stream_.avail_in >= 2 && stream_.next_in[0] == kGzipMagic[0] &&
                    stream_.next_in[1] == kGzipMagic[1] && inflateReset(&stream_) == Z_OK)
                    continue;
                done_ = true;
                break;
            }
            // With output space left, Z_BUF_ERROR and no input means the stream wanted more bytes
            // than there are; other codes are reported as damage.
            if (r == Z_BUF_ERROR && stream_.avail_in == 0)
                throw ZoneError(name_ + ": gzip data is cut short (truncated file)");
            throw ZoneError(name_ + ": gzip data is damaged (" + (stream_.msg ? stream_.msg : "zlib error") +
                            ")");
        }
        return static_cast<size_t>(stream_.next_out - out);
    }

private:
    z_stream stream_{};
    bool done_ = false;
    const std::string& name_;
};

// ---------------------------------------------------------------------------
// A forward reader over a source with one bounded buffer.

class Input {
public:
    Input(Source& source, size_t capacity) : source_(source), buf_(capacity) {}

    uint64_t Offset() const { return base_ + pos_; }
    // The pointer is good only until the next Fill, Peek, Get, Skip or search, since these may
    // move or replace the buffer's contents.
    const uint8_t* Data() const { return buf_.data() + pos_; }
    // Does no checking: n must not exceed what a Fill just reported as available.
    void Advance(size_t n) { pos_ += n; }

    // Makes up to n bytes (n well under the buffer size) available at Data().
    size_t Fill(size_t n) {
        if (end_ - pos_ >= n) return n;
        if (!eof_) {
            // Slides the unread bytes to the front so that a marker split across two reads becomes
            // contiguous; base_ grows by the same amount, so Offset() does not change.
            std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
            base_ += pos_;
            end_ -= pos_;
            pos_ = 0;
            while (end_ < n && !eof_) {
                const size_t r = source_.Read(buf_.data() + end_, buf_.size() - end_);
                if (r == 0) eof_ = true;
                end_ += r;
            }
        }
        return std::min(n, end_ - pos_);
    }
    // Returns the byte as 0 to 255, or -1 at the end, without consuming it.
    int Peek() {
        if (pos_ < end_ || Fill(1)) return buf_[pos_];
        return -1;
    }
    int Get() {
        const int c = Peek();
        if (c >= 0) ++pos_;
        return c;
    }
    // Moves n bytes on, seeking when the source can.
    void Skip(uint64_t n) {
        const size_t avail = end_ - pos_;
        if (n <= avail) {
            pos_ += static_cast<size_t>(n);
            return;
        }
        n -= avail;
        // Drops the buffer and counts it as passed. With base_ 0, pos_ 100, end_ 131072 and n
        // 200000, 130972 bytes are on hand, 69028 remain, base_ becomes 131072 and the seek goes
        // to 200100.
        base_ += end_;
        pos_ = end_ = 0;
        if (eof_) return;
        // A seek may land beyond the end and still succeed, so Skip reports nothing itself; the
        // caller finds out when the next Fill returns 0.
        if (source_.Seek(base_ + n)) {
            base_ += n;
            return;
        }
        // Without seeking, the bytes are read into the buffer and discarded. pos_ and end_ stay 0,
        // so none of them are seen as unread data.
        while (n > 0) {
            const size_t r = source_.Read(buf_.data(), static_cast<size_t>(std::min<uint64_t>(n, buf_.size())));
            if (r == 0) {
                eof_ = true;
                return;
            }
            base_ += r;
            n -= r;
        }
    }
    // Stops at the next byte c; false at the end.
    bool FindByte(uint8_t c) {
        for (;;) {
            if (const void* p = std::memchr(buf_.data() + pos_, c, end_ - pos_)) {
                pos_ = static_cast<size_t>(static_cast<const uint8_t*>(p) - buf_.data());
                return true;
            }
            // Everything buffered has been searched, so it is dropped before the next read.
            pos_ = end_;
            if (!Fill(1)) return false;
        }
    }
    // Stops at the next occurrence of text; false at the end.
    bool Find(std::string_view text) {
        for (;;) {
            const size_t avail = end_ - pos_;
            if (avail >= text.size()) {
                if (const void* p = memmem(buf_.data() + pos_, avail, text.data(), text.size())) {
                    pos_ = static_cast<size_t>(static_cast<const uint8_t*>(p) - buf_.data());
                    return true;
                }
                // Keeps the last text.size() - 1 bytes, which could be the start of a match
                // completed by the next read. For the 21-byte end marker that is 20 bytes, one too
                // few for a match, so the Fill below has to fetch more.
                pos_ = end_ - (text.size() - 1);
            }
            if (Fill(text.size()) < text.size()) return false;
        }
    }

private:
    Source& source_;
    std::vector<uint8_t> buf_;
    size_t pos_ = 0, end_ = 0;
    uint64_t base_ = 0;  // file offset of buf_[0]
    bool eof_ = false;
};

// Plain ASCII, independent of the locale. It is false for -1, which is what ends the SkipSpace
// loop at the end of the input.
bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Value of a hex digit, or -1 for anything else, the end of the input included.
int HexValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What an error message needs to point at a section: its number and the file offset of its '('.
struct Section {
    unsigned index;
    uint64_t start;
};

// Sum over the sections that share one zone id and kind, since a zone's elements may be spread
// over several sections.
struct Tally {
    uint64_t count = 0;
    std::string headerType;  // face zones: the type their header gives
};

// Walks the sections once, front to back. It uses up its Input and NamesOnly moves the names out,
// so one object serves for one call of Run or NamesOnly.
class Parser {
public:
    Parser(Input& in, const std::string& name) : in_(in), name_(name) {}

    CaseZones Run() {
        // Peek consumes nothing, so ReadAll still starts at offset 0. NamesOnly has no such test:
        // empty text gives an empty map.
        if (in_.Peek() < 0) throw ZoneError(name_ + ": empty file (0 bytes)");
        ReadAll();
        return Finish();
    }

    // The (39) and (45) entries of a text that holds nothing else of use.
    ZoneNames NamesOnly() {
        ReadAll();
        return std::move(names_);
    }

private:
    // Each turn reads '(' and the section number, then leaves the rest to ReadSection, which must
    // stop just after the section's closing ')'. If it stopped elsewhere, the next turn would fail
    // on a byte that is not '('.
    void ReadAll() {
        for (;;) {
            SkipSpace();
            const int c = in_.Peek();
            if (c < 0) break;
            const uint64_t start = in_.Offset();
            if (c != '(') {
                // Before a first section has been seen, a wrong byte suggests another kind of
                // file; later on it suggests a damaged one, so the two get different messages.
                if (start == 0 || !sawSection_)
                    Fail(start, "not a Fluent mesh or case file (expected '(' to open a section, found " +
                                    Describe(c) + ")");
                Fail(start, "expected '(' to open the next section, found " + Describe(c));
            }
            in_.Get();
            SkipSpace();
            const Section s{ReadIndex(start), start};
            sawSection_ = true;
            ReadSection(s);
        }
    }

    [[noreturn]] void Fail(uint64_t offset, const std::string& what) const {
        throw ZoneError(name_ + ": offset " + std::to_string(offset) + ": " + what);
    }
    // Fail and Truncated always throw and are marked so, which lets callers go on without a return
    // after them.
    [[noreturn]] void Fail(const Section& s, const std::string& what) const {
        throw ZoneError(name_ + ": section " + std::to_string(s.index) + " at offset " +
                        std::to_string(s.start) + ": " + what);
    }
    [[noreturn]] void Truncated(const Section& s) const {
        Fail(s, "the file ends at offset " + std::to_string(in_.Offset()) +
                    " inside this section (truncated file)");
    }

    void SkipSpace() {
        while (IsSpace(in_.Peek())) in_.Get();
    }

    // Passes over white space, then consumes one byte that must be want; the end of the input is
    // reported as truncation instead.
    void Expect(const Section& s, char want) {
        SkipSpace();
        const uint64_t at = in_.Offset();
        const int c = in_.Get();
        if (c < 0) Truncated(s);
        if (c != want)
            Fail(s, std::string("expected '") + want + "' at offset " + std::to_string(at) + ", found " +
                        Describe(c));
    }

    unsigned ReadIndex(uint64_t start) {
        unsigned value = 0;
        int digits = 0;
        while (in_.Peek() >= '0' && in_.Peek() <= '9') {
            // Six digits keep the value at 999999 or less, so the unsigned sum cannot overflow.
            if (++digits > 6) Fail(start, "section index too long");
            value = value * 10 + static_cast<unsigned>(in_.Get() - '0');
        }
        if (!digits) {
            if (in_.Peek() < 0) Fail(start, "the file ends inside a section opening (truncated file)");
            Fail(start, "not a Fluent mesh or case file (expected a section number after '(', found " +
                            Describe(in_.Peek()) + ")");
        }
        return value;
    }

    void ReadSection(const Section& s) {
        // The last three digits give the kind and the thousands the encoding: 13, 2013 and 3013
        // all reach ReadGrid as base 13, as text, as binary with 4-byte values, and as binary
        // where wide is set. Numbers from 1000 to 1999 are not treated as grid data and go to
        // SkipBalanced.
        const unsigned base = s.index % 1000;
        const bool binaryForm = s.index >= 2000 && s.index < 4000;
        // Checked first, so that a solution file is named as such instead of ending in the less
        // helpful complaint about missing zones.
        if ((base >= 300 && base <= 302) && (s.index < 1000 || binaryForm))
            Fail(s, "this is a Fluent data file (.dat, solution data), not a mesh or case file");
        if (s.index == 2) {
            ReadDimension(s);
        } else if ((s.index < 1000 || binaryForm) && (base == 10 || base == 12 || base == 13 || base == 18)) {
            ReadGrid(s, base, binaryForm, s.index >= 3000);
        } else if (s.index == 39 || s.index == 45) {
            ReadZoneName(s);
        } else if (s.index >= 2000) {
            // Has to come after the grid test, which takes the binary forms whose layout is known.
            SkipBinary(s);
        } else {
            SkipBalanced(s);
        }
    }

    void ReadDimension(const Section& s) {
        SkipSpace();
        const int c = in_.Get();
        if (c != '2' && c != '3') {
            if (c < 0) Truncated(s);
            Fail(s, "the dimension must be 2 or 3, found " + Describe(c));
        }
        dimension_ = c - '0';
        Expect(s, ')');
    }

    // Reads a parenthesised list of hexadecimal numbers and consumes its ')'. "(1 1 3e8 0)" gives
    // 1, 1, 1000, 0. Up to 8 numbers are accepted, each of at most 16 digits, which is what fits
    // in 64 bits.
    std::vector<uint64_t> ReadHeader(const Section& s) {
        Expect(s, '(');
        std::vector<uint64_t> values;
        for (;;) {
            SkipSpace();
            const uint64_t at = in_.Offset();
            int c = in_.Peek();
            if (c == ')') {
                in_.Get();
                return values;
            }
            if (c < 0) Truncated(s);
            if (HexValue(c) < 0)
                Fail(s, "expected a hexadecimal number in the header at offset " + std::to_string(at) +
                            ", found " + Describe(c));
            uint64_t v = 0;
            int digits = 0;
            while ((c = HexValue(in_.Peek())) >= 0) {
                if (++digits > 16) Fail(s, "number too long in the header at offset " + std::to_string(at));
                v = v * 16 + static_cast<uint64_t>(c);
                in_.Get();
            }
            if (values.size() == 8) Fail(s, "too many numbers in the header");
            values.push_back(v);
        }
    }

    // Node (10), cell (12), face (13) and periodic-face (18) sections and their binary forms.
    void ReadGrid(const Section& s, unsigned base, bool binaryForm, bool wide) {
        const std::vector<uint64_t> h = ReadHeader(s);
        // A declaration of totals (zone 0) has no element type.
        const size_t need = base == 13 && h.size() > 0 && h[0] != 0 ? 5 : 4;
        if (h.size() < need)
            Fail(s, "the header has " + std::to_string(h.size()) + " numbers, " + std::to_string(need) +
                        " expected");
        // Periodic-face headers have no zone id in front, so their range starts one place earlier.
        const uint64_t first = base == 18 ? h[0] : h[1];
        const uint64_t last = base == 18 ? h[1] : h[2];
        // The range includes both ends: 1 to 1000 counts 1000. A last index exactly one below the
        // first, such as 5 to 4, is let through as an empty range with count 0.
        if (last < first && last + 1 != first)
            Fail(s, "the header's last index is below its first");
        const uint64_t count = last + 1 - first;
        // Kept apart from dimension_, which wins in Finish; this only helps when no dimension
        // section gave a value. The first usable one is kept.
        if (base == 10 && h.size() > 4 && (h[4] == 2 || h[4] == 3) && !nodeDimension_)
            nodeDimension_ = static_cast<int>(h[4]);

        SkipSpace();
        // A binary section with nothing to say (one element type for all its
        // cells) ends right after its header.
        const int c = binaryForm && TakeBinaryEnd(s) ? ')' : in_.Get();
        if (c == '(') {
            if (h.size() < 5 && base == 13) Fail(s, "a face section with data needs its face type in the header");
            if (binaryForm)
                SkipBinaryBody(s, base, h, count, wide);
            else
                SkipTextBody(s);
        } else if (c != ')') {
            if (c < 0) Truncated(s);
            Fail(s, "expected '(' or ')' after the header, found " + Describe(c));
        }

        // Zone 0 only declares totals; adding it would list a zone that does not exist. The key
        // pairs the id with a cell flag, so a cell zone and a face zone with the same id are
        // counted separately.
        if ((base == 12 || base == 13) && h[0] != 0) {
            if (h[0] > static_cast<uint64_t>(INT_MAX)) Fail(s, "zone id too large");
            // At the limit only a new key is refused; further sections of a zone already known
            // still add up.
            if (tallies_.size() >= kMaxZones && !tallies_.count({static_cast<int>(h[0]), base == 12}))
                Fail(s, "more than " + std::to_string(kMaxZones) + " zones");
            Tally& t = tallies_[{static_cast<int>(h[0]), base == 12}];
            if (__builtin_add_overflow(t.count, count, &t.count)) Fail(s, "element count too large");
            if (base == 13) t.headerType = FaceTypeName(h[3]);
        }
    }

    void SkipTextBody(const Section& s) {
        // Grid data is numbers only: the first ')' closes it.
        if (!in_.FindByte(')')) Truncated(s);
        // FindByte stops on the ')' without consuming it. This takes the one that closes the data,
        // and Expect the one that closes the section.
        in_.Get();
        Expect(s, ')');
    }

    // Works out the data length from the header, jumps there and accepts the position only if the
    // end marker with this section's number follows. Example: 100 faces with h[4] = 3 hold 5
    // values each, 500 in all, so the marker is looked for after 2000 bytes, and in a wide section
    // also after 4000.
    void SkipBinaryBody(const Section& s, unsigned base, const std::vector<uint64_t>& h, uint64_t count,
                        bool wide) {
        uint64_t values = 0;
        std::vector<unsigned> widths;
        // In wide sections the integers may take 4 or 8 bytes, so both are tried. The smaller must
        // come first, because Input only moves forward.
        const std::vector<unsigned> ints = wide ? std::vector<unsigned>{4, 8} : std::vector<unsigned>{4};
        if (base == 10) {
            // The header's own coordinate count is preferred; otherwise the dimension section must
            // already have been read, or dimension_ is still 0 and the section is refused.
            const uint64_t nd = h.size() > 4 ? h[4] : static_cast<uint64_t>(dimension_);
            if (nd != 2 && nd != 3) Fail(s, "the number of coordinates per node is not given (2 or 3)");
            if (__builtin_mul_overflow(count, nd, &values)) Fail(s, "node count too large");
            widths = {wide ? 8u : 4u};
        } else if (base == 12 && h.size() > 4 && h[4] == 0) {
            values = count;  // one element type per cell
            widths = ints;
        } else if (base == 13 && h[4] >= 2 && h[4] <= 4) {
            // Each face stores its h[4] nodes plus two further values. ReadGrid has already made
            // sure that h[4] exists for faces with data.
            if (__builtin_mul_overflow(count, h[4] + 2, &values)) Fail(s, "face count too large");
            widths = ints;
        } else if (base == 18) {
            if (__builtin_mul_overflow(count, uint64_t{2}, &values)) Fail(s, "face count too large");
            widths = ints;
        } else {
            // Mixed and polygonal faces state each face's node count: the length
            // does not follow from the header, so read on to the section's end.
            SkipToBinaryEnd(s);
            return;
        }
        const uint64_t dataStart = in_.Offset();
        uint64_t lastTarget = 0;
        for (const unsigned w : widths) {
            uint64_t bytes = 0, target = 0;
            if (__builtin_mul_overflow(values, uint64_t{w}, &bytes) ||
                __builtin_add_overflow(dataStart, bytes, &target))
                Fail(s, "the data length in the header is too large");
            lastTarget = target;
            // Moves only the distance still missing, so the second width continues from where the
            // first attempt stopped; the check below consumes nothing unless it succeeds.
            in_.Skip(target - in_.Offset());
            // The data may start after a line break that follows the '('.
            const size_t avail = in_.Fill(128);
            // Trying 0, 1 and 2 extra bytes covers no line break, LF and CR LF after the '('. With
            // CR LF the data lies two bytes later, so its last two bytes are still in front of the
            // closing ')'.
            for (size_t k = 0; k <= 2 && k < avail; ++k) {
                if (const size_t n = MatchBinaryEnd(in_.Data() + k, avail - k, s.index)) {
                    in_.Advance(k + n);
                    return;
                }
            }
            if (avail == 0) break;
        }
        // Nothing left to read means the announced data goes past the end. Bytes still there
        // without the marker mean that the header's counts are wrong.
        if (in_.Fill(1) == 0)
            Fail(s, "the " + std::to_string(lastTarget - dataStart) + " bytes of data that the header announces from offset " +
                        std::to_string(dataStart) + " run past the end of the file (truncated file)");
        Fail(s, "no 'End of Binary Section " + std::to_string(s.index) + ")' where the header's counts end (offset " +
                    std::to_string(lastTarget) + "): the header does not match the data");
    }

    // Length of "  )  End of Binary Section  NNNN)" at p, or 0.
    static size_t MatchBinaryEnd(const uint8_t* p, size_t n, unsigned index) {
        size_t i = 0;
        while (i < n && IsSpace(p[i])) ++i;
        if (i >= n || p[i] != ')') return 0;
        ++i;
        while (i < n && IsSpace(p[i])) ++i;
        // The length is compared first, so memcmp never reads beyond the n bytes given.
        if (n - i < kBinaryEnd.size() || std::memcmp(p + i, kBinaryEnd.data(), kBinaryEnd.size()) != 0)
            return 0;
        i += kBinaryEnd.size();
        const size_t tail = MatchIndexClose(p + i, n - i, index);
        return tail ? i + tail : 0;
    }

    // " NNNN)" after the end marker: the section's own number, then ')'.
    static size_t MatchIndexClose(const uint8_t* p, size_t n, unsigned index) {
        size_t i = 0;
        while (i < n && IsSpace(p[i])) ++i;
        unsigned v = 0;
        size_t digits = 0;
        // Seven digits are enough, as a section number has at most six. If more follow, the byte
        // after them is a digit and not ')', so the match fails.
        while (i < n && p[i] >= '0' && p[i] <= '9' && digits < 7) {
            v = v * 10 + (p[i] - '0');
            ++i;
            ++digits;
        }
        // Demanding the section's own number keeps a chance copy of the marker text inside binary
        // data from being taken for the end.
        if (!digits || v != index) return 0;
        while (i < n && IsSpace(p[i])) ++i;
        return i < n && p[i] == ')' ? i + 1 : 0;
    }

    // Slower than jumping, since all of the data is searched. A marker with another number is
    // passed over and the search goes on right after its text.
    void SkipToBinaryEnd(const Section& s) {
        for (;;) {
            if (!in_.Find(kBinaryEnd)) Truncated(s);
            in_.Advance(kBinaryEnd.size());
            const size_t avail = in_.Fill(64);
            if (const size_t n = MatchIndexClose(in_.Data(), avail, s.index)) {
                in_.Advance(n);
                return;
            }
        }
    }

    // "End of Binary Section NNNN)" at the current position, taken when there.
    bool TakeBinaryEnd(const Section& s) {
        // Only looks ahead until the whole marker matches. On false nothing is consumed and the
        // caller can read the same bytes as an ordinary ')' or '('.
        const size_t avail = in_.Fill(kBinaryEnd.size() + 64);
        if (avail < kBinaryEnd.size() || std::memcmp(in_.Data(), kBinaryEnd.data(), kBinaryEnd.size()) != 0)
            return false;
        const size_t n = MatchIndexClose(in_.Data() + kBinaryEnd.size(), avail - kBinaryEnd.size(), s.index);
        if (!n) return false;
        in_.Advance(kBinaryEnd.size() + n);
        return true;
    }

    // Sections of unknown meaning with a binary number: header, then nothing or binary data.
    void SkipBinary(const Section& s) {
        SkipSpace();
        if (in_.Peek() == '(') {
            in_.Get();
            // The '(' is already consumed, so SkipBalanced ends just after the header's ')'.
            SkipBalanced(s);
        }
        SkipSpace();
        if (TakeBinaryEnd(s)) return;
        const int c = in_.Get();
        if (c == ')') return;
        if (c == '(') {
            SkipToBinaryEnd(s);
            return;
        }
        if (c < 0) Truncated(s);
        Fail(s, "expected '(' or ')' after the header, found " + Describe(c));
    }

    // Text up to the ')' that closes the current list, over nested lists and strings.
    void SkipBalanced(const Section& s) {
        // Starts at 1 for the list the caller has already entered. Parentheses in strings and
        // character literals must not be counted, or the section would seem to end too early or
        // too late.
        uint64_t depth = 1;
        for (;;) {
            const int c = in_.Get();
            switch (c) {
                case -1: Truncated(s);
                case '(': ++depth; break;
                case ')':
                    if (--depth == 0) return;
                    break;
                case '"':
                    for (;;) {
                        const int d = in_.Get();
                        if (d < 0) Truncated(s);
                        if (d == '"') break;
                        // The byte after a backslash is consumed unseen, so an escaped quote does
                        // not end the string.
                        if (d == '\\' && in_.Get() < 0) Truncated(s);
                    }
                    break;
                case '#':  // Scheme character literal such as #\(
                    if (in_.Peek() == '\\') {
                        in_.Get();
                        if (in_.Get() < 0) Truncated(s);
                    }
                    break;
                default: break;
            }
        }
    }

    // Stops before white space or a parenthesis without consuming it. The result is empty when a
    // parenthesis comes first, and callers have to check for that.
    std::string ReadToken(const Section& s) {
        SkipSpace();
        std::string token;
        for (;;) {
            const int c = in_.Peek();
            if (c < 0) Truncated(s);
            if (IsSpace(c) || c == '(' || c == ')') break;
            if (token.size() == 4096) Fail(s, "zone name or type longer than 4096 bytes");
            token.push_back(static_cast<char>(in_.Get()));
        }
        return token;
    }

    // (39 (id type name ...) ...) and (45 (id type name) ...): the zone's name and type.
    void ReadZoneName(const Section& s) {
        Expect(s, '(');
        // The file gives the type before the name, and the three reads run in this order.
        const std::string id = ReadToken(s), type = ReadToken(s), name = ReadToken(s);
        if (id.empty() || type.empty() || name.empty())
            Fail(s, "expected a zone id, type and name");
        int value = 0;
        for (const char ch : id) {
            // Tested before the multiplication: the limit is 214748363, and ten times that plus 9
            // is 2147483639, which still fits in an int.
            if (ch < '0' || ch > '9' || value > (INT_MAX - 9) / 10)
                Fail(s, "the zone id '" + id.substr(0, 32) + "' is not a decimal number");
            value = value * 10 + (ch - '0');
        }
        if (names_.size() >= kMaxZones && !names_.count(value))
            Fail(s, "more than " + std::to_string(kMaxZones) + " zone names");
        // The pair holds the name first, then the type. A later section with the same id replaces
        // the earlier entry.
        names_[value] = {name, type};
        SkipBalanced(s);  // the rest of the header
        SkipBalanced(s);  // the zone's conditions, up to the section's end
    }

    // Joins the counts with the names, which is possible only now because a name may follow its
    // zone's grid sections. Names without a counted zone are left out.
    CaseZones Finish() {
        CaseZones out;
        out.dimension = dimension_ ? dimension_ : nodeDimension_;
        for (const auto& [key, tally] : tallies_) {
            if (tally.count == 0) continue;  // declared, but nothing in the file to pick
            Zone z;
            z.id = key.first;
            z.cell = key.second;
            z.count = tally.count;
            // For faces this is the type from the last header read, for cells it is empty. A name
            // section's type replaces it below.
            z.type = tally.headerType;
            if (const auto it = names_.find(z.id); it != names_.end()) {
                z.name = it->second.first;
                z.type = it->second.second;
            }
            out.zones.push_back(std::move(z));
        }
        if (out.zones.empty())
            throw ZoneError(name_ + ": no cell or face zones found (not a Fluent mesh or case file)");
        // The map is ordered by id first; callers get all cell zones, then all face zones, each by
        // rising id.
        std::stable_sort(out.zones.begin(), out.zones.end(),
                         [](const Zone& a, const Zone& b) { return a.cell != b.cell ? a.cell : a.id < b.id; });
        return out;
    }

    Input& in_;
    const std::string& name_;
    bool sawSection_ = false;
    int dimension_ = 0, nodeDimension_ = 0;
    std::map<std::pair<int, bool>, Tally> tallies_;
    ZoneNames names_;
};

// The source must stay alive for the call, as Input holds only a reference to it.
CaseZones ParseFrom(Source& source, const std::string& name, size_t capacity = kBufferSize) {
    Input in(source, capacity);
    return Parser(in, name).Run();
}

}  // namespace

// Gives the type name for a face section's type code, and an empty string for a code it does not
// know. 1012 becomes 12, "periodic"; the reduced code is below 1000, so the call repeats at most
// once.
std::string FaceTypeName(uint64_t code) {
    switch (code) {
        case 2: return "interior";
        case 3: return "wall";
        case 4: return "pressure-inlet";
        case 5: return "pressure-outlet";
        case 7: return "symmetry";
        case 8: return "periodic-shadow";
        case 9: return "pressure-far-field";
        case 10: return "velocity-inlet";
        case 12: return "periodic";
        case 14: return "fan";
        case 20: return "mass-flow-inlet";
        case 24: return "interface";
        case 31: return "parent";
        case 36: return "outflow";
        case 37: return "axis";
        // Codes from 1000 up keep the kind in their last three digits: files
        // Fluent wrote give periodic zones and their shadows 1012 and 1008.
        default: return code >= 1000 && code < 2000 ? FaceTypeName(code - 1000) : "";
    }
}

// Runs the same section walk over text in memory, so malformed text throws a ZoneError here as
// well, while text without name sections gives an empty map.
ZoneNames ParseZoneNames(const std::string& text, const std::string& name) {
    MemSource source(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // Short texts get a small buffer, but never below 4096 bytes, which keeps it well above the
    // largest Fill.
    Input in(source, std::min(kBufferSize, std::max<size_t>(4096, text.size() + 1)));
    return Parser(in, name).NamesOnly();
}

// The descriptor belongs to this function until a source takes it over, so the early exits before
// that point close it themselves.
CaseZones ReadZones(const std::string& path) {
    const int fd = OpenForReading(path);
    if (fd < 0) throw ZoneError(path + ": cannot open: " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw ZoneError(path + ": cannot read: not a regular file");
    }
    uint8_t magic[8] = {};
    const ssize_t got = ReadHead(fd, magic, sizeof magic);
    if (got < 0) {
        // close may change errno, so the value is saved first.
        const int e = errno;
        ::close(fd);
        throw ZoneError(path + ": read error: " + std::strerror(e));
    }
    // A file shorter than eight bytes cannot match. The HDF5 reader is given the path rather than
    // the descriptor, so the descriptor is closed here.
    if (got == sizeof magic && std::memcmp(magic, kHdf5Magic, sizeof magic) == 0) {
        ::close(fd);
        return ReadHdf5Zones(path);
    }
    if (got >= 2 && magic[0] == kGzipMagic[0] && magic[1] == kGzipMagic[1]) {
        GzFileSource source(fd, path);
        return ParseFrom(source, path);
    }
#ifndef _WIN32
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    FdSource source(fd, path);
    return ParseFrom(source, path);
}

// Same choice by leading bytes as ReadZones, for data already in memory. Each size test comes
// before the bytes are touched, so short or empty input goes to the plain parser, which reports an
// empty file.
CaseZones ParseZones(const uint8_t* data, size_t size, const std::string& name) {
    if (size >= sizeof kHdf5Magic && std::memcmp(data, kHdf5Magic, sizeof kHdf5Magic) == 0)
        return ParseHdf5Zones(data, size, name);
    if (size >= 2 && data[0] == kGzipMagic[0] && data[1] == kGzipMagic[1]) {
        MemGzSource source(data, size, name);
        return ParseFrom(source, name);
    }
    MemSource source(data, size);
    return ParseFrom(source, name, std::min(kBufferSize, std::max<size_t>(4096, size + 1)));
}

// Reports the zlib library in use at run time, which can differ from the headers it was built
// with.
std::string ZlibVersion() { return zlibVersion(); }

}  // namespace hw
