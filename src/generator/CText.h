// Text typed into the window that lands inside a generated C string literal.
#pragma once

#include <string>
#include <string_view>

namespace hw {

// A backslash or a double quote would end or bend the literal (a Windows folder
// "D:\temp" would name a file with a tab in it), so both are escaped; every other
// character stands as typed.
inline void AppendLiteralText(std::string& out, std::string_view typed) {
    for (char c : typed) {
        if (c == '\\' || c == '"') out.push_back('\\');
        out.push_back(c);
    }
}

inline std::string LiteralText(std::string_view typed) {
    std::string out;
    out.reserve(typed.size());
    AppendLiteralText(out, typed);
    return out;
}

}  // namespace hw
