#include "settings/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "settings/Implications.h"
#include "settings/SettingsFields.h"

namespace hw {
namespace {

using nlohmann::json;

struct Reader {
    const std::string& file;
    Settings& s;

    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw SettingsError(file + ": key \"" + key + "\": expected " + what);
    }

    void operator()(const std::string& key, const json& v, bool Settings::*m) const {
        if (!v.is_boolean()) Fail(key, "true or false");
        s.*m = v.get<bool>();
    }
    void operator()(const std::string& key, const json& v, std::string Settings::*m) const {
        if (!v.is_string()) Fail(key, "a string");
        s.*m = v.get<std::string>();
    }
    void operator()(const std::string& key, const json& v, std::vector<IdRow> Settings::*m) const {
        if (!v.is_array() || v.empty()) Fail(key, "an array of at least one row");
        std::vector<IdRow> rows;
        for (size_t i = 0; i < v.size(); ++i) {
            const json& r = v[i];
            const std::string at = key + "[" + std::to_string(i) + "]";
            if (!r.is_object()) Fail(at, "an object with string members \"FluentId\" and \"Category\"");
            IdRow row;
            for (const auto& [name, value] : r.items()) {
                if (name != "FluentId" && name != "Category") Fail(at, "only the members \"FluentId\" and \"Category\"");
                if (!value.is_string()) Fail(at + "." + name, "a string");
                (name == "FluentId" ? row.FluentId : row.Category) = value.get<std::string>();
            }
            if (!r.contains("FluentId") || !r.contains("Category"))
                Fail(at, "both members \"FluentId\" and \"Category\"");
            rows.push_back(std::move(row));
        }
        s.*m = std::move(rows);
    }
    template <class E>
    void operator()(const std::string& key, const json& v, const ChoiceField<E>& f) const {
        std::string names;
        for (const auto& [name, value] : f.values) {
            if (v.is_string() && v.get<std::string>() == name) {
                s.*(f.member) = value;
                return;
            }
            names += (names.empty() ? "" : ", ") + std::string("\"") + name + "\"";
        }
        Fail(key, "one of " + names);
    }
    void operator()(const std::string& key, const json& v, const SelectionField& f) const {
        const auto entries = f.entries();
        if (v.is_string()) {
            for (size_t i = 0; i < entries.size(); ++i) {
                if (entries[i] == v.get<std::string>()) {
                    s.*(f.member) = {static_cast<int>(i), entries[i]};
                    return;
                }
            }
        }
        Fail(key, "the text of one of the list's " + std::to_string(entries.size()) + " entries");
    }
};

// Walks the text again only to learn where the parser stopped: the exception of
// a number too large for a double carries no position of its own.
class StopPosition : public json::json_sax_t {
public:
    size_t byte = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(size_t position, const std::string&, const json::exception&) override {
        byte = position;
        return false;
    }
};

}  // namespace

Settings ParseSettings(const std::string& jsonText, const std::string& fileName) {
    json doc;
    try {
        doc = json::parse(jsonText);
    } catch (const json::exception& e) {
        StopPosition stop;
        json::sax_parse(jsonText, &stop);
        // The parser counts bytes; turn that into line and column.
        size_t line = 1, column = 1;
        for (size_t i = 0; i + 1 < stop.byte && i < jsonText.size(); ++i) {
            if (jsonText[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw SettingsError(fileName + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                            ": not valid JSON (" + e.what() + ")");
    }
    if (!doc.is_object()) throw SettingsError(fileName + ": expected one JSON object");
    Settings s = StartupSettings();
    Reader reader{fileName, s};
    for (const auto& item : doc.items()) {
        // Named references: clang 14 (the fuzz build) cannot capture structured bindings.
        const std::string& key = item.key();
        const json& value = item.value();
        const Field* field = nullptr;
        for (const SettingsField& f : SettingsFields())
            if (f.name == key) field = &f.field;
        if (!field) throw SettingsError(fileName + ": key \"" + key + "\": not a settings field");
        std::visit([&](const auto& f) { reader(key, value, f); }, *field);
    }
    // The window never reaches such a state.
    if (const Implication* broken = BrokenImplication(s))
        throw SettingsError(fileName + ": " + ImplicationMessage(*broken));
    return s;
}

Settings LoadSettingsFile(const std::string& path) {
    // A UTF-8 name, as on Windows a narrow one would be read in the ANSI code page.
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    if (!in) throw SettingsError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSettings(text.str(), path);
}

// Every key in the field table's order, one per line, and one line per ID-list
// row, so that two saved files read well in a diff.
std::string SettingsToJson(const Settings& s) {
    const auto text = [](const nlohmann::ordered_json& v) {
        return v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    std::string out = "{";
    bool firstKey = true;
    for (const SettingsField& entry : SettingsFields()) {
        out += firstKey ? "\n  " : ",\n  ";
        firstKey = false;
        out += text(entry.name) + ": ";
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<F, bool Settings::*> || std::is_same_v<F, std::string Settings::*>) {
                    out += text(s.*f);
                } else if constexpr (std::is_same_v<F, std::vector<IdRow> Settings::*>) {
                    out += "[";
                    const std::vector<IdRow>& rows = s.*f;
                    for (size_t i = 0; i < rows.size(); ++i) {
                        out += i == 0 ? "\n    " : ",\n    ";
                        out += "{\"FluentId\": " + text(rows[i].FluentId) + ", \"Category\": " +
                               text(rows[i].Category) + "}";
                    }
                    out += "\n  ]";
                } else if constexpr (std::is_same_v<F, SelectionField>) {
                    out += text((s.*(f.member)).text);
                } else {
                    for (const auto& [name, value] : f.values)
                        if (s.*(f.member) == value) out += text(name);
                }
            },
            entry.field);
    }
    out += "\n}\n";
    return out;
}

}  // namespace hw
