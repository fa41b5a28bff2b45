// While one writer holds the generated file, a second one (in this process or
// another) fails cleanly and leaves the file's bytes as they were.
#include <gtest/gtest.h>

#include <process.h>
#include <share.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

// hookwright-gen in a process of its own; its exit status.
int RunGenerator(const fs::path& settings, const fs::path& output) {
    const std::string gen = HW_GEN_BIN;
    const std::wstring exe(gen.begin(), gen.end());
    const std::wstring a0 = Quoted(exe), a1 = Quoted(settings.wstring()), a3 = Quoted(output.wstring());
    const wchar_t* argv[] = {a0.c_str(), a1.c_str(), L"-o", a3.c_str(), nullptr};
    std::fflush(nullptr);
    return static_cast<int>(_wspawnv(_P_WAIT, exe.c_str(), argv));
}

TEST(WindowsLock, SecondWriterFailsCleanlyWhileTheFileIsHeld) {
    hwtest::TempDir dir;
    const fs::path file = dir.path() / L"\u9501\u5b9a \u6587\u4ef6.c";  // 锁定 文件.c
    const fs::path settings = dir.path() / L"\u8bbe\u7f6e.json";
    hwtest::WriteBytes(settings, R"({"Edit_Output_File_Name": "room", "CB_Deltat": true})");
    ASSERT_EQ(hw::WriteToOutput(Utf8(file), hw::OpenMode::Create, "first\r\n"), "");

    // Another generation's hold: it may be read meanwhile, never written.
    FILE* held = _wfsopen(file.c_str(), L"r+b", _SH_DENYWR);
    ASSERT_NE(held, nullptr);
    FILE* reader = _wfsopen(file.c_str(), L"rb", _SH_DENYNO);
    EXPECT_NE(reader, nullptr);
    if (reader) std::fclose(reader);

    EXPECT_NE(hw::WriteToOutput(Utf8(file), hw::OpenMode::Append, "second\r\n"), "");
    EXPECT_NE(hw::WriteToOutput(Utf8(file), hw::OpenMode::Create, "second\r\n"), "");
    EXPECT_EQ(RunGenerator(settings, file), 1);
    EXPECT_EQ(hwtest::ReadBytes(file), "first\r\n");

    std::fclose(held);
    EXPECT_EQ(hw::WriteToOutput(Utf8(file), hw::OpenMode::Append, "second\r\n"), "");
    EXPECT_EQ(hwtest::ReadBytes(file), "first\r\nsecond\r\n");
    EXPECT_EQ(RunGenerator(settings, file), 0);
    hw::Settings s = hw::StartupSettings();
    s.CB_Deltat = true;
    EXPECT_EQ(hwtest::ReadBytes(file), hwtest::GenerateBytes(s));
}

}  // namespace
