// Run-time checks of serial builds: reading the logged files back and the
// values the test computes on its own from the mock mesh.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Labels.h"
#include "UdfSupport.h"
#include "mock_mesh.h"

namespace udf {

// ---- logged files ----

// The files are written as a two-byte mark FF FE followed by raw wchar_t units;
// wchar_t is four bytes here, so a Windows file's units are UTF-32LE (the
// target's two-byte units make the same text UTF-16LE). A Linux file writes
// UTF-16LE itself. Returns the text as UTF-8.
struct LogText {
    bool ok = false;
    std::string error;
    std::string text;  // UTF-8
};

inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

inline LogText DecodeUtf16Log(const std::string& bytes) {
    LogText r;
    const auto unit = [&](size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    if ((bytes.size() - 2) % 2 != 0) {
        r.error = "length after the mark is not a whole number of UTF-16 units";
        return r;
    }
    for (size_t i = 2; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xd800 && c < 0xdc00 && i + 3 < bytes.size() && unit(i + 2) >= 0xdc00 && unit(i + 2) < 0xe000) {
            c = 0x10000 + ((c - 0xd800) << 10) + (unit(i + 2) - 0xdc00);
            i += 2;
        } else if (c == 0 || (c >= 0xd800 && c < 0xe000)) {
            r.error = "unit " + std::to_string((i - 2) / 2) + " is not a character";
            return r;
        }
        AppendUtf8(r.text, c);
    }
    r.ok = true;
    return r;
}

inline LogText DecodeLog(const std::string& bytes, Target target = Target::Windows) {
    LogText r;
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xff ||
        static_cast<unsigned char>(bytes[1]) != 0xfe) {
        r.error = "no byte-order mark FF FE";
        return r;
    }
    if (target == Target::Linux) return DecodeUtf16Log(bytes);
    if ((bytes.size() - 2) % sizeof(wchar_t) != 0) {
        r.error = "length after the mark is not a whole number of wchar_t units";
        return r;
    }
    for (size_t i = 2; i < bytes.size(); i += 4) {
        const auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[i + k])); };
        const char32_t c = b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
        if (c == 0 || c > 0x10ffff) {
            r.error = "unit " + std::to_string((i - 2) / 4) + " is not a character";
            return r;
        }
        AppendUtf8(r.text, c);
    }
    r.ok = true;
    return r;
}

inline std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == sep) out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// Records are separated by CR, fields by tab.
inline std::vector<std::vector<std::string>> Records(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    for (const auto& r : Split(text, '\r')) out.push_back(Split(r, '\t'));
    return out;
}

// One expected field: an exact text, a number written with %g, or the wall clock.
struct Field {
    enum Kind { Text, Number, WallClock } kind = Text;
    std::string text;
    double value = 0.;
};
inline Field T(const std::string& s) { return Field{Field::Text, s, 0.}; }
inline Field N(double v) { return Field{Field::Number, "", v}; }
inline Field I(long v) { return Field{Field::Text, std::to_string(v), 0.}; }
inline Field Clock() { return Field{Field::WallClock, "", 0.}; }
using Record = std::vector<Field>;

inline bool IsWallClock(const std::string& s) {
    // "Www Mmm dd hh:mm:ss yyyy", asctime's text without its line feed
    if (s.size() != 24) return false;
    return s[3] == ' ' && s[7] == ' ' && s[10] == ' ' && s[13] == ':' && s[16] == ':' && s[19] == ' ' &&
           std::isdigit(static_cast<unsigned char>(s[20])) && std::isdigit(static_cast<unsigned char>(s[23]));
}

// Compares a file's records with the expected ones; returns the differences.
inline std::string CompareRecords(const std::vector<std::vector<std::string>>& got, const std::vector<Record>& want) {
    std::string diff;
    if (got.size() != want.size())
        diff += "records: got " + std::to_string(got.size()) + ", want " + std::to_string(want.size()) + "\n";
    for (size_t r = 0; r < std::min(got.size(), want.size()); ++r) {
        const auto& g = got[r];
        const auto& w = want[r];
        std::string where = "record " + std::to_string(r) + ": ";
        if (g.size() != w.size()) {
            std::string fields;
            for (const auto& f : g) fields += "[" + f + "]";
            diff += where + "fields: got " + std::to_string(g.size()) + ", want " + std::to_string(w.size()) + ": " +
                    fields + "\n";
        }
        for (size_t k = 0; k < std::min(g.size(), w.size()); ++k) {
            const Field& f = w[k];
            // Name the field by the header's label where the first record is one.
            const std::string label = r > 0 && k < want[0].size() && want[0][k].kind == Field::Text ? " (" + want[0][k].text + ")"
                                      : w[0].kind == Field::Text && k > 0 ? " (" + w[0].text + ")" : "";
            const std::string at = where + "field " + std::to_string(k) + label + ": ";
            if (f.kind == Field::Text) {
                if (g[k] != f.text) diff += at + "got [" + g[k] + "], want [" + f.text + "]\n";
            } else if (f.kind == Field::WallClock) {
                if (!IsWallClock(g[k])) diff += at + "got [" + g[k] + "], want a 24-character wall clock\n";
            } else {
                char* end = nullptr;
                const double v = std::strtod(g[k].c_str(), &end);
                if (g[k].empty() || *end != 0) {
                    diff += at + "got [" + g[k] + "], want a number near " + std::to_string(f.value) + "\n";
                    continue;
                }
                const double tol = 1e-5 * std::fabs(f.value) + 1e-9;
                if (!(std::fabs(v - f.value) <= tol)) {
                    char buf[128];
                    std::snprintf(buf, sizeof buf, "got %s, want %.9g\n", g[k].c_str(), f.value);
                    diff += at + buf;
                }
            }
        }
    }
    return diff;
}

// ---- values computed from the mesh ----

inline double FaceArea(const hw_mock_thread* t, int f, int dims) {
    const double* a = t->area + 3 * f;
    return std::sqrt(a[0] * a[0] + a[1] * a[1] + (dims == 3 ? a[2] * a[2] : 0.));
}

inline double At(const hw_mock_thread* t, int field, int e) { return t->v[field][e]; }

inline double Speed(const hw_mock_thread* t, int e, int dims) {
    const double u = At(t, HW_MOCK_U, e), v = At(t, HW_MOCK_V, e), w = At(t, HW_MOCK_W, e);
    return std::sqrt(u * u + v * v + (dims == 3 ? w * w : 0.));
}

enum class Reduce { Average, Maximum, Minimum, Sum };
enum class Gate { None, Mass, Energy, Maa, Speice };

struct Quantity {
    Reduce reduce;
    Gate gate;
    std::function<double(const hw_mock_thread*, int)> value;
};

// Meaning of each boundary, interior and zone category, by its position in the
// window's pick list (the order of labels::k...Categories).
inline std::vector<Quantity> BoundaryQuantities() {
    auto field = [](int k) { return [k](const hw_mock_thread* t, int f) { return At(t, k, f); }; };
    auto dyn = [](const hw_mock_thread* t, int f) {
        const double q = At(t, HW_MOCK_FLUX, f) / At(t, HW_MOCK_R, f);
        return 0.5 * At(t, HW_MOCK_R, f) * q * q;
    };
    auto total = [dyn](const hw_mock_thread* t, int f) { return At(t, HW_MOCK_P, f) + dyn(t, f); };
    std::vector<Quantity> q = {
        {Reduce::Sum, Gate::Mass, field(HW_MOCK_FLUX)},
        {Reduce::Sum, Gate::Mass, [](const hw_mock_thread* t, int f) { return At(t, HW_MOCK_FLUX, f) / At(t, HW_MOCK_R, f); }},
        {Reduce::Average, Gate::None, field(HW_MOCK_R)},
        {Reduce::Maximum, Gate::None, field(HW_MOCK_R)},
        {Reduce::Minimum, Gate::None, field(HW_MOCK_R)},
        {Reduce::Average, Gate::None, field(HW_MOCK_P)},
        {Reduce::Maximum, Gate::None, field(HW_MOCK_P)},
        {Reduce::Minimum, Gate::None, field(HW_MOCK_P)},
        {Reduce::Average, Gate::Mass, field(HW_MOCK_U)},
        {Reduce::Average, Gate::Mass, field(HW_MOCK_V)},
        {Reduce::Average, Gate::Mass, field(HW_MOCK_W)},
        {Reduce::Average, Gate::Energy, field(HW_MOCK_T)},
        {Reduce::Maximum, Gate::Energy, field(HW_MOCK_T)},
        {Reduce::Minimum, Gate::Energy, field(HW_MOCK_T)},
        {Reduce::Average, Gate::Energy, field(HW_MOCK_H)},
        {Reduce::Average, Gate::Mass, field(HW_MOCK_K)},
        {Reduce::Average, Gate::Mass, field(HW_MOCK_D)},
        {Reduce::Average, Gate::Maa, field(HW_MOCK_UDS0)},
        {Reduce::Maximum, Gate::Maa, field(HW_MOCK_UDS0)},
        {Reduce::Minimum, Gate::Maa, field(HW_MOCK_UDS0)},
    };
    for (int k = 0; k < 5; ++k) q.push_back({Reduce::Average, Gate::Speice, field(HW_MOCK_Y0 + k)});
    q.push_back({Reduce::Average, Gate::None, dyn});
    q.push_back({Reduce::Maximum, Gate::None, dyn});
    q.push_back({Reduce::Minimum, Gate::None, dyn});
    q.push_back({Reduce::Average, Gate::None, total});
    q.push_back({Reduce::Maximum, Gate::None, total});
    q.push_back({Reduce::Minimum, Gate::None, total});
    return q;
}

// Volume-weighted mean of a cell field over the two neighbours of a face.
inline double NeighbourMean(const hw_mock_thread* t, int f, int field) {
    const hw_mock_thread *t0 = t->t0[f], *t1 = t->t1[f];
    const int c0 = t->c0[f], c1 = t->c1[f];
    const double v0 = At(t0, HW_MOCK_VOLUME, c0), v1 = At(t1, HW_MOCK_VOLUME, c1);
    return (At(t0, field, c0) * v0 + At(t1, field, c1) * v1) / (v0 + v1);
}

inline std::vector<Quantity> InteriorQuantities() {
    auto mean = [](int k) { return [k](const hw_mock_thread* t, int f) { return NeighbourMean(t, f, k); }; };
    return {
        {Reduce::Sum, Gate::Mass, [](const hw_mock_thread* t, int f) { return At(t, HW_MOCK_FLUX, f); }},
        {Reduce::Sum, Gate::Mass,
         [](const hw_mock_thread* t, int f) { return At(t, HW_MOCK_FLUX, f) / NeighbourMean(t, f, HW_MOCK_R); }},
        {Reduce::Average, Gate::None, mean(HW_MOCK_R)},
        {Reduce::Maximum, Gate::None, mean(HW_MOCK_R)},
        {Reduce::Minimum, Gate::None, mean(HW_MOCK_R)},
        {Reduce::Average, Gate::Energy, mean(HW_MOCK_T)},
        {Reduce::Maximum, Gate::Energy, mean(HW_MOCK_T)},
        {Reduce::Minimum, Gate::Energy, mean(HW_MOCK_T)},
        {Reduce::Average, Gate::Maa, mean(HW_MOCK_UDS0)},
        {Reduce::Maximum, Gate::Maa, mean(HW_MOCK_UDS0)},
        {Reduce::Minimum, Gate::Maa, mean(HW_MOCK_UDS0)},
    };
}

inline std::vector<Quantity> ZoneQuantities() {
    auto field = [](int k) { return [k](const hw_mock_thread* t, int c) { return At(t, k, c); }; };
    std::vector<Quantity> q;
    for (auto [k, gate] : {std::pair{HW_MOCK_R, Gate::None}, std::pair{HW_MOCK_P, Gate::None},
                           std::pair{HW_MOCK_T, Gate::Energy}, std::pair{HW_MOCK_UDS0, Gate::Maa}})
        for (Reduce r : {Reduce::Average, Reduce::Maximum, Reduce::Minimum}) q.push_back({r, gate, field(k)});
    return q;
}

// Reduction over a face thread's principal faces (extremes: faces with area)
// or over a cell zone's interior cells, weighted by area or volume.
inline double ReduceThread(const hw_mock_thread* t, const Quantity& q, int dims) {
    const bool cells = t->kind == HW_MOCK_FLUID || t->kind == HW_MOCK_SOLID;
    double sum = 0., weight = 0.;
    std::optional<double> extreme;
    const int n = cells ? t->n_int : t->n;
    for (int e = 0; e < n; ++e) {
        if (!cells && !t->principal[e]) continue;
        const double w = cells ? At(t, HW_MOCK_VOLUME, e) : FaceArea(t, e, dims);
        const double v = q.value(t, e);
        sum += q.reduce == Reduce::Sum ? v : v * w;
        weight += w;
        if (w > 0 && (q.reduce == Reduce::Maximum || q.reduce == Reduce::Minimum)) {
            if (!extreme || (q.reduce == Reduce::Maximum ? v > *extreme : v < *extreme)) extreme = v;
        }
    }
    switch (q.reduce) {
        case Reduce::Average: return sum / weight;
        case Reduce::Sum: return sum;
        default: return *extreme;
    }
}

// ---- thermal comfort after ISO 7730 ----

struct Comfort {
    double pmv, ppd;
    int iterations;
};

// ta air temperature and tr mean radiant temperature in degrees Celsius, v air
// speed in m/s, rh relative humidity in %, pa water vapour pressure in Pa (0:
// from rh), met, wme in met, clo in clo. Iteration as the standard's program,
// with its cap raised to the generated code's 200 passes.
inline Comfort Iso7730(double ta, double tr, double v, double rh, double met, double clo, double wme = 0.,
                       double pa = 0.) {
    if (pa == 0.) pa = rh * 10. * std::exp(16.6536 - 4030.183 / (ta + 235.));
    const double icl = 0.155 * clo, m = met * 58.15, w = wme * 58.15, mw = m - w;
    const double fcl = icl <= 0.078 ? 1. + 1.29 * icl : 1.05 + 0.645 * icl;
    const double hcf = 12.1 * std::sqrt(v);
    const double taa = ta + 273., tra = tr + 273.;
    const double tcla = taa + (35.5 - ta) / (3.5 * icl + 0.1);
    const double p1 = icl * fcl, p2 = p1 * 3.96, p3 = p1 * 100., p4 = p1 * taa;
    const double p5 = 308.7 - 0.028 * mw + p2 * std::pow(tra / 100., 4);
    double xn = tcla / 100., xf = tcla / 50., hc = 0.;
    int n = 0;
    while (std::fabs(xn - xf) > 0.00015) {
        xf = (xf + xn) / 2.;
        const double hcn = 2.38 * std::pow(std::fabs(100. * xf - taa), 0.25);
        hc = hcf > hcn ? hcf : hcn;
        xn = (p5 + p4 * hc - p2 * std::pow(xf, 4)) / (100. + p3 * hc);
        if (++n >= 200) break;
    }
    const double tcl = 100. * xn - 273.;
    const double hl1 = 3.05e-3 * (5733. - 6.99 * mw - pa);
    const double hl2 = mw > 58.15 ? 0.42 * (mw - 58.15) : 0.;
    const double hl3 = 1.7e-5 * m * (5867. - pa);
    const double hl4 = 0.0014 * m * (34. - ta);
    const double hl5 = 3.96 * fcl * (std::pow(xn, 4) - std::pow(tra / 100., 4));
    const double hl6 = fcl * hc * (tcl - ta);
    const double ts = 0.303 * std::exp(-0.036 * m) + 0.028;
    const double pmv = ts * (mw - hl1 - hl2 - hl3 - hl4 - hl5 - hl6);
    const double ppd = 100. - 95. * std::exp(-0.03353 * std::pow(pmv, 4) - 0.2179 * pmv * pmv);
    return Comfort{pmv, ppd, n};
}

// The solver's D field after a run, as run_hooks writes it: id -> values.
inline std::map<int, std::vector<double>> ReadFieldD(const fs::path& file) {
    std::map<int, std::vector<double>> out;
    std::istringstream in(ReadFile(file));
    int id, e;
    double v;
    while (in >> id >> e >> v) out[id].push_back(v);
    return out;
}

}  // namespace udf
