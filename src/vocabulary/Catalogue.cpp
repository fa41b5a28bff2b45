#include "vocabulary/Catalogue.h"

#include <algorithm>

namespace hw {
namespace {

constexpr OutputCategory kBoundary[] = {
    {"面质量流量(kg/s)", Side::Face, ReductionKind::MassFlow, RequiredOption::Mass,
     "F_FLUX(f, t_boundary)", true},
    {"面体积流量(m^3/s)", Side::Face, ReductionKind::VolumeFlow, RequiredOption::Mass,
     "F_FLUX(f, t_boundary) / F_R(f, t_boundary)", true},
    {"面平均密度(kg/m^3)", Side::Face, ReductionKind::Average, RequiredOption::None,
     "F_R(f, t_boundary)", true},
    {"面最大密度(kg/m^3)", Side::Face, ReductionKind::Maximum, RequiredOption::None,
     "F_R(f, t_boundary)", true},
    {"面最小密度(kg/m^3)", Side::Face, ReductionKind::Minimum, RequiredOption::None,
     "F_R(f, t_boundary)", true},
    {"面平均静压(Pa)", Side::Face, ReductionKind::Average, RequiredOption::None,
     "F_P(f, t_boundary)", true},
    {"面最高静压(Pa)", Side::Face, ReductionKind::Maximum, RequiredOption::None,
     "F_P(f, t_boundary)", true},
    {"面最低静压(Pa)", Side::Face, ReductionKind::Minimum, RequiredOption::None,
     "F_P(f, t_boundary)", true},
    {"面平均x速度(m/s)", Side::Face, ReductionKind::Average, RequiredOption::Mass,
     "F_U(f, t_boundary)", true},
    {"面平均y速度(m/s)", Side::Face, ReductionKind::Average, RequiredOption::Mass,
     "F_V(f, t_boundary)", true},
    {"面平均z速度(m/s)", Side::Face, ReductionKind::Average, RequiredOption::Mass,
     "F_W(f, t_boundary)", true},
    {"面平均温度(K)", Side::Face, ReductionKind::Average, RequiredOption::Energy,
     "F_T(f, t_boundary)", true},
    {"面最高温度(K)", Side::Face, ReductionKind::Maximum, RequiredOption::Energy,
     "F_T(f, t_boundary)", true},
    {"面最低温度(K)", Side::Face, ReductionKind::Minimum, RequiredOption::Energy,
     "F_T(f, t_boundary)", true},
    {"面平均焓(J/kg)", Side::Face, ReductionKind::Average, RequiredOption::Energy,
     "F_H(f, t_boundary)", true},
    {"面平均湍流运动能(m^2/s^2)", Side::Face, ReductionKind::Average, RequiredOption::Mass,
     "F_K(f, t_boundary)", true},
    {"面平均湍流运动能的分散速率(m^2/s^3)", Side::Face, ReductionKind::Average, RequiredOption::Mass,
     "F_D(f, t_boundary)", true},
    {"面平均空气龄(s)", Side::Face, ReductionKind::Average, RequiredOption::Maa,
     "F_UDSI(f, t_boundary, 0)", true},
    {"面最大空气龄(s)", Side::Face, ReductionKind::Maximum, RequiredOption::Maa,
     "F_UDSI(f, t_boundary, 0)", true},
    {"面最小空气龄(s)", Side::Face, ReductionKind::Minimum, RequiredOption::Maa,
     "F_UDSI(f, t_boundary, 0)", true},
    {"面平均组分1质量分数(%)", Side::Face, ReductionKind::Average, RequiredOption::Speice,
     "F_YI(f, t_boundary, 0)", true},
    {"面平均组分2质量分数(%)", Side::Face, ReductionKind::Average, RequiredOption::Speice,
     "F_YI(f, t_boundary, 1)", true},
    {"面平均组分3质量分数(%)", Side::Face, ReductionKind::Average, RequiredOption::Speice,
     "F_YI(f, t_boundary, 2)", true},
    {"面平均组分4质量分数(%)", Side::Face, ReductionKind::Average, RequiredOption::Speice,
     "F_YI(f, t_boundary, 3)", true},
    {"面平均组分5质量分数(%)", Side::Face, ReductionKind::Average, RequiredOption::Speice,
     "F_YI(f, t_boundary, 4)", true},
    {"面平均动压(Pa)", Side::Face, ReductionKind::Average, RequiredOption::None,
     "1.0 / 2 * F_R(f, t_boundary) * pow((F_FLUX(f, t_boundary) / F_R(f, t_boundary)), 2)", false},
    {"面最高动压(Pa)", Side::Face, ReductionKind::Maximum, RequiredOption::None,
     "1.0 / 2 * F_R(f, t_boundary) * pow((F_FLUX(f, t_boundary) / F_R(f, t_boundary)), 2)", false},
    {"面最低动压(Pa)", Side::Face, ReductionKind::Minimum, RequiredOption::None,
     "1.0 / 2 * F_R(f, t_boundary) * pow((F_FLUX(f, t_boundary) / F_R(f, t_boundary)), 2)", false},
    {"面平均全压(Pa)", Side::Face, ReductionKind::Average, RequiredOption::None,
     "F_P(f, t_boundary) + 1.0 / 2 * F_R(f, t_boundary) * pow((F_FLUX(f, t_boundary) / F_R(f, t_boundary)), 2)", false},
    {"面最高全压(Pa)", Side::Face, ReductionKind::Maximum, RequiredOption::None,
     "F_P(f, t_boundary) + 1.0 / 2 * F_R(f, t_boundary) * pow((F_FLUX(f, t_boundary) / F_R(f, t_boundary)), 2)", false},
    {"面最低全压(Pa)", Side::Face, ReductionKind::Minimum, RequiredOption::None,
     "F_P(f, t_boundary) + 1.0 / 2 * F_R(f, t_boundary) * pow((F_FLUX(f, t_boundary) / F_R(f, t_boundary)), 2)", false},
};

constexpr OutputCategory kInterior[] = {
    {"面质量流量(kg/s)", Side::Face, ReductionKind::MassFlow, RequiredOption::Mass,
     "F_FLUX(f, t_interior)", true},
    {"面体积流量(m^3/s)", Side::Face, ReductionKind::VolumeFlow, RequiredOption::Mass,
     "F_FLUX(f, t_interior) / ((C_R(c0, t0) * C_VOLUME(c0, t0) + C_R(c1, t1) * C_VOLUME(c1, t1)) / (C_VOLUME(c0, t0) + C_VOLUME(c1, t1)))", true},
    {"面平均密度(kg/m^3)", Side::Face, ReductionKind::Average, RequiredOption::None,
     "(C_R(c0, t0) * C_VOLUME(c0, t0) + C_R(c1, t1) * C_VOLUME(c1, t1)) / (C_VOLUME(c0, t0) + C_VOLUME(c1, t1))", true},
    {"面最大密度(kg/m^3)", Side::Face, ReductionKind::Maximum, RequiredOption::None,
     "(C_R(c0, t0) * C_VOLUME(c0, t0) + C_R(c1, t1) * C_VOLUME(c1, t1)) / (C_VOLUME(c0, t0) + C_VOLUME(c1, t1))", true},
    {"面最小密度(kg/m^3)", Side::Face, ReductionKind::Minimum, RequiredOption::None,
     "(C_R(c0, t0) * C_VOLUME(c0, t0) + C_R(c1, t1) * C_VOLUME(c1, t1)) / (C_VOLUME(c0, t0) + C_VOLUME(c1, t1))", true},
    {"面平均温度(K)", Side::Face, ReductionKind::Average, RequiredOption::Energy,
     "(C_T(c0, t0) * C_VOLUME(c0, t0) + C_T(c1, t1) * C_VOLUME(c1, t1)) / (C_VOLUME(c0, t0) + C_VOLUME(c1, t1))", true},
    {"面最高温度(K)", Side::Face, ReductionKind::Maximum, RequiredOption::Energy,
     "(C_T(c0, t0) * C_VOLUME(c0, t0) + C_T(c1, t1) * C_VOLUME(c1, t1)) / (C_VOLUME(c0, t0) + C_VOLUME(c1, t1))", true},
    {"面最低温度(K)", Side::Face, ReductionKind::Minimum, RequiredOption::Energy,
     "(C_T(c0, t0) * C_VOLUME(c0, t0) + C_T(c1, t1) * C_VOLUME(c1, t1)) / (C_VOLUME(c0, t0) + C_VOLUME(c1, t1))", true},
    {"面平均空气龄(s)", Side::Face, ReductionKind::Average, RequiredOption::Maa,
     "(C_UDSI(c0, t0, 0) * C_VOLUME(c0, t0) + C_UDSI(c1, t1, 0) * C_VOLUME(c1, t1)) / (C_VOLUME(c0, t0) + C_VOLUME(c1, t1))", true},
    {"面最大空气龄(s)", Side::Face, ReductionKind::Maximum, RequiredOption::Maa,
     "(C_UDSI(c0, t0, 0) * C_VOLUME(c0, t0) + C_UDSI(c1, t1, 0) * C_VOLUME(c1, t1)) / (C_VOLUME(c0, t0) + C_VOLUME(c1, t1))", true},
    {"面最小空气龄(s)", Side::Face, ReductionKind::Minimum, RequiredOption::Maa,
     "(C_UDSI(c0, t0, 0) * C_VOLUME(c0, t0) + C_UDSI(c1, t1, 0) * C_VOLUME(c1, t1)) / (C_VOLUME(c0, t0) + C_VOLUME(c1, t1))", true},
};

constexpr OutputCategory kZone[] = {
    {"体平均密度(kg/m^3)", Side::Cell, ReductionKind::Average, RequiredOption::None,
     "C_R(c, t_zone)", true},
    {"体最大密度(kg/m^3)", Side::Cell, ReductionKind::Maximum, RequiredOption::None,
     "C_R(c, t_zone)", true},
    {"体最小密度(kg/m^3)", Side::Cell, ReductionKind::Minimum, RequiredOption::None,
     "C_R(c, t_zone)", true},
    {"体平均静压(Pa)", Side::Cell, ReductionKind::Average, RequiredOption::None,
     "C_P(c, t_zone)", true},
    {"体最高静压(Pa)", Side::Cell, ReductionKind::Maximum, RequiredOption::None,
     "C_P(c, t_zone)", true},
    {"体最低静压(Pa)", Side::Cell, ReductionKind::Minimum, RequiredOption::None,
     "C_P(c, t_zone)", true},
    {"体平均温度(K)", Side::Cell, ReductionKind::Average, RequiredOption::Energy,
     "C_T(c, t_zone)", true},
    {"体最高温度(K)", Side::Cell, ReductionKind::Maximum, RequiredOption::Energy,
     "C_T(c, t_zone)", true},
    {"体最低温度(K)", Side::Cell, ReductionKind::Minimum, RequiredOption::Energy,
     "C_T(c, t_zone)", true},
    {"体平均空气龄(s)", Side::Cell, ReductionKind::Average, RequiredOption::Maa,
     "C_UDSI(c, t_zone, 0)", true},
    {"体最大空气龄(s)", Side::Cell, ReductionKind::Maximum, RequiredOption::Maa,
     "C_UDSI(c, t_zone, 0)", true},
    {"体最小空气龄(s)", Side::Cell, ReductionKind::Minimum, RequiredOption::Maa,
     "C_UDSI(c, t_zone, 0)", true},
};

// The face mass-flow entry is known to the lookup but none of the drop-downs offers it.
constexpr RoleCategory kRole[] = {
    {"面平均密度(kg/m^3)", Side::Face, false, "F_R(f_", ")", true},
    {"面平均静压(Pa)", Side::Face, false, "F_P(f_", ")", true},
    {"面平均x速度(m/s)", Side::Face, false, "F_U(f_", ")", true},
    {"面平均y速度(m/s)", Side::Face, false, "F_V(f_", ")", true},
    {"面平均z速度(m/s)", Side::Face, false, "F_W(f_", ")", true},
    {"面平均温度(K)", Side::Face, false, "F_T(f_", ")", true},
    {"面平均焓(J/kg)", Side::Face, false, "F_H(f_", ")", true},
    {"面质量流量(kg/s)", Side::Face, true, "F_FLUX(f_", ")", false},
    {"面平均空气龄(s)", Side::Face, false, "F_UDSI(f_", ", 0)", true},
    {"面平均组分1质量分数(%)", Side::Face, false, "F_YI(f_", ", 0)", true},
    {"面平均组分2质量分数(%)", Side::Face, false, "F_YI(f_", ", 1)", true},
    {"面平均组分3质量分数(%)", Side::Face, false, "F_YI(f_", ", 2)", true},
    {"面平均组分4质量分数(%)", Side::Face, false, "F_YI(f_", ", 3)", true},
    {"面平均组分5质量分数(%)", Side::Face, false, "F_YI(f_", ", 4)", true},
    {"体平均密度(kg/m^3)", Side::Cell, false, "C_R(c_", ")", true},
    {"体平均静压(Pa)", Side::Cell, false, "C_P(c_", ")", true},
    {"体平均温度(K)", Side::Cell, false, "C_T(c_", ")", true},
    {"体平均空气龄(s)", Side::Cell, false, "C_UDSI(c_", ", 0)", true},
};

constexpr PmvQuantity kPmv[] = {
    {"面PMV", Side::Face, false},
    {"面PPD", Side::Face, true},
    {"体PMV", Side::Cell, false},
    {"体PPD", Side::Cell, true},
};

// Indexed by RequiredOption; the captions are the window's.
constexpr OptionControl kOptionControls[] = {
    {"", ""},
    {"CB_Mass", "质量守恒"},
    {"CB_Energy", "能量守恒"},
    {"CB_MAA", "计算空气龄"},
    {"CB_Speice", "组分输运"},
};

std::vector<std::string> Offered(std::span<const OutputCategory> table) {
    std::vector<std::string> out;
    for (const auto& c : table)
        if (c.offered) out.emplace_back(c.label);
    return out;
}

char FoldLatin(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Multi-byte UTF-8 sequences never contain ASCII bytes, so folding bytewise
// touches Latin letters only.
bool LabelEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldLatin(x) == FoldLatin(y); });
}

}  // namespace

std::span<const OutputCategory> Categories(ListKind list) {
    switch (list) {
        case ListKind::Boundary: return kBoundary;
        case ListKind::Interior: return kInterior;
        case ListKind::Zone: break;
    }
    return kZone;
}

const OptionControl& ControlOf(RequiredOption option) { return kOptionControls[static_cast<int>(option)]; }

std::span<const RoleCategory> RoleCategories() { return kRole; }
std::span<const PmvQuantity> PmvQuantities() { return kPmv; }

std::vector<std::string> PickList(ListKind list) { return Offered(Categories(list)); }

std::vector<std::string> SourceTargetTypes() {
    std::vector<std::string> out;
    for (const auto& c : kRole)
        if (c.offered) out.emplace_back(c.label);
    return out;
}

std::vector<std::string> CoordinateTypes() {
    std::vector<std::string> out;
    for (const auto& q : kPmv) out.emplace_back(q.label);
    return out;
}

const OutputCategory* FindCategory(ListKind list, std::string_view label) {
    for (const auto& c : Categories(list))
        if (LabelEquals(c.label, label)) return &c;
    return nullptr;
}

const OutputCategory* FindExactCategory(ListKind list, std::string_view label) {
    for (const auto& c : Categories(list))
        if (c.label == label) return &c;
    return nullptr;
}

const RoleCategory* FindRole(std::string_view label) {
    for (const auto& c : kRole)
        if (LabelEquals(c.label, label)) return &c;
    return nullptr;
}

std::string RoleExpression(std::string_view label, std::string_view roleWord) {
    const RoleCategory* c = FindRole(label);
    if (!c) return {};
    std::string out(c->prefix);
    out.append(roleWord).append(", t_").append(roleWord).append(c->closing);
    return out;
}

const PmvQuantity* FindPmvQuantity(std::string_view label) {
    for (const auto& q : kPmv)
        if (q.label == label) return &q;
    return nullptr;
}

}  // namespace hw
