// Follows a logging file while the solver appends to it: each poll reads only
// the bytes past the last offset and feeds them to the parser. A file that
// shrank, or whose first bytes or the bytes just before the offset changed,
// was started anew (the generated code opens it with w+ on each run) and is
// read again from its beginning.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "logs/LogParser.h"

namespace hw::logs {

class LogFollower {
public:
    explicit LogFollower(std::filesystem::path file) : file_(std::move(file)) {}

    struct Step {
        bool restarted = false;  // read again from the beginning
        bool missing = false;    // the file is not there (not created yet, or removed)
        uint64_t bytesRead = 0;  // new bytes read and fed
        size_t newRecords = 0;   // whole records counted by this step (after a restart: all)
        std::string error;       // the content is not a log (until the file changes)
    };
    // Never throws: faults of the file or its content are in the step.
    Step poll();

    const LogParser& parser() const { return parser_; }
    uint64_t offset() const { return offset_; }
    const std::filesystem::path& file() const { return file_; }

private:
    void restart();

    std::filesystem::path file_;
    LogParser parser_;
    uint64_t offset_ = 0;
    std::string head_;    // the file's first bytes as read
    std::string before_;  // the bytes just before offset_
    std::string error_;
};

}  // namespace hw::logs
