// The words of the logging files: the generated data output function writes
// them and the log reader tells the files and their records apart by them, so
// both read this one copy.
#pragma once

#include <string>
#include <string_view>

namespace hw::logwords {

// A time series' header begins with the flow time and the hour.
inline constexpr std::string_view kSeconds = "秒(s)";
inline constexpr std::string_view kHours = "小时(h)";
// The wall clock's label: a column of a time series, the first pair of a report.
inline constexpr std::string_view kClock = "记录时刻";
// A report heading is its title between two runs of these.
inline constexpr std::string_view kStars = "******";
// The first label of a record of the face and zone lists of the basic pass.
inline constexpr std::string_view kFaceId = "面ID";
inline constexpr std::string_view kZoneId = "体ID";
// A list row's column: ID, the row's ID, this separator and its category.
inline constexpr std::string_view kRowId = "ID";
inline constexpr char kRowSeparator = '-';

// Report titles of the basic pass and of the indices.
inline constexpr std::string_view kFaceBasicTitle = "遍历面基本信息";
inline constexpr std::string_view kZoneBasicTitle = "遍历体基本信息";
inline constexpr std::string_view kIndicesTitle = "通风评价指标";

inline std::string Heading(std::string_view title) {
    std::string out(kStars);
    out += title;
    out += kStars;
    return out;
}

}  // namespace hw::logwords
