#include "logs/Follower.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace hw::logs {

namespace {

constexpr uint64_t kCheck = 64;  // bytes compared at the head and before the offset
constexpr size_t kChunk = 1 << 20;

std::string ReadAt(std::ifstream& in, uint64_t offset, uint64_t count) {
    std::string out(static_cast<size_t>(count), '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(out.data(), static_cast<std::streamsize>(count));
    out.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return out;
}

}  // namespace

void LogFollower::restart() {
    parser_.reset();
    offset_ = 0;
    head_.clear();
    before_.clear();
    error_.clear();
}

LogFollower::Step LogFollower::poll() {
    Step step;
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(file_, ec);
    std::ifstream in;
    if (!ec) in.open(file_, std::ios::binary);
    if (ec || !in) {
        step.missing = true;
        if (offset_ > 0 || !error_.empty()) {
            restart();
            step.restarted = true;
        }
        return step;
    }
    // Started anew: shorter than what was read, or other bytes where they were read.
    if (size < offset_ || (offset_ > 0 && (ReadAt(in, 0, head_.size()) != head_ ||
                                           ReadAt(in, offset_ - before_.size(), before_.size()) != before_))) {
        restart();
        step.restarted = true;
    }
    if (!error_.empty()) {
        step.error = error_;  // the same bytes would give the same fault
        return step;
    }
    const size_t before = parser_.records().size();
    try {
        std::string chunk;
        in.clear();
        in.seekg(static_cast<std::streamoff>(offset_));
        while (offset_ < size) {
            chunk.resize(static_cast<size_t>(std::min<uint64_t>(kChunk, size - offset_)));
            in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            const auto got = static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0));
            if (got == 0) break;
            chunk.resize(got);
            // Counted as read before the parser sees them: bytes it refuses
            // are not read again unless the file starts anew.
            if (head_.size() < kCheck) head_ += chunk.substr(0, static_cast<size_t>(kCheck) - head_.size());
            before_ = (before_ + chunk).substr(before_.size() + got > kCheck ? before_.size() + got - kCheck : 0);
            offset_ += got;
            step.bytesRead += got;
            parser_.feed(chunk);
        }
        parser_.settle();
    } catch (const LogError& e) {
        error_ = e.what();
        step.error = error_;
    }
    const size_t after = parser_.records().size();
    step.newRecords = after > before ? after - before : 0;
    return step;
}

}  // namespace hw::logs
