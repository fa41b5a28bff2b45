// Helpers of the UDF suites: run the generator, compile the generated file
// against the mock in one of the solver's build flavours, run a serial build.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace udf {

namespace fs = std::filesystem;
using Json = nlohmann::json;

inline const fs::path kSuiteDir = HW_UDF_DIR;
inline const fs::path kMockDir = kSuiteDir / "mock";

// The solver's build flavours: dimension times process kind.
enum class Process { Serial, Node, Host };
struct Flavour {
    int dims;
    Process process;
};

inline std::string Name(const Flavour& f) {
    const char* p = f.process == Process::Serial ? "serial" : f.process == Process::Node ? "node" : "host";
    return std::string(p) + (f.dims == 3 ? "-3d" : "-2d");
}

inline std::string Defines(const Flavour& f) {
    std::string d = f.dims == 3 ? " -DRP_3D=1 -DRP_2D=0" : " -DRP_3D=0 -DRP_2D=1";
    if (f.process == Process::Node) d += " -DRP_NODE=1";
    if (f.process == Process::Host) d += " -DRP_HOST=1";
    return d;
}

inline std::string Quote(const fs::path& p) {
    std::string s = "'";
    for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return s + "'";
}

struct CommandResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

inline CommandResult RunCommand(const std::string& command) {
    CommandResult r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    r.status = pclose(pipe);
    return r;
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// A scratch folder per test, removed when the test passed and kept (its path
// printed) when it failed, so a failing generated file can be looked at.
class WorkDir {
public:
    explicit WorkDir(const std::string& name) {
        path_ = fs::temp_directory_path() / ("hw-udf-" + std::to_string(getpid())) / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~WorkDir() {
        std::error_code ec;
        if (!testing::Test::HasFailure()) {
            fs::remove_all(path_, ec);
            fs::remove(path_.parent_path(), ec);  // only when no other folder is left in it
        } else {
            std::printf("kept: %s\n", path_.string().c_str());
        }
    }
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The generator under test; HW_UDF_GEN names another build of it (for example
// one with a deliberately broken writer, to see the checks fail).
inline std::string GeneratorPath() {
    const char* other = std::getenv("HW_UDF_GEN");
    return other && *other ? other : HW_GEN_BIN;
}

// Runs the headless generator on the settings; the file is GBK with CR LF, or
// UTF-8 with LF for the Linux target.
inline CommandResult Generate(const Json& settings, const fs::path& dir, const std::string& stem) {
    const fs::path json = dir / (stem + ".json");
    WriteFile(json, settings.dump(1));
    return RunCommand(Quote(GeneratorPath()) + " " + Quote(json) + " -o " + Quote(dir / (stem + ".c")));
}

// The C runtime a file is generated for (settings key TargetPlatform).
enum class Target { Windows, Linux };

inline Target TargetOf(const Json& settings) {
    return settings.value("TargetPlatform", std::string("Windows")) == "Linux" ? Target::Linux : Target::Windows;
}

inline Json ForLinux(Json settings) {
    settings["TargetPlatform"] = "Linux";
    return settings;
}

// The compiler line of every flavour: C99 and a call of an undeclared function
// is an error (it would not link on the target). A Windows file is read as GBK
// and only errors count; a Linux file is read as gcc reads it by default
// (UTF-8), against the plain C library (HW_MOCK_ISO_C), and every warning of
// -Wall fails.
inline std::string CompilerLine(const Flavour& f, Target target = Target::Windows) {
    const std::string checks =
        target == Target::Linux
            ? " -DHW_MOCK_ISO_C -Wall -Werror -Werror=format"
            : " -finput-charset=GBK";
    return std::string(HW_UDF_CC) + " -std=c99" + checks + " -Werror=implicit-function-declaration -I" +
           Quote(kMockDir) + Defines(f);
}

inline CommandResult CompileOnly(const fs::path& source, const Flavour& f, Target target = Target::Windows) {
    return RunCommand(CompilerLine(f, target) + " -fsyntax-only " + Quote(source));
}

// Links a serial build of the generated file with the mock runtime and the
// hook driver; the hooks present are named by the given -D options.
inline CommandResult BuildSerial(const fs::path& source, int dims, const std::string& hookDefines,
                                 const fs::path& exe, Target target = Target::Windows) {
    const std::string mock = Quote(kMockDir / "mock_runtime.c") + " " + Quote(kMockDir / "mock_mesh.c") + " " +
                             Quote(kSuiteDir / "driver" / "run_hooks.c");
    return RunCommand(CompilerLine(Flavour{dims, Process::Serial}, target) +
                      " -g -O0 -fsanitize=address,undefined -fno-sanitize-recover=undefined " + hookDefines + " " +
                      Quote(source) + " " + mock + " -lm -o " + Quote(exe));
}

// First lines of a long compiler output, enough to see the fault.
inline std::string Head(const std::string& text, int lines = 25) {
    std::istringstream in(text);
    std::string line, out;
    for (int i = 0; i < lines && std::getline(in, line); ++i) out += line + "\n";
    return out;
}

}  // namespace udf
