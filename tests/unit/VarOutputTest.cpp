// The data output function up to the end of its computation block: head line,
// declarations and the per-ID reductions, byte for byte, and the mended faults.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "vocabulary/Catalogue.h"
#include "generator/Writers.h"

namespace {

using hw::Settings;
using Lines = std::vector<std::pair<int, std::string>>;

std::string Join(const Lines& lines) {
    std::string out;
    for (const auto& [tabs, text] : lines) out += std::string(static_cast<size_t>(tabs), '\t') + text + "\r\n";
    return out;
}

// The function's text before the tail (which another writer appends).
std::string Prefix(const Settings& s) {
    const std::string whole = hwtest::Section(s, hw::EmitVarOutputFunction);
    const std::string tail = hwtest::Section(s, hw::EmitVarOutputTail);
    EXPECT_GE(whole.size(), tail.size());
    EXPECT_EQ(whole.substr(whole.size() - tail.size()), tail);
    return whole.substr(0, whole.size() - tail.size());
}

const std::string kBlockOpen = "\t//获取需求的各变量值\r\n\tif (method_var == 1)\r\n\t{\r\n";

// From the head line to the empty line before the computation block.
std::string Declarations(const Settings& s) {
    const std::string p = Prefix(s);
    const size_t at = p.find(kBlockOpen);
    EXPECT_NE(at, std::string::npos);
    return p.substr(0, at);
}

// Inside the computation block, without its closing brace.
std::string Block(const Settings& s) {
    const std::string p = Prefix(s);
    const size_t at = p.find(kBlockOpen);
    EXPECT_NE(at, std::string::npos);
    EXPECT_TRUE(p.ends_with("\t}\r\n"));
    return p.substr(at + kBlockOpen.size(), p.size() - at - kBlockOpen.size() - 4);
}

// The lines (without CR LF, with tabs) as a vector, for containment checks.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        out.push_back(text.substr(from, at - from));
    return out;
}

bool HasLine(const std::string& text, int tabs, const std::string& line) {
    return (std::string("\r\n") + text).find("\r\n" + std::string(static_cast<size_t>(tabs), '\t') + line + "\r\n") !=
           std::string::npos;
}

Settings Base() {
    Settings s = hw::StartupSettings();
    s.CB_Energy = false;
    s.CB_Mass = false;
    return s;
}

}  // namespace

// ---------------------------------------------------------------- head line

TEST(VarOutputHead, NamesTheTickedTablesInOrderWithTheirRowCounts) {
    struct Case {
        bool bc, interior, zone;
        int nB, nI, nZ;
        const char* head;
    };
    const Case cases[] = {
        {false, false, false, 3, 1, 2, "void Var_Output_Data_Function(int method_var, int method_output)"},
        {true, true, true, 3, 1, 2,
         "void Var_Output_Data_Function(int method_var, int method_output, int thread_boundary_ID[3], "
         "int thread_interior_ID[1], int thread_zone_ID[2])"},
        {false, false, true, 1, 1, 4, "void Var_Output_Data_Function(int method_var, int method_output, int thread_zone_ID[4])"},
    };
    for (const Case& c : cases) {
        Settings s = Base();
        s.CB_Basic = true;
        s.CB_VL_BC = c.bc;
        s.CB_VL_Interior = c.interior;
        s.CB_VL_Zone = c.zone;
        s.VL_BC.assign(static_cast<size_t>(c.nB), {});
        s.VL_Interior.assign(static_cast<size_t>(c.nI), {});
        s.VL_Zone.assign(static_cast<size_t>(c.nZ), {});
        EXPECT_TRUE(Prefix(s).starts_with(std::string(c.head) + "\r\n{\r\n")) << c.head;
    }
}

// ---------------------------------------------------------------- declarations

// Every option on: the tables in order, each line under its condition.
TEST(VarOutputDeclarations, AllOptionsOnMatchTheTablesLineForLine) {
    Settings s = Base();
    s.CB_Basic = s.CB_Assess = s.CB_Energy = s.CB_Mass = s.CB_MAA = s.CB_Speice = s.CB_Coordinate = true;
    s.CB_Coordinate_Type_Source = {0, "面PMV"};
    s.CB_VL_BC = s.CB_VL_Interior = s.CB_VL_Zone = true;
    s.VL_BC.assign(2, {});
    s.VL_Interior.assign(2, {});
    s.VL_Zone.assign(2, {});
    s.dimension = hw::Dimension::RB_2D_3D;
    const Lines expected = {
        {0,
         "void Var_Output_Data_Function(int method_var, int method_output, int thread_boundary_ID[2], "
         "int thread_interior_ID[2], int thread_zone_ID[2])"},
        {0, "{"},
        {1, "FILE *fr;  //定义写文件指针"},
        {1, ""},
        {1, "Domain *d = Get_Domain(1);  //获取domain地址"},
        {1, ""},
        {1, "setlocale(LC_CTYPE, \"Chinese-simplified\");  // 支持输出中文"},
        {1, "char BOM[] = {0xff, 0xfe};"},
        {1, ""},
        {1, "//定义遍历基本信息所需的变量"},
        {1, "int face_count = 0, boundary_fluid_count = 0, interior_count = 0;"},
        {1, "int boundary_fluid_found = 0; // interior_found = 0;"},
        {1, "int zone_count = 0, zone_fluid_count = 0, zone_solid_count = 0;"},
        {1, "int zone_fluid_found = 0;"},
        {1, "real zone_volume_for_loop_sum = 0.;"},
        {1, "real zone_maa_for_loop_sum = 0.; //domain mean air age"},
        {1, ""},
        {1, "//输出文件变量定义"},
        {1, "wchar_t file_name_boundary_on_demand[] = L\"Output_Boundary_Vars_On_Demand.xls\";"},
        {1, "wchar_t file_name_boundary_execute_at_end[] = L\"Output_Boundary_Vars_Execute_at_End.xls\";"},
        {1, "real boundary_output[2] = {0.};"},
        {1, "wchar_t file_name_interior_on_demand[] = L\"Output_Interior_Vars_On_Demand.xls\";"},
        {1, "wchar_t file_name_interior_execute_at_end[] = L\"Output_Interior_Vars_Execute_at_End.xls\";"},
        {1, "real interior_output[2] = {0.};"},
        {1, "wchar_t file_name_zone_on_demand[] = L\"Output_Zone_Vars_On_Demand.xls\";"},
        {1, "wchar_t file_name_zone_execute_at_end[] = L\"Output_Zone_Vars_Execute_at_End.xls\";"},
        {1, "real zone_output[2] = {0.};"},
        {1, "char file_name_coordinate_data_on_demand[36] = \"Output_Coordinate_Data_On_Demand.txt\";"},
        {1, "wchar_t *wstr1, wstr2[255];"},
        {1, ""},
        {1, "//获取当前时刻"},
        {1, "real current_time, current_hour;"},
        {1, "time_t rawtime;"},
        {1, "struct tm * timeinfo;"},
        {1, "time(&rawtime);"},
        {1, "timeinfo = localtime(&rawtime);"},
        {1, "current_time = CURRENT_TIME;"},
        {1, "current_hour = current_time / 3600;"},
        {1, ""},
        {1, "//定义计算组分所需的变量"},
        {1, "Material *mix_mat = mixture_material(d);"},
        {1, "Material *spe_mat = NULL;"},
        {1, "real domain_speice_mass[MAX_SPE_EQNS];"},
        {1, "real domain_speice_concentration[MAX_SPE_EQNS];"},
        {1, "real zone_speice_mass[500][MAX_SPE_EQNS];"},
        {1, "real zone_speice_concentration[500][MAX_SPE_EQNS];"},
        {1, "real cell_speice_mass_fraction[MAX_SPE_EQNS];"},
        {1, "real cell_speice_mole_fraction[MAX_SPE_EQNS];"},
        {1, "real cell_speice_mole_weight[MAX_SPE_EQNS];"},
        {1, "real cell_speice_concentration[MAX_SPE_EQNS];"},
        {1, "int spe_num = 0;"},
        {1, ""},
        {1, "//定义通风评价指标计算所需的变量"},
        {1, "int domain_cell_num_for_loop_sum = 0;"},
        {1, "real domain_mass_flow_rate_positive = 0., domain_mass_flow_rate_negative = 0.;"},
        {1, "real domain_flow_rate_positive = 0., domain_flow_rate_negative = 0.;"},
        {1, "real domain_k_temperature_avg_for_loop_sum = 0., domain_k_temperature_for_loop_sum = 0.;"},
        {1, "real domain_k_velocity_x_avg_for_loop_sum = 0., domain_k_velocity_x_for_loop_sum = 0.;"},
        {1, "real domain_k_velocity_y_avg_for_loop_sum = 0., domain_k_velocity_y_for_loop_sum = 0.;"},
        {0, "#if RP_3D"},
        {1, "real domain_k_velocity_z_avg_for_loop_sum = 0., domain_k_velocity_z_for_loop_sum = 0.;"},
        {0, "#endif"},
        {1, "real domain_k_velocity_magnitude_avg_for_loop_sum = 0., domain_k_velocity_magnitude_for_loop_sum = 0.;"},
        {1, "double domain_mass_balance_speice = 0.;"},
        {1, ""},
        {1, "//PMV-PPD遍历处理"},
        {1, "real thermal_comfort_clo = 1;"},
        {1, "real thermal_comfort_met = 2;"},
        {1, "real thermal_comfort_wme = 0;"},
        {1, "real thermal_comfort_mrt = 25;"},
        {1, "real thermal_comfort_rh = 60;"},
        {1, "real thermal_comfort_wvp = 0;"},
        {1, ""},
        {0, "#if !RP_HOST"},
        {1, "int i;"},
        {1, "Thread *t_boundary;"},
        {1, "Thread *t_interior;"},
        {1, "Thread *t0, *t1;"},
        {1, "Thread *t_zone;"},
        {1, "face_t f;"},
        {1, "cell_t c;"},
        {1, "cell_t c0, c1;"},
        {1, ""},
        {1, "real NV_VEC(farea), face_area = 0.;"},
        {1, "real boundary_area[2], boundary_var[2], boundary_massflowrate[2], boundary_flowrate[2], boundary_var_max[2], boundary_var_min[2];"},
        {1, "int boundary_loop_first_run_flag[2];"},
        {1, "real interior_area[2], interior_var[2], interior_massflowrate[2], interior_flowrate[2], interior_var_max[2], interior_var_min[2];"},
        {1, "int interior_loop_first_run_flag[2];"},
        {1, "real zone_volume[2], zone_var[2], zone_var_max[2], zone_var_min[2];"},
        {1, "int zone_loop_first_run_flag[2];"},
        {1, "int ID, cell_num;"},
        {1, "real area, volume;"},
        {1, "real mass_flow_rate, flow_rate;"},
        {1, "real maa;"},
        {1, "real k_temperature_avg = 0., k_temperature = 0.;"},
        {1, "real k_velocity_x_avg = 0., k_velocity_x = 0.;"},
        {1, "real k_velocity_y_avg = 0., k_velocity_y = 0.;"},
        {0, "#if RP_3D"},
        {1, "real k_velocity_z_avg = 0., k_velocity_z = 0.;"},
        {0, "#endif"},
        {1, "real k_velocity_magnitude_avg = 0., k_velocity_magnitude = 0.;"},
        {1, "//定义坐标化数据参数"},
        {1, "int data_element, node_i, line_i = 0;"},
        {1, "real velocity_x_interior = 0., velocity_y_interior = 0.;"},
        {0, "#if RP_3D"},
        {1, "real velocity_z_interior = 0.;"},
        {0, "#endif"},
        {1, "//定义计算PMV-PPD参数"},
        {1, "real *temperature_array, *velocity_array, *wvp_array, *HCF_array;"},
        {1, "int N = 0;"},
        {1, "real PMV, PPD;"},
        {1, "real TCLA, TCL, HCN, HC, TS;"},
        {1, "real P1, P2, P3, P4, P5;"},
        {1, "real HL1, HL2, HL3, HL4, HL5, HL6;"},
        {1, "real XN, XF, EPS = 0.00015;"},
        {1, "real ICL, M, W, MW, FCL, TRA;"},
        {1, ""},
    };
    EXPECT_EQ(Declarations(s), Join(expected));
}

TEST(VarOutputDeclarations, BasicAloneDeclaresEveryResultGroupSizedByItsList) {
    Settings s = Base();
    s.CB_Basic = true;
    s.VL_Zone.assign(3, {});
    s.solutionMode = hw::SolutionMode::RB_Steady;
    const std::string d = Declarations(s);
    EXPECT_TRUE(d.starts_with("void Var_Output_Data_Function(int method_var, int method_output)\r\n"));
    const std::string groups = Join({
        {1, "//输出文件变量定义"},
        {1, "wchar_t file_name_boundary_on_demand[] = L\"Output_Boundary_Vars_On_Demand.xls\";"},
        {1, "real boundary_output[1] = {0.};"},
        {1, "wchar_t file_name_interior_on_demand[] = L\"Output_Interior_Vars_On_Demand.xls\";"},
        {1, "real interior_output[1] = {0.};"},
        {1, "wchar_t file_name_zone_on_demand[] = L\"Output_Zone_Vars_On_Demand.xls\";"},
        {1, "real zone_output[3] = {0.};"},
        {1, "wchar_t *wstr1, wstr2[255];"},
        {1, ""},
    });
    EXPECT_NE(d.find(groups), std::string::npos) << d;
}

TEST(VarOutputDeclarations, NameEditsGivePrefixesAndEmptyEditsTheDefault) {
    Settings s = Base();
    s.CB_VL_BC = s.CB_VL_Zone = true;
    s.Edit_Output_BC = "";
    s.Edit_Output_Zone = "Case1";
    const std::string d = Declarations(s);
    EXPECT_TRUE(HasLine(d, 1, "wchar_t file_name_zone_on_demand[] = L\"Case1_On_Demand.xls\";"));
    EXPECT_TRUE(HasLine(d, 1, "wchar_t file_name_zone_execute_at_end[] = L\"Case1_Execute_at_End.xls\";"));
    EXPECT_TRUE(HasLine(d, 1, "wchar_t file_name_boundary_on_demand[] = L\"Output_Boundary_Vars_On_Demand.xls\";"));
    EXPECT_EQ(d.find("interior_output"), std::string::npos);
}

// The on-demand reports are written in every mode, so their names are declared in
// every mode (RB_Unsteady included); the time-series names only with UnsteadyOutput.
TEST(VarOutputDeclarations, FileNamesPerSolutionMode) {
    const std::string onDemand = "\twchar_t file_name_boundary_on_demand[] = L\"Output_Boundary_Vars_On_Demand.xls\";\r\n";
    const std::string atEnd =
        "\twchar_t file_name_boundary_execute_at_end[] = L\"Output_Boundary_Vars_Execute_at_End.xls\";\r\n";
    const std::string array = "\treal boundary_output[1] = {0.};\r\n";
    struct Case {
        hw::SolutionMode mode;
        std::string group;
    };
    const Case cases[] = {
        {hw::SolutionMode::RB_Steady, onDemand + array},
        {hw::SolutionMode::RB_Unsteady, onDemand + atEnd + array},
        {hw::SolutionMode::RB_Steady_Unsteady, onDemand + atEnd + array},
    };
    for (const Case& c : cases) {
        for (bool basic : {false, true}) {
            Settings s = Base();
            s.CB_VL_BC = !basic;
            s.CB_Basic = basic;
            s.solutionMode = c.mode;
            EXPECT_NE(Declarations(s).find("\t//输出文件变量定义\r\n" + c.group), std::string::npos)
                << hw::Name(c.mode) << " basic=" << basic;
        }
    }
}

TEST(VarOutputDeclarations, ZLinesFollowTheDimensionRule) {
    const std::string z = "real domain_k_velocity_z_avg_for_loop_sum = 0., domain_k_velocity_z_for_loop_sum = 0.;";
    const std::string k = "real k_velocity_z_avg = 0., k_velocity_z = 0.;";
    for (auto dim : {hw::Dimension::RB_2D, hw::Dimension::RB_3D, hw::Dimension::RB_2D_3D}) {
        Settings s = Base();
        s.CB_Assess = s.CB_Mass = true;
        s.dimension = dim;
        const std::string d = Declarations(s);
        for (const std::string& line : {z, k}) {
            const std::string bare = "\t" + line + "\r\n";
            const std::string guarded = "#if RP_3D\r\n" + bare + "#endif\r\n";
            switch (dim) {
                case hw::Dimension::RB_2D: EXPECT_EQ(d.find(line), std::string::npos); break;
                case hw::Dimension::RB_3D:
                    EXPECT_NE(d.find(bare), std::string::npos);
                    EXPECT_EQ(d.find("#if RP_3D"), std::string::npos);
                    break;
                case hw::Dimension::RB_2D_3D: EXPECT_NE(d.find(guarded), std::string::npos); break;
            }
        }
    }
}

TEST(VarOutputDeclarations, SingleCoreHasNoHostGuardButKeepsTheLoopIndex) {
    Settings s = Base();
    s.CB_VL_Zone = true;
    s.cpuMode = hw::CpuMode::RB_CPU_Single;
    const std::string d = Declarations(s);
    EXPECT_EQ(d.find("#if"), std::string::npos);
    EXPECT_NE(d.find("\t\r\n\tint i;\r\n\tThread *t_zone;\r\n\tface_t f;\r\n\tcell_t c;\r\n\t\r\n"), std::string::npos) << d;
    s.cpuMode = hw::CpuMode::RB_CPU_S_M;
    EXPECT_NE(Declarations(s).find("\t\r\n#if !RP_HOST\r\n\tint i;\r\n"), std::string::npos);
}

TEST(VarOutputDeclarations, FacePmvSelectionDeclaresNeighbourCellsWithoutCoordinate) {
    Settings s = Base();
    s.CB_VL_Zone = true;
    s.CB_Coordinate = false;
    s.CB_Coordinate_Type_Source = {1, "面PPD"};
    const std::string d = Declarations(s);
    EXPECT_TRUE(HasLine(d, 1, "Thread *t0, *t1;"));
    EXPECT_TRUE(HasLine(d, 1, "cell_t c0, c1;"));
    EXPECT_EQ(d.find("velocity_x_interior"), std::string::npos);
    EXPECT_EQ(d.find("thermal_comfort"), std::string::npos);
    s.CB_Coordinate_Type_Source = {2, "体PMV"};
    EXPECT_EQ(Declarations(s).find("c0, c1"), std::string::npos);
}

TEST(VarOutputDeclarations, AssessWithEnergyOnlyCountsCellsButHasNoFlowSums) {
    Settings s = Base();
    s.CB_Basic = s.CB_Assess = s.CB_Energy = true;
    const std::string expected = Join({
        {1, "//定义通风评价指标计算所需的变量"},
        {1, "int domain_cell_num_for_loop_sum = 0;"},
        {1, "real domain_k_temperature_avg_for_loop_sum = 0., domain_k_temperature_for_loop_sum = 0.;"},
        {1, ""},
    });
    const std::string d = Declarations(s);
    EXPECT_NE(d.find(expected), std::string::npos);
    EXPECT_EQ(d.find("flow_rate"), std::string::npos);
    EXPECT_EQ(d.find("velocity"), std::string::npos);
}

TEST(VarOutputDeclarations, ThermalEditsAreCopiedAndEmptyOnesGiveZero) {
    Settings s = Base();
    s.CB_Basic = s.CB_Coordinate = true;
    s.CB_Coordinate_Type_Source = {3, "体PPD"};
    s.Edit_Thermal_CLO = "";
    s.Edit_Thermal_MET = "1.2";
    s.Edit_Thermal_WME = "";
    s.Edit_Thermal_MRT = "26.5";
    s.Edit_Thermal_RH = "";
    s.Edit_Thermal_WVP = "";
    const std::string expected = Join({
        {1, "//PMV-PPD遍历处理"},
        {1, "real thermal_comfort_clo = 0.;"},
        {1, "real thermal_comfort_met = 1.2;"},
        {1, "real thermal_comfort_wme = 0.;"},
        {1, "real thermal_comfort_mrt = 26.5;"},
        {1, "real thermal_comfort_rh = 0.;"},
        {1, "real thermal_comfort_wvp = 0.;"},
        {1, ""},
    });
    EXPECT_NE(Declarations(s).find(expected), std::string::npos);
    s.CB_Coordinate_Type_Source = {-1, ""};
    EXPECT_EQ(Declarations(s).find("thermal_comfort"), std::string::npos);
}

// ---------------------------------------------------------------- per-ID reductions

Settings WorkedExample() {
    Settings s = Base();
    s.CB_VL_BC = true;
    s.VL_BC = {{"4", "面平均温度(K)"}, {"5", "面最高温度(K)"}};
    s.CB_Energy = s.CB_Mass = true;
    s.cpuMode = hw::CpuMode::RB_CPU_Multi;
    return s;
}

const Lines kWorkedExample = {
        {2, "//boundary变量求解"},
        {2, "for (i = 0; i < 2; i++)"},
        {2, "{"},
        {3, "if (thread_boundary_ID[i] > 0)"},
        {3, "{"},
        {4, "t_boundary = Lookup_Thread(d, thread_boundary_ID[i]);"},
        {4, "boundary_area[i] = 0.;"},
        {4, "boundary_var[i] = 0.;"},
        {4, "boundary_massflowrate[i] = 0.;"},
        {4, "boundary_flowrate[i] = 0.;"},
        {4, "boundary_loop_first_run_flag[i] = 0;"},
        {4, "if (i == 1)"},
        {4, "{"},
        {5, "boundary_var_max[i] = - FLT_MAX;"},
        {4, "}"},
        {4, ""},
        {4, "begin_f_loop(f, t_boundary)"},
        {4, "{"},
        {5, "if (PRINCIPAL_FACE_P(f, t_boundary))"},
        {5, "{"},
        {6, "F_AREA(farea, f, t_boundary);"},
        {6, "face_area = NV_MAG(farea);"},
        {6, "boundary_area[i] += face_area;"},
        {6, "boundary_massflowrate[i] += F_FLUX(f, t_boundary);"},
        {6, "boundary_flowrate[i] += F_FLUX(f, t_boundary) / F_R(f, t_boundary);"},
        {6, "if (i == 0)"},
        {6, "{"},
        {7, "boundary_var[i] += F_T(f, t_boundary) * face_area;"},
        {6, "}"},
        {6, "if (i == 1)"},
        {6, "{"},
        {7, "if (face_area > 0)"},
        {7, "{"},
        {7, "if (boundary_loop_first_run_flag[i] == 0)"},
        {8, "{"},
        {9, "boundary_var_max[i] = F_T(f, t_boundary);"},
        {9, "boundary_loop_first_run_flag[i] = 1;"},
        {8, "}"},
        {8, "else"},
        {8, "{"},
        {9, "if (boundary_var_max[i] < F_T(f, t_boundary))"},
        {9, "{"},
        {10, "boundary_var_max[i] = F_T(f, t_boundary);"},
        {9, "}"},
        {8, "}"},
        {7, "}"},
        {6, "}"},
        {5, "}"},
        {4, "}"},
        {4, "end_f_loop(f, t_boundary);"},
        {4, "//多核处理"},
        {4, "PRF_GRSUM4(boundary_area[i], boundary_var[i], boundary_massflowrate[i], boundary_flowrate[i]);"},
        {4, "if (i == 1)"},
        {4, "{"},
        {5, "boundary_var_max[i] = PRF_GRHIGH1(boundary_var_max[i]);"},
        {4, "}"},
        {4, "//输出数处理"},
        {4, "if (i == 0)"},
        {4, "{"},
        {5, "boundary_output[i] = boundary_var[i] / boundary_area[i];"},
        {4, "}"},
        {4, "//输出数处理"},
        {4, "if (i == 1)"},
        {4, "{"},
        {5, "boundary_output[i] = boundary_var_max[i];"},
        {4, "}"},
        {3, "}"},
        {2, "}"},
};

TEST(VarOutputReductions, WorkedExampleIsExact) {
    EXPECT_EQ(Block(WorkedExample()), Join(kWorkedExample));
}

TEST(VarOutputReductions, GateNotTickedLeavesOnlyTheFixedLines) {
    Settings s = WorkedExample();
    s.CB_Energy = false;
    // No block in any pass: the opening, the loop's fixed lines, the reduction and two comments.
    const Lines expected = {
        {2, "//boundary变量求解"},
        {2, "for (i = 0; i < 2; i++)"},
        {2, "{"},
        {3, "if (thread_boundary_ID[i] > 0)"},
        {3, "{"},
        {4, "t_boundary = Lookup_Thread(d, thread_boundary_ID[i]);"},
        {4, "boundary_area[i] = 0.;"},
        {4, "boundary_var[i] = 0.;"},
        {4, "boundary_massflowrate[i] = 0.;"},
        {4, "boundary_flowrate[i] = 0.;"},
        {4, "boundary_loop_first_run_flag[i] = 0;"},
        {4, ""},
        {4, "begin_f_loop(f, t_boundary)"},
        {4, "{"},
        {5, "if (PRINCIPAL_FACE_P(f, t_boundary))"},
        {5, "{"},
        {6, "F_AREA(farea, f, t_boundary);"},
        {6, "face_area = NV_MAG(farea);"},
        {6, "boundary_area[i] += face_area;"},
        {6, "boundary_massflowrate[i] += F_FLUX(f, t_boundary);"},
        {6, "boundary_flowrate[i] += F_FLUX(f, t_boundary) / F_R(f, t_boundary);"},
        {5, "}"},
        {4, "}"},
        {4, "end_f_loop(f, t_boundary);"},
        {4, "//多核处理"},
        {4, "PRF_GRSUM4(boundary_area[i], boundary_var[i], boundary_massflowrate[i], boundary_flowrate[i]);"},
        {4, "//输出数处理"},
        {4, "//输出数处理"},
        {3, "}"},
        {2, "}"},
    };
    EXPECT_EQ(Block(s), Join(expected));
}

// Another list's label, an empty boundary ID, a boundary mass flow and a boundary
// minimum (whose first-run test stands one tab deeper than the maximum's).
TEST(VarOutputReductions, BoundaryRowsOfEveryShape) {
    Settings s = Base();
    s.CB_VL_BC = true;
    s.CB_Energy = s.CB_Mass = true;
    s.VL_BC = {{"3", "体平均温度(K)"}, {"", "面最低温度(K)"}, {"5", "面质量流量(kg/s)"}, {"6", "面最低静压(Pa)"}};
    const Lines expected = {
        {2, "//boundary变量求解"},
        {2, "for (i = 0; i < 4; i++)"},
        {2, "{"},
        {3, "if (thread_boundary_ID[i] > 0)"},
        {3, "{"},
        {4, "t_boundary = Lookup_Thread(d, thread_boundary_ID[i]);"},
        {4, "boundary_area[i] = 0.;"},
        {4, "boundary_var[i] = 0.;"},
        {4, "boundary_massflowrate[i] = 0.;"},
        {4, "boundary_flowrate[i] = 0.;"},
        {4, "boundary_loop_first_run_flag[i] = 0;"},
        {4, "if (i == 1)"},
        {4, "{"},
        {5, "boundary_var_min[i] = FLT_MAX;"},
        {4, "}"},
        {4, "if (i == 3)"},
        {4, "{"},
        {5, "boundary_var_min[i] = FLT_MAX;"},
        {4, "}"},
        {4, ""},
        {4, "begin_f_loop(f, t_boundary)"},
        {4, "{"},
        {5, "if (PRINCIPAL_FACE_P(f, t_boundary))"},
        {5, "{"},
        {6, "F_AREA(farea, f, t_boundary);"},
        {6, "face_area = NV_MAG(farea);"},
        {6, "boundary_area[i] += face_area;"},
        {6, "boundary_massflowrate[i] += F_FLUX(f, t_boundary);"},
        {6, "boundary_flowrate[i] += F_FLUX(f, t_boundary) / F_R(f, t_boundary);"},
        {6, "if (i == 3)"},
        {6, "{"},
        {7, "if (face_area > 0)"},
        {7, "{"},
        {8, "if (boundary_loop_first_run_flag[i] == 0)"},
        {8, "{"},
        {9, "boundary_var_min[i] = F_P(f, t_boundary);"},
        {9, "boundary_loop_first_run_flag[i] = 1;"},
        {8, "}"},
        {8, "else"},
        {8, "{"},
        {9, "if (boundary_var_min[i] > F_P(f, t_boundary))"},
        {9, "{"},
        {10, "boundary_var_min[i] = F_P(f, t_boundary);"},
        {9, "}"},
        {8, "}"},
        {7, "}"},
        {6, "}"},
        {5, "}"},
        {4, "}"},
        {4, "end_f_loop(f, t_boundary);"},
        {4, "//多核处理"},
        {4, "PRF_GRSUM4(boundary_area[i], boundary_var[i], boundary_massflowrate[i], boundary_flowrate[i]);"},
        {4, "if (i == 1)"},
        {4, "{"},
        {5, "boundary_var_min[i] = PRF_GRLOW1(boundary_var_min[i]);"},
        {4, "}"},
        {4, "if (i == 3)"},
        {4, "{"},
        {5, "boundary_var_min[i] = PRF_GRLOW1(boundary_var_min[i]);"},
        {4, "}"},
        {4, "//输出数处理"},
        {4, "//输出数处理"},
        {4, "if (i == 1)"},
        {4, "{"},
        {5, "boundary_output[i] = boundary_var_min[i];"},
        {4, "}"},
        {4, "//输出数处理"},
        {4, "if (i == 2)"},
        {4, "{"},
        {5, "boundary_output[i] = boundary_massflowrate[i];"},
        {4, "}"},
        {4, "//输出数处理"},
        {4, "if (i == 3)"},
        {4, "{"},
        {5, "boundary_output[i] = boundary_var_min[i];"},
        {4, "}"},
        {3, "}"},
        {2, "}"},
    };
    EXPECT_EQ(Block(s), Join(expected));
}

// Interior rows: an empty ID still accumulates, flows get their own block, and
// both first-run tests stand at 8 tabs.
TEST(VarOutputReductions, InteriorRowsOfEveryShape) {
    const std::string T =
        "(C_T(c0, t0) * C_VOLUME(c0, t0) + C_T(c1, t1) * C_VOLUME(c1, t1)) / (C_VOLUME(c0, t0) + C_VOLUME(c1, t1))";
    const std::string D =
        "(C_R(c0, t0) * C_VOLUME(c0, t0) + C_R(c1, t1) * C_VOLUME(c1, t1)) / (C_VOLUME(c0, t0) + C_VOLUME(c1, t1))";
    Settings s = Base();
    s.CB_VL_Interior = true;
    s.CB_Energy = s.CB_Mass = true;
    s.VL_Interior = {{"", "面质量流量(kg/s)"}, {"7", "面最低温度(K)"}, {"8", "面最大密度(kg/m^3)"}};
    auto extreme = [](const std::string& heading, const std::string& v, const char* cmp, const std::string& e) {
        return Lines{
            {6, heading},
            {6, "{"},
            {7, "if (face_area > 0)"},
            {7, "{"},
            {8, "if (interior_loop_first_run_flag[i] == 0)"},
            {8, "{"},
            {9, v + " = " + e + ";"},
            {9, "interior_loop_first_run_flag[i] = 1;"},
            {8, "}"},
            {8, "else"},
            {8, "{"},
            {9, "if (" + v + " " + cmp + " " + e + ")"},
            {9, "{"},
            {10, v + " = " + e + ";"},
            {9, "}"},
            {8, "}"},
            {7, "}"},
            {6, "}"},
        };
    };
    Lines expected = {
        {2, "//interior变量求解"},
        {2, "for (i = 0; i < 3; i++)"},
        {2, "{"},
        {3, "if (thread_interior_ID[i] > 0)"},
        {3, "{"},
        {4, "t_interior = Lookup_Thread(d, thread_interior_ID[i]);"},
        {4, "interior_area[i] = 0.;"},
        {4, "interior_var[i] = 0.;"},
        {4, "interior_massflowrate[i] = 0.;"},
        {4, "interior_flowrate[i] = 0.;"},
        {4, "interior_loop_first_run_flag[i] = 0;"},
        {4, "if (i == 1)"},
        {4, "{"},
        {5, "interior_var_min[i] = FLT_MAX;"},
        {4, "}"},
        {4, "if (i == 2)"},
        {4, "{"},
        {5, "interior_var_max[i] = - FLT_MAX;"},
        {4, "}"},
        {4, ""},
        {4, "begin_f_loop(f, t_interior)"},
        {4, "{"},
        {5, "if (PRINCIPAL_FACE_P(f, t_interior))"},
        {5, "{"},
        {6, "F_AREA(farea, f, t_interior);"},
        {6, "face_area = NV_MAG(farea);"},
        {6, "interior_area[i] += face_area;"},
        {6, "c0 = F_C0(f, t_interior);"},
        {6, "t0 = F_C0_THREAD(f, t_interior);"},
        {6, "c1 = F_C1(f, t_interior);"},
        {6, "t1 = F_C1_THREAD(f, t_interior);"},
        {6, "if (i == 0)"},
        {6, "{"},
        {7, "interior_massflowrate[i] += F_FLUX(f, t_interior);"},
        {6, "}"},
    };
    for (const auto& l : extreme("if (i == 1)", "interior_var_min[i]", ">", T)) expected.push_back(l);
    for (const auto& l : extreme("if (i == 2)", "interior_var_max[i]", "<", D)) expected.push_back(l);
    const Lines rest = {
        {5, "}"},
        {4, "}"},
        {4, "end_f_loop(f, t_interior);"},
        {4, "//多核处理"},
        {4, "PRF_GRSUM4(interior_area[i], interior_var[i], interior_massflowrate[i], interior_flowrate[i]);"},
        {4, "if (i == 1)"},
        {4, "{"},
        {5, "interior_var_min[i] = PRF_GRLOW1(interior_var_min[i]);"},
        {4, "}"},
        {4, "if (i == 2)"},
        {4, "{"},
        {5, "interior_var_max[i] = PRF_GRHIGH1(interior_var_max[i]);"},
        {4, "}"},
        {4, "//输出数处理"},
        {4, "if (i == 0)"},
        {4, "{"},
        {5, "interior_output[i] = interior_massflowrate[i];"},
        {4, "}"},
        {4, "//输出数处理"},
        {4, "if (i == 1)"},
        {4, "{"},
        {5, "interior_output[i] = interior_var_min[i];"},
        {4, "}"},
        {4, "//输出数处理"},
        {4, "if (i == 2)"},
        {4, "{"},
        {5, "interior_output[i] = interior_var_max[i];"},
        {4, "}"},
        {3, "}"},
        {2, "}"},
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(Block(s), Join(expected));
}

TEST(VarOutputReductions, ZoneRowsSingleAndMultiCore) {
    for (bool parallel : {false, true}) {
        Settings s = Base();
        s.CB_VL_Zone = true;
        s.CB_Energy = true;
        s.cpuMode = parallel ? hw::CpuMode::RB_CPU_S_M : hw::CpuMode::RB_CPU_Single;
        s.VL_Zone = {{"2", "体平均温度(K)"}, {"", "体最小密度(kg/m^3)"}, {"4", "面平均温度(K)"}};
        Lines expected = {
            {2, "//zone变量求解"},
            {2, "for (i = 0; i < 3; i++)"},
            {2, "{"},
            {3, "if (thread_zone_ID[i] > 0)"},
            {3, "{"},
            {4, "t_zone = Lookup_Thread(d, thread_zone_ID[i]);"},
            {4, "zone_volume[i] = 0.;"},
            {4, "zone_var[i] = 0.;"},
            {4, "zone_loop_first_run_flag[i] = 0;"},
            {4, "if (i == 1)"},
            {4, "{"},
            {5, "zone_var_min[i] = FLT_MAX;"},
            {4, "}"},
            {4, ""},
            {4, "begin_c_loop_int(c, t_zone)"},
            {4, "{"},
            {5, "zone_volume[i] += C_VOLUME(c, t_zone);"},
            {5, "if (i == 0)"},
            {5, "{"},
            {6, "zone_var[i] += C_T(c, t_zone) * C_VOLUME(c, t_zone);"},
            {5, "}"},
            {5, "if (i == 1)"},
            {5, "{"},
            {6, "if ((zone_loop_first_run_flag[i] == 0) && (C_VOLUME(c, t_zone) > 0))"},
            {6, "{"},
            {7, "zone_var_min[i] = C_R(c, t_zone);"},
            {7, "zone_loop_first_run_flag[i] = 1;"},
            {6, "}"},
            {6, "else"},
            {6, "{"},
            {7, "if (zone_var_min[i] > C_R(c, t_zone))"},
            {7, "{"},
            {8, "zone_var_min[i] = C_R(c, t_zone);"},
            {7, "}"},
            {6, "}"},
            {5, "}"},
            {4, "}"},
            {4, "end_c_loop_int(c, t_zone);"},
        };
        if (parallel) {
            const Lines reduction = {
                {4, "//多核处理"},
                {4, "zone_volume[i] = PRF_GRSUM1(zone_volume[i]);"},
                {4, "if (i == 0)"},
                {4, "{"},
                {5, "zone_var[i] = PRF_GRSUM1(zone_var[i]);"},
                {4, "}"},
                {4, "if (i == 1)"},
                {4, "{"},
                {5, "zone_var_min[i] = PRF_GRLOW1(zone_var_min[i]);"},
                {4, "}"},
            };
            expected.insert(expected.end(), reduction.begin(), reduction.end());
        }
        const Lines results = {
            {4, "//输出数处理"},
            {4, "if (i == 0)"},
            {4, "{"},
            {5, "zone_output[i] = zone_var[i] / zone_volume[i];"},
            {4, "}"},
            {4, "//输出数处理"},
            {4, "if (i == 1)"},
            {4, "{"},
            {5, "zone_output[i] = zone_var_min[i];"},
            {4, "}"},
            {4, "//输出数处理"},
            {3, "}"},
            {2, "}"},
        };
        expected.insert(expected.end(), results.begin(), results.end());
        EXPECT_EQ(Block(s), Join(expected)) << "parallel=" << parallel;
    }
}

TEST(VarOutputReductions, ListsComeInOrderAndRowsAreNumberedFromZero) {
    Settings s = Base();
    s.CB_VL_BC = s.CB_VL_Interior = s.CB_VL_Zone = true;
    s.CB_Energy = true;
    s.VL_BC = {{"1", "面平均温度(K)"}, {"2", "面平均温度(K)"}, {"3", "面平均温度(K)"}};
    const std::string b = Block(s);
    const size_t boundary = b.find("\t\t//boundary变量求解\r\n\t\tfor (i = 0; i < 3; i++)\r\n");
    const size_t interior = b.find("\t\t//interior变量求解\r\n\t\tfor (i = 0; i < 1; i++)\r\n");
    const size_t zone = b.find("\t\t//zone变量求解\r\n\t\tfor (i = 0; i < 1; i++)\r\n");
    ASSERT_NE(boundary, std::string::npos);
    EXPECT_LT(boundary, interior);
    EXPECT_LT(interior, zone);
    EXPECT_NE(zone, std::string::npos);
    for (int r = 0; r < 3; ++r)
        EXPECT_NE(b.find("\t\t\t\t\t\tif (i == " + std::to_string(r) + ")\r\n\t\t\t\t\t\t{\r\n\t\t\t\t\t\t\tboundary_var[i] += "),
                  std::string::npos);
}

// A label that differs from a catalogue label only in Latin case is not that category.
TEST(VarOutputReductions, CategoriesCompareExactly) {
    Settings s = WorkedExample();
    s.VL_BC = {{"4", "面平均温度(k)"}};
    EXPECT_EQ(Block(s).find("if (i == 0)"), std::string::npos);
}

// ---------------------------------------------------------------- mended faults

// The average of "面平均全压(Pa)" weights the whole total pressure, not only its dynamic part.
TEST(VarOutputFaults, TotalPressureAverageWeightsTheWholeExpression) {
    Settings s = Base();
    s.CB_VL_BC = true;
    s.VL_BC = {{"4", "面平均全压(Pa)"}};
    EXPECT_TRUE(HasLine(Block(s), 7,
                        "boundary_var[i] += (F_P(f, t_boundary) + 1.0 / 2 * F_R(f, t_boundary) * "
                        "pow((F_FLUX(f, t_boundary) / F_R(f, t_boundary)), 2)) * face_area;"));
}

// No weighted line of any catalogue category leaves a + or - outside parentheses
// before its weight; expressions without one are written as they stand.
TEST(VarOutputFaults, NoWeightedSumHasAnUngroupedAdditiveTerm) {
    auto ungroupedAdditive = [](const std::string& e) {
        int depth = 0;
        for (size_t k = 0; k < e.size(); ++k) {
            if (e[k] == '(') ++depth;
            if (e[k] == ')') --depth;
            if (depth == 0 && k > 0 && e[k - 1] == ' ' && (e[k] == '+' || e[k] == '-') && k + 1 < e.size() &&
                e[k + 1] == ' ')
                return true;
        }
        return false;
    };
    struct List {
        hw::ListKind scope;
        bool Settings::*ticked;
        std::vector<hw::IdRow> Settings::*rows;
        std::string prefix;  // of the weighted line
        std::string weight;
    };
    const List lists[] = {
        {hw::ListKind::Boundary, &Settings::CB_VL_BC, &Settings::VL_BC, "boundary_var[i] += ", " * face_area;"},
        {hw::ListKind::Interior, &Settings::CB_VL_Interior, &Settings::VL_Interior, "interior_var[i] += ", " * face_area;"},
        {hw::ListKind::Zone, &Settings::CB_VL_Zone, &Settings::VL_Zone, "zone_var[i] += ", " * C_VOLUME(c, t_zone);"},
    };
    int averages = 0;
    for (const List& l : lists) {
        for (const hw::OutputCategory& c : hw::Categories(l.scope)) {
            if (c.reduction != hw::ReductionKind::Average) continue;
            Settings s = Base();
            s.CB_Energy = s.CB_Mass = s.CB_MAA = s.CB_Speice = true;
            s.*l.ticked = true;
            s.*l.rows = {{"9", std::string(c.label)}};
            const std::string e(c.expression);
            bool found = false;
            for (const std::string& line : Split(Block(s))) {
                const size_t at = line.find(l.prefix);
                if (at == std::string::npos) continue;
                found = true;
                const std::string weighted = line.substr(at + l.prefix.size());
                ASSERT_TRUE(weighted.ends_with(l.weight)) << line;
                const std::string term = weighted.substr(0, weighted.size() - l.weight.size());
                EXPECT_FALSE(ungroupedAdditive(term)) << line;
                EXPECT_EQ(term, ungroupedAdditive(e) ? "(" + e + ")" : e) << c.label;
            }
            EXPECT_TRUE(found) << c.label;
            ++averages;
        }
    }
    EXPECT_EQ(averages, 17 + 3 + 4);
}

// A row without a result line is still logged: every result array starts defined.
TEST(VarOutputFaults, ResultArraysStartDefined) {
    Settings s = Base();
    s.CB_VL_BC = s.CB_VL_Interior = s.CB_VL_Zone = true;
    s.VL_BC.assign(3, {});
    s.VL_Zone.assign(2, {});
    for (auto mode : {hw::SolutionMode::RB_Steady, hw::SolutionMode::RB_Unsteady, hw::SolutionMode::RB_Steady_Unsteady}) {
        s.solutionMode = mode;
        const std::string d = Declarations(s);
        EXPECT_TRUE(HasLine(d, 1, "real boundary_output[3] = {0.};"));
        EXPECT_TRUE(HasLine(d, 1, "real interior_output[1] = {0.};"));
        EXPECT_TRUE(HasLine(d, 1, "real zone_output[2] = {0.};"));
        EXPECT_EQ(d.find("_output[3];"), std::string::npos);
    }
}

// The fluid-boundary search needs the boundary ID table; without the boundary list
// the generated function must not name it.
TEST(VarOutputFaults, BoundaryTableIsNamedOnlyWhenItIsAParameter) {
    for (bool bc : {false, true})
        for (bool assess : {false, true}) {
            Settings s = Base();
            s.CB_Basic = true;
            s.CB_Assess = assess;
            s.CB_Mass = true;
            s.CB_VL_BC = bc;
            s.CB_VL_Zone = true;
            const std::string p = Prefix(s);
            const bool parameter = Split(p)[0].find("int thread_boundary_ID[") != std::string::npos;
            EXPECT_EQ(parameter, bc);
            EXPECT_EQ(p.find("thread_boundary_ID[i]") != std::string::npos, bc) << "bc=" << bc << " assess=" << assess;
            // The flow sums stay in place either way.
            EXPECT_EQ(HasLine(p, 6, "mass_flow_rate += F_FLUX(f, t_boundary);"), assess);
        }
}

// Each call frees the records of the previous call before building new ones.
TEST(VarOutputFaults, PreviousListRecordsAreFreedBeforeTheNewListIsBuilt) {
    Settings s = Base();
    s.CB_Basic = true;
    const std::string b = Block(s);
    const size_t faceFree = b.find("\t\twhile (face_list_head != NULL)\r\n\t\t{\r\n\t\t\tface_list_pnew = face_list_head->next;\r\n"
                                   "\t\t\tfree(face_list_head);\r\n\t\t\tface_list_head = face_list_pnew;\r\n\t\t}\r\n");
    const size_t zoneFree = b.find("\t\twhile (zone_list_head != NULL)\r\n\t\t{\r\n\t\t\tzone_list_pnew = zone_list_head->next;\r\n"
                                   "\t\t\tfree(zone_list_head);\r\n\t\t\tzone_list_head = zone_list_pnew;\r\n\t\t}\r\n");
    ASSERT_NE(faceFree, std::string::npos);
    ASSERT_NE(zoneFree, std::string::npos);
    EXPECT_LT(faceFree, b.find("face_list_create"));
    EXPECT_LT(zoneFree, b.find("zone_list_create"));
    EXPECT_EQ(Block(Base()).find("free("), std::string::npos);
}

// More than 500 zones must not write past the species arrays: every line that
// indexes them by zone_count stands inside a zone_count < 500 test.
TEST(VarOutputFaults, SpeciesArraysAreNeverIndexedPastTheirBound) {
    for (auto cpu : {hw::CpuMode::RB_CPU_Single, hw::CpuMode::RB_CPU_Multi}) {
        Settings s = Base();
        s.CB_Basic = s.CB_Speice = true;
        s.cpuMode = cpu;
        std::vector<int> guardDepths;  // brace depth at which each open guard's body starts
        int depth = 0;
        bool pendingGuard = false;
        int indexed = 0;
        for (const std::string& line : Split(Block(s))) {
            const std::string text = line.substr(line.find_first_not_of('\t') == std::string::npos
                                                     ? line.size()
                                                     : line.find_first_not_of('\t'));
            if (text.starts_with("if (zone_count < 500)")) pendingGuard = true;
            if (text == "{") {
                ++depth;
                if (pendingGuard) guardDepths.push_back(depth);
                pendingGuard = false;
            } else if (text == "}") {
                if (!guardDepths.empty() && guardDepths.back() == depth) guardDepths.pop_back();
                --depth;
            }
            if (text.find("[zone_count]") != std::string::npos) {
                ++indexed;
                EXPECT_FALSE(guardDepths.empty()) << line;
            }
        }
        EXPECT_EQ(indexed, cpu == hw::CpuMode::RB_CPU_Single ? 4 : 5);
    }
}
