// A notifier for tests: keeps every message in order.
#pragma once

#include <string>
#include <vector>

#include "generator/Notifier.h"

namespace hw {

// Keeps every message in order, for assertions.
class RecordingNotifier : public Notifier {
public:
    struct Message {
        bool failure;
        std::string text;
        bool operator==(const Message&) const = default;
    };
    void Failure(const std::string& text) override { messages.push_back({true, text}); }
    void Finished(const std::string& text) override { messages.push_back({false, text}); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& m : messages) out.push_back(m.text);
        return out;
    }
    std::vector<Message> messages;
};

}  // namespace hw
