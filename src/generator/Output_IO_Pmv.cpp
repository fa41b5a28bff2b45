// The method_output == 3 branch of the data output function: PMV and PPD after
// ISO 7730 in every cell of every zone, or in one face thread or one cell zone,
// stored in the turbulent dissipation rate storage (C_D, F_D).
#include <string>
#include <string_view>

#include "vocabulary/Catalogue.h"
#include "generator/Loops.h"
#include "generator/Writers.h"

namespace hw {
namespace {

// None stands for a quantity that the lookup does not know; the selected-thread scope then writes
// neither a lookup, an allocation nor a loop.
enum class PmvThreadKind { None, Face, Cell };

// In the selected-thread scope the chosen quantity's side decides whether a
// face thread or a cell zone is looked up.
PmvThreadKind ThreadKind(const Settings& s) {
    const PmvQuantity* q = FindPmvQuantity(s.CB_Coordinate_Type_Source.text);
    if (!q) return PmvThreadKind::None;
    return q->side == Side::Face ? PmvThreadKind::Face : PmvThreadKind::Cell;
}

// An unknown quantity gives false, the same answer as a PMV quantity, so a true result also proves
// that the lookup succeeded.
bool StoresPpd(const Settings& s) {
    const PmvQuantity* q = FindPmvQuantity(s.CB_Coordinate_Type_Source.text);
    return q && q->ppd;
}

// The numbers-only edit can still be blank in a settings file; either way there
// is no ID to put into Lookup_Thread.
bool CoordinateIdMissing(const Settings& s) {
    // An empty text and one of just spaces or tabs both find no other character and give true; "5
    // " gives false.
    return s.Edit_Coordinate_Source.find_first_not_of(" \t") == std::string::npos;
}

// Writes the values that do not depend on the element, so they are computed once ahead of the
// loops. A clo of 0.5 gives ICL = 0.0775, below 0.078, and FCL = 1 + 1.29 * 0.0775, about 1.10; a
// clo of 1 gives ICL = 0.155 and FCL about 1.15. TRA is in kelvin, like the solver temperatures it
// is combined with.
void EmitConstants(CodeWriter& w) {
    w.line(2, "ICL = 0.155 * thermal_comfort_clo;");
    w.line(2, "M = thermal_comfort_met * 58.15;");
    w.line(2, "W = thermal_comfort_wme * 58.15;");
    w.line(2, "MW = M - W;");
    w.line(2, "if (ICL < 0.078)");
    w.line(2, "{");
    w.line(3, "FCL = 1 + 1.29 * ICL;");
    w.line(2, "}");
    w.line(2, "else");
    w.line(2, "{");
    w.line(3, "FCL = 1.05 + 0.645 * ICL;");
    w.line(2, "}");
    w.line(2, "TRA = thermal_comfort_mrt + 273.15;");
}

// Allocation and release both run over this list, so a work array added here gets its malloc and
// its free together.
constexpr const char* kWorkArrays[] = {"temperature_array", "velocity_array", "wvp_array", "HCF_array"};

// The size comes from data_element, so the line that sets it for the thread must be written before
// this call.
void EmitAllocation(CodeWriter& w) {
    for (const char* a : kWorkArrays) w.line(3, std::string(a), " = (real * )malloc(data_element * sizeof(real));");
}

// The arrays are allocated per thread and per call; without this every on-demand
// run would leak them.
void EmitRelease(CodeWriter& w) {
    for (const char* a : kWorkArrays) w.line(3, "free(", a, ");");
}

// Everything after the element's temperature and speed, shared by the cell (base
// 4 tabs, index c) and the face (base 5 tabs, index f) evaluation.
void EmitComfortEquations(CodeWriter& w, int b, const std::string& x, const std::string& store, bool ppd, bool face) {
    const std::string ta = "temperature_array[" + x + "]";
    // A vapour pressure of 0 is the switch for deriving it from relative humidity in percent;
    // another value is taken as it is, in pascal. At 298.15 K and 50 % the derived value is 500 *
    // exp(16.6536 - 4030.183 / 260), about 1584 Pa.
    w.line(b, "if (thermal_comfort_wvp == 0)");
    w.line(b, "{");
    w.line(b + 1, "wvp_array[", x, "] = thermal_comfort_rh * 10 * exp(16.6536 - 4030.183 / (", ta +
                      " - 273.15 + 235));");
    w.line(b, "}");
    w.line(b, "else");
    w.line(b, "{");
    w.line(b + 1, "wvp_array[", x, "] = thermal_comfort_wvp;");
    w.line(b, "}");
    w.line(b, "HCF_array[", x, "] = 12.1 * sqrt(velocity_array[", x, "]);");
    // Starting guess in kelvin. At 298.15 K with ICL = 0.155 it is 298.15 + 10.5 / 3.85, about
    // 300.9.
    w.line(b, "TCLA = ", ta, " + (35.5 - (", ta, " - 273.15)) / (3.5 * (6.45 * ICL + 0.1));");
    w.line(b, "//first guess for surface temperature of clothing");
    w.line(b, "P1 = ICL * FCL;");
    // The iteration works in hundreds of kelvin: 3.96 is the radiation factor 3.96e-8 times 100 to
    // the fourth power, so P2 fits pow(XF, 4) and pow((TRA / 100), 4) without further scaling.
    w.line(b, "P2 = P1 * 3.96;");
    w.line(b, "P3 = P1 * 100;");
    w.line(b, "P4 = P1 * ", ta, ";");
    // 35.7 degC skin-side constant in kelvin with the same 273.15 offset as every
    // other conversion here; 308.7 (= 35.7 + 273) biases PMV by several hundredths.
    w.line(b, "P5 = 308.85 - 0.028 * MW + P2 * pow((TRA / 100), 4);");
    w.line(b, "XN = TCLA / 100;");
    w.line(b, "XF = XN;");
    w.line(b, "N = 0;");
    w.line(b, "do");
    w.line(b, "{");
    // Averaging the old and new values damps the iteration, since the fourth power could make it
    // swing. On the first pass XF equals XN, so the guess goes through unchanged.
    w.line(b + 1, "XF = (XF + XN) / 2;");
    w.line(b + 1, "//heat transf. coeff. by natural convection");
    w.line(b + 1, "HCN = 2.38 * pow(fabs(100 * XF - ", ta, "), 0.25);");
    // The larger of forced and natural convection counts. The last HC outlives the loop and enters
    // the convection loss HL6.
    w.line(b + 1, "if (HCF_array[", x, "] > HCN)");
    w.line(b + 1, "{");
    w.line(b + 2, "HC = HCF_array[", x, "];");
    w.line(b + 1, "}");
    w.line(b + 1, "else");
    w.line(b + 1, "{");
    w.line(b + 2, "HC = HCN;");
    w.line(b + 1, "}");
    w.line(b + 1, "XN = (P5 + P4 * HC - P2 * pow(XF, 4)) / (100 + P3 * HC);");
    w.line(b + 1, "N += 1;");
    w.line(b, "}");
    // N bounds the loop at 200 passes, so an element that does not settle cannot hang the solver;
    // the N == 200 test further down relies on the same number.
    w.line(b, "while ((fabs(XN - XF) > EPS) && (N < 200));");
    w.line(b, "TCL = 100 * XN - 273.15;");
    w.line(b, "//heat loss diff. through skin");
    w.line(b, "HL1 = 3.05 * 0.001 * (5733 - 6.99 * MW - wvp_array[", x, "]);");
    w.line(b, "//heat loss by sweating (comfort)");
    // Sweating counts above 58.15 W/m2, which is 1 met. With 1.2 met and no external work MW is
    // 69.78 and HL2 = 0.42 * 11.63, about 4.9.
    w.line(b, "if (MW > 58.15)");
    w.line(b, "{");
    w.line(b + 1, "HL2 = 0.42 * (MW - 58.15);");
    w.line(b, "}");
    w.line(b, "else");
    w.line(b, "{");
    w.line(b + 1, "HL2 = 0;");
    w.line(b, "}");
    w.line(b, "//latent respiration heat loss");
    w.line(b, "HL3 = 1.7 * 0.00001 * M * (5867 - wvp_array[", x, "]);");
    w.line(b, "//dry respiration heat loss");
    w.line(b, "HL4 = 0.0014 * M * (34 - ", ta, " + 273.15);");
    w.line(b, "//heat loss by radiation");
    w.line(b, "HL5 = 3.96 * FCL * (pow(XN, 4) - pow((TRA / 100), 4));");
    w.line(b, "//heat loss by convection");
    w.line(b, "HL6 = FCL * HC * (TCL - ", ta, " + 273.15);");
    w.line(b, "//thermal sensation trans. Coeff.");
    w.line(b, "TS = 0.303 * exp(-0.036 * M) + 0.028;");
    w.line(b, "PMV = TS * (MW - HL1 - HL2 - HL3 - HL4 - HL5 - HL6);");
    // PPD has its minimum of 5 at PMV = 0 and is the same for warm and cold: PMV = 1 and PMV = -1
    // both give about 26.
    w.line(b, "PPD = 100 - 95 * exp(-0.03353 * pow(PMV, 4) - 0.2179 * pow(PMV, 2));");
    // 99999 marks an element whose iteration used up its passes, in place of a PMV or PPD that
    // cannot be relied on.
    w.line(b, "if (N == 200)");
    w.line(b, "{");
    // The face form keeps this line level with its braces.
    w.line(face ? b : b + 1, store + " = 99999.;");
    w.line(b, "}");
    w.line(b, "else");
    w.line(b, "{");
    // The choice is made while generating, so the written UDF stores one quantity and holds no
    // switch for the other.
    w.line(b + 1, store, (ppd ? " = PPD;" : " = PMV;"));
    w.line(b, "}");
}

void EmitCellEvaluation(const Settings& s, CodeWriter& w) {
    w.line(4, "temperature_array[c] = C_T(c, t_zone);");
    w.lineDim(4,
              "velocity_array[c] = sqrt(pow(C_U(c, t_zone), 2) + pow(C_V(c, t_zone), 2) + pow(C_W(c, t_zone), 2));",
              4, "velocity_array[c] = sqrt(pow(C_U(c, t_zone), 2) + pow(C_V(c, t_zone), 2));");
    EmitComfortEquations(w, 4, "c", "C_D(c, t_zone)", StoresPpd(s), false);
}

// A boundary face takes its own values; an interior face the volume-weighted
// mean of its two cells.
void EmitFaceEvaluation(const Settings& s, CodeWriter& w) {
    const std::string vol = " / (C_VOLUME(c0, t0) + C_VOLUME(c1, t1));";
    // Composes one assignment of a weighted mean. Volumes 1 and 3 with temperatures 290 and 294
    // give (290 + 882) / 4 = 293.
    const auto mean = [&](const char* name, const char* acc) {
        return std::string(name) + " = (" + acc + "(c0, t0) * C_VOLUME(c0, t0) + " + acc +
               "(c1, t1) * C_VOLUME(c1, t1))" + vol;
    };
    w.line(5, "if (BOUNDARY_FACE_THREAD_P(t_boundary))");
    w.line(5, "{");
    w.line(6, "temperature_array[f] = F_T(f, t_boundary);");
    w.lineDim(6,
              "velocity_array[f] = sqrt(pow(F_U(f, t_boundary), 2) + pow(F_V(f, t_boundary), 2) + "
              "pow(F_W(f, t_boundary), 2));",
              6, "velocity_array[f] = sqrt(pow(F_U(f, t_boundary), 2) + pow(F_V(f, t_boundary), 2));");
    w.line(5, "}");
    w.line(5, "else");
    w.line(5, "{");
    w.line(6, mean("temperature_array[f]", "C_T"));
    // The components are averaged before the speed is formed, so opposite flows in two equal cells
    // cancel instead of adding up.
    w.line(6, mean("velocity_x_interior", "C_U"));
    w.line(6, mean("velocity_y_interior", "C_V"));
    w.dim(
        [&](CodeWriter& d) {
            d.line(6, mean("velocity_z_interior", "C_W"));
            d.line(6,
                   "velocity_array[f] = sqrt(pow(velocity_x_interior, 2) + pow(velocity_y_interior, 2) + "
                   "pow(velocity_z_interior, 2));");
        },
        [&](CodeWriter& d) {
            d.line(6, "velocity_array[f] = sqrt(pow(velocity_x_interior, 2) + pow(velocity_y_interior, 2));");
        });
    w.line(5, "}");
    EmitComfortEquations(w, 5, "f", "F_D(f, t_boundary)", StoresPpd(s), true);
}

// Without evaluate the cell loop is still written, with an empty body. The evaluation indents at a
// fixed 4 tabs, which ties it to the loop's 3.
void EmitZoneCells(const Settings& s, CodeWriter& w, bool evaluate) {
    EmitCellLoop(w, 3, "c", "t_zone", [&](int) {
        if (evaluate) EmitCellEvaluation(s, w);
    });
}

void EmitFaceLoop(const Settings& s, CodeWriter& w) {
    EmitPrincipalFaceLoop(w, 3, "f", "t_boundary", [&](int tabs) {
        // The interior means read c0, t0, c1 and t1, so these must be set before the evaluation. A
        // boundary face has no second cell and skips them.
        w.block(tabs, "if (!BOUNDARY_FACE_THREAD_P(t_boundary))", [&](int t) {
            w.line(t, "c0 = F_C0(f, t_boundary);");
            w.line(t, "t0 = F_C0_THREAD(f, t_boundary);");
            w.line(t, "c1 = F_C1(f, t_boundary);");
            w.line(t, "t1 = F_C1_THREAD(f, t_boundary);");
        });
        EmitFaceEvaluation(s, w);
    });
}

// The brace opened here is left open; EmitPmvBranch writes the closing one. The arrays are sized,
// filled and freed inside the thread loop because zones differ in cell count.
void EmitAllZones(const Settings& s, CodeWriter& w) {
    const bool pmv = s.PmvTypeSelected();
    w.line(2, "thread_loop_c(t_zone, d)");
    w.line(2, "{");
    w.line(3, "data_element = THREAD_N_ELEMENTS_INT(t_zone);");
    if (pmv) EmitAllocation(w);
    w.line(3, "");
    EmitZoneCells(s, w, pmv);
    if (pmv) EmitRelease(w);
}

// The thread loop is written as a comment, leaving a plain block around one looked-up thread. As
// in the all-zones form, EmitPmvBranch closes the block, also after the early return.
void EmitSelectedThread(const Settings& s, CodeWriter& w) {
    const PmvThreadKind kind = ThreadKind(s);
    w.line(2, "//thread_loop_c(t_zone, d)");
    w.line(2, "{");
    if (kind != PmvThreadKind::None && CoordinateIdMissing(s)) {
        // Lookup_Thread(d, ) would not compile; the file stays usable and the
        // solver console says why nothing was stored.
        w.line(3,
               "Message0(\"\\nPMV-PPD not computed: the thread ID after \\\"ID:\\\" was empty when this UDF "
               "was generated. Enter the ID and generate the UDF again.\\n\");");
        w.line(3, "");
        // Leaving before the allocation keeps each malloc paired with its free.
        return;
    }
    const std::string id = s.Edit_Coordinate_Source;
    if (kind == PmvThreadKind::Face) {
        w.line(3, "t_boundary = Lookup_Thread(d, ", id, ");");
        w.line(3, "data_element = THREAD_N_ELEMENTS_INT(t_boundary);");
    } else if (kind == PmvThreadKind::Cell) {
        w.line(3, "t_zone = Lookup_Thread(d, ", id, ");");
        w.line(3, "data_element = THREAD_N_ELEMENTS_INT(t_zone);");
    }
    if (kind != PmvThreadKind::None) EmitAllocation(w);
    w.line(3, "");
    if (kind == PmvThreadKind::Face) EmitFaceLoop(s, w);
    if (kind == PmvThreadKind::Cell) EmitZoneCells(s, w, true);
    if (kind != PmvThreadKind::None) EmitRelease(w);
}

}  // namespace

// Writes nothing unless coordinate output is switched on. The constants go first because the
// element equations read ICL, FCL, M, MW and TRA.
void EmitPmvBranch(const Settings& s, CodeWriter& w) {
    if (!s.CB_Coordinate) return;
    w.line(1, "//coordinate数据输出");
    w.line(1, "if (method_output == 3)");
    w.line(1, "{");
    w.line(2, "//PMV-PPD数据处理");
    if (s.PmvTypeSelected()) EmitConstants(w);
    if (s.pmvScope == PmvScope::RB_Coordinate_Zone_All)
        EmitAllZones(s, w);
    else
        EmitSelectedThread(s, w);
    w.empty();
    // Closes the block that either scope function opened, so a new scope must also leave exactly
    // one brace open.
    w.line(2, "}");
    w.line(1, "}");
}

}  // namespace hw
