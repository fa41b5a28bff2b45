#include "generator/Output_Profile_Rows.h"

#include <stdexcept>

#include "vocabulary/Catalogue.h"

namespace hw::rows {
namespace {

constexpr Row kSourceAverage[] = {
    {1, "real source_var =0.;"},
    {1, "real source_area = 0.;", AreaSource},
    {1, "real NV_VEC(farea), face_area = 0.;", FaceSource},
    {1, "", FaceSource},
    {1, "t_source = Lookup_Thread(d, ${SOURCE_ID});", FaceSource},
    {1, "begin_f_loop(f_source, t_source)", FaceSource},
    {1, "{", FaceSource},
    {2, "if (PRINCIPAL_FACE_P(f_source, t_source))", FaceSource},
    {2, "{", FaceSource},
    {3, "F_AREA(farea, f_source, t_source);", AreaSource},
    {3, "face_area = NV_MAG(farea);", AreaSource},
    {3, "source_area += face_area;", AreaSource},
    {3, "source_var += ${ES} * face_area;", AreaSource},
    {3, "source_var += ${ES};", FluxSource},
    {2, "}", FaceSource},
    {1, "}", FaceSource},
    {1, "end_f_loop(f_source, t_source);", FaceSource},
    {1, "real source_volume = 0.;", CellSource},
    {1, "", CellSource},
    {1, "t_source = Lookup_Thread(d, ${SOURCE_ID});", CellSource},
    {1, "begin_c_loop_int(c_source, t_source)", CellSource},
    {1, "{", CellSource},
    {2, "source_volume += C_VOLUME(c_source, t_source);", CellSource},
    {2, "source_var += ${ES} * C_VOLUME(c_source, t_source);", CellSource},
    {1, "}", CellSource},
    {1, "end_c_loop_int(c_source, t_source);", CellSource},
    {1, ""},
    {1, "source_var = source_var / source_area;", AreaSource | Single},
    {1, "source_var = source_var / source_volume;", CellSource | Single},
    {1, "//多核处理", Parallel},
    {1, "source_area = PRF_GRSUM1(source_area);", AreaSource | Parallel},
    {1, "source_var = PRF_GRSUM1(source_var) / source_area;", AreaSource | Parallel},
    {1, "source_var = PRF_GRSUM1(source_var);", FluxSource | Parallel},
    {1, "source_volume = PRF_GRSUM1(source_volume);", CellSource | Parallel},
    {1, "source_var = PRF_GRSUM1(source_var) / source_volume;", CellSource | Parallel},
    {1, ""},
    {1, "//多核同步", Parallel},
    {1, "PRF_GSYNC();", Parallel},
    {1, "", Parallel},
};

std::string_view FieldValue(std::string_view key, Fields fields) {
    for (const auto& [name, value] : fields)
        if (name == key) return value;
    throw std::logic_error("unknown field in a line table: " + std::string(key));
}

// One pass, so text pasted from an edit is never read as a field itself.
std::string Fill(std::string_view text, Fields fields) {
    std::string out;
    size_t at = 0;
    for (size_t open; (open = text.find("${", at)) != std::string_view::npos;) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        out.append(FieldValue(text.substr(open + 2, close - open - 2), fields));
        at = close + 1;
    }
    out.append(text.substr(at));
    return out;
}

// A summed face quantity (the mass flow) is not averaged by area.
unsigned SideFlags(std::string_view label, unsigned face, unsigned cell, unsigned plain, unsigned flux) {
    const RoleCategory* c = FindRole(label);
    if (!c) return Always;
    if (c->side == Side::Cell) return cell;
    return face | (c->summed ? flux : plain);
}

}  // namespace

void Emit(CodeWriter& w, std::span<const Row> rows, unsigned held, Fields fields) {
    for (const Row& row : rows)
        if ((row.when & ~held) == 0) w.line(row.tabs, Fill(row.text, fields));
}

unsigned CpuFlags(const Settings& s) { return s.ParallelCode() ? Parallel : Single; }

unsigned SourceFlags(std::string_view label) {
    return SideFlags(label, FaceSource, CellSource, AreaSource, FluxSource);
}

unsigned TargetFlags(std::string_view label) {
    return SideFlags(label, FaceTarget, CellTarget, PlainTarget, FluxTarget);
}

std::span<const Row> SourceAverageRows() { return kSourceAverage; }

}  // namespace hw::rows
