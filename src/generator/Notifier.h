// Where generation reports to: the window shows message boxes, the headless
// generator prints, tests record.
#pragma once

#include <string>

namespace hw {

class Notifier {
public:
    virtual ~Notifier() = default;
    // A section could not be written; text such as
    // "UDF generating \"Head\" failed: /work/UDF.c: Is a directory".
    virtual void Failure(const std::string& text) = 0;
    // Shown after every request: success with the file's full path, or the
    // failure with the path and the first reason.
    virtual void Finished(const std::string& text) = 0;
};

}  // namespace hw
