// hookwright-log: reads a logging or report file of the generated code and
// converts it to CSV without the window.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "logs/CsvWriter.h"
#include "logs/LogParser.h"
#include "vocabulary/LogWords.h"

namespace {

const char* kUsage =
    "usage: hookwright-log FILE.xls [--csv OUT.csv] [--bom]\n"
    "\n"
    "Reads a file written by the generated data output function (*_Execute_at_End.xls,\n"
    "*_On_Demand.xls: the mark FF FE, then UTF-16LE as Windows writes it, or UTF-32LE\n"
    "as Linux writes it; the unit size is told from the content).\n"
    "\n"
    "  --csv OUT.csv  write every whole record as a CSV row in UTF-8 (\"-\": standard\n"
    "                 output), each field as it was logged\n"
    "  --bom          begin the CSV with the UTF-8 byte-order mark (for Excel)\n"
    "\n"
    "Without --csv, prints what the file holds. A last record still being written\n"
    "is left out, and said so.\n"
    "\n"
    "exit status: 0 read (and written), 2 the file could not be read or is not such\n"
    "             a log, the CSV could not be written, or bad usage\n";

// At most about n bytes, cut at a character boundary.
std::string Shorten(const std::string& s, size_t n = 80) {
    if (s.size() <= n) return s;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n) + "...";
}

int Usage(const std::string& message) {
    std::cerr << "hookwright-log: " << message << "\n\n" << kUsage;
    return 2;
}

void Summary(const std::string& path, const hw::logs::LogParser& log) {
    std::cout << path << ": " << hw::logs::KindName(log.kind()) << ", " << hw::logs::EncodingName(log.encoding())
              << "\n";
    if (log.kind() == hw::logs::LogKind::TimeSeries) {
        const auto series = log.series();
        std::cout << "  " << series.columns() << " columns, " << series.rows() << " rows\n";
        for (const auto& label : series.labels()) std::cout << "  | " << label << "\n";
        if (series.rows()) {
            const size_t last = series.rows() - 1;
            std::cout << "  last row: flow time " << series.text(last, 0) << " s, " << series.text(last, 1) << " h";
            if (!series.clock(last).empty()) std::cout << ", " << series.clock(last);
            std::cout << "\n";
        }
    } else {
        const auto& report = log.report();
        if (!report.clock.empty()) std::cout << "  " << hw::logwords::kClock << " " << report.clock << "\n";
        for (const auto& block : report.blocks)
            std::cout << "  " << (block.heading.empty() ? "(no heading)" : block.heading) << ": " << block.lines.size()
                      << " lines\n";
    }
}

namespace fs = std::filesystem;

// The CSV is written beside its place and moved there once the log has been
// read to its end, so a log that turns out faulty halfway leaves a file of
// that name as it was. Where that would change more than the content (a link,
// a file of several names) or no file can be made beside it: no path.
std::optional<fs::path> PartFile(const fs::path& out) {
    const auto type = [](const fs::path& p) {
        std::error_code ec;  // set when there is no such file, too
        return fs::symlink_status(p, ec).type();
    };
    const auto outType = type(out);
    std::error_code ec;
    if (outType != fs::file_type::not_found &&
        (outType != fs::file_type::regular || fs::hard_link_count(out, ec) != 1 || ec))
        return std::nullopt;
    for (int i = 0; i < 100; ++i) {
        fs::path part = out;
        part += ".part" + std::to_string(i);
        if (type(part) == fs::file_type::not_found) return part;
    }
    return std::nullopt;
}

void Warnings(const std::string& input, const hw::logs::LogParser& log) {
    for (const auto& p : log.problems()) std::cerr << "hookwright-log: " << input << ": " << p << "\n";
    const std::string tail = log.tail();
    if (!tail.empty())
        std::cerr << "hookwright-log: " << input << ": the last record is incomplete (still being written?) and left out: "
                  << Shorten(tail) << "\n";
}

int NoRecord(const std::string& input) {
    std::cerr << "hookwright-log: " << input << ": holds no record (empty, or started anew and not written yet)\n";
    return 2;
}

int CannotWrite(const std::string& csv) {
    std::cerr << "hookwright-log: " << csv << ": cannot be written\n";
    return 2;
}

// Reads the log once, writing each record as it comes: nothing of it is kept.
// nullopt when no file could be made beside `csv`.
std::optional<int> StreamToCsv(const std::string& input, const std::string& csv, const hw::logs::CsvOptions& options) {
    const auto part = PartFile(csv);
    if (!part) return std::nullopt;
    std::ofstream out(*part, std::ios::binary | std::ios::trunc);
    if (!out) return std::nullopt;
    std::error_code ec;
    const auto drop = [&] {
        out.close();
        fs::remove(*part, ec);
    };
    std::optional<hw::logs::LogParser> log;
    try {
        hw::logs::CsvWriter writer(out, options);
        log = hw::logs::ParseLogFile(input, [&](const hw::logs::Records& r, size_t i) { writer.row(r, i); });
    } catch (const hw::logs::LogError& e) {
        drop();
        std::cerr << "hookwright-log: " << e.what() << "\n";
        return 2;
    }
    if (log->recordCount() == 0) {
        drop();
        return NoRecord(input);
    }
    Warnings(input, *log);
    out.close();
    if (out) {
        // an existing file keeps who may read it
        const auto st = fs::status(csv, ec);
        if (!ec && fs::exists(st)) fs::permissions(*part, st.permissions(), ec);
        fs::rename(*part, csv, ec);
        if (!ec) return 0;
    }
    fs::remove(*part, ec);
    return CannotWrite(csv);
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> input, csv;
    bool bom = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--bom") {
            bom = true;
        } else if (a == "--csv") {
            if (i + 1 >= argc) return Usage("--csv needs a file name");
            csv = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage("unknown option " + a);
        } else if (input) {
            return Usage("one input file only");
        } else {
            input = a;
        }
    }
    if (!input) return Usage("no input file");
    if (bom && !csv) return Usage("--bom goes with --csv");

    const hw::logs::CsvOptions options{bom};
    if (csv && *csv != "-")
        if (const auto status = StreamToCsv(*input, *csv, options)) return *status;

    std::optional<hw::logs::LogParser> log;
    try {
        log = hw::logs::ParseLogFile(*input);
    } catch (const hw::logs::LogError& e) {
        std::cerr << "hookwright-log: " << e.what() << "\n";
        return 2;
    }
    if (log->records().size() == 0) return NoRecord(*input);
    Warnings(*input, *log);

    if (!csv) {
        Summary(*input, *log);
        return 0;
    }
    if (*csv == "-") {
        hw::logs::WriteCsv(*log, std::cout, options);
        std::cout.flush();
        return std::cout ? 0 : 2;
    }
    std::ofstream out(*csv, std::ios::binary | std::ios::trunc);
    if (out) hw::logs::WriteCsv(*log, out, options);
    out.close();
    return out ? 0 : CannotWrite(*csv);
}
