#include "form/WindowLayout.h"

#include <iterator>

namespace hw {

// Literature for the two age-of-air formulations.
#define HW_MAA1_REFERENCE "Sandberg M. (1981) Build. Environ. 16(2):123-135"
#define HW_MAA2_REFERENCE "Li X. et al. (2003) Build. Environ. 38(11):1263-1269"

namespace {

using enum ControlKind;
using enum Control;

constexpr ControlLayout kLayout[] = {
    {Group, GroupBox1, std::nullopt, "输出文件名设置", {8, 8, 329, 71}},
    {Label, Label1, GroupBox1, "UDF文件输出名(部分功能需自行编程):", {8, 24, 186, 16}},
    {Edit, Edit_Output_File_Name, GroupBox1, nullptr, {196, 22, 104, 20}},
    {Label, Label2, GroupBox1, ".c", {304, 24, 18, 16}},
    {Label, Label11, GroupBox1, "测试环境Win 10 + Microsoft Visual Studio 2017", {8, 48, 312, 16}},

    {Group, GroupBox2, std::nullopt, "DEFINE_INIT(初始化)函数 (含框架, hook执行, 需加程序)", {8, 85, 329, 59}},
    {Check, CB_Init, GroupBox2, "初始化", {10, 28, 100, 17}},
    {Label, Label3, GroupBox2, "函数名:", {120, 29, 48, 16}},
    {Edit, Edit_Init, GroupBox2, nullptr, {170, 26, 150, 20}},

    {Group, GroupBox3, std::nullopt, "DEFINE_PROFILE边界函数 (含程序框架, 可自行补充功能)", {8, 150, 329, 107}},
    {Check, CB_Boundary_Profile, GroupBox3, "边界函数", {10, 24, 100, 17}},
    {Label, Label9, GroupBox3, "函数名:", {120, 25, 48, 16}},
    {Edit, Edit_Boundary_Profile, GroupBox3, nullptr, {170, 22, 150, 20}},
    {Check, CB_BP_Define_Value, GroupBox3, "遍历面赋值", {10, 52, 98, 17}},
    {Check, CB_BP_Face_Position, GroupBox3, "需面心坐标", {114, 52, 98, 17}},
    {Check, CB_BP_Weighted, GroupBox3, "求面加权值", {218, 52, 98, 17}},
    {Check, CB_BP_Define_ID, GroupBox3, "或加载ID:", {10, 80, 78, 17}},
    {Edit, Edit_BP_Source, GroupBox3, nullptr, {90, 78, 50, 20}},
    {Label, Label21, GroupBox3, "的", {146, 80, 14, 16}},
    {DropDown, CB_BP_Type_Source, GroupBox3, nullptr, {162, 78, 158, 20}},

    {Group, GroupBox4, std::nullopt, "DEFINE_ADJUST函数 (含框架, hook执行, 需加程序)", {8, 263, 329, 109}},
    {Check, CB_Adjust, GroupBox4, "变量调整", {10, 24, 100, 17}},
    {Label, Label10, GroupBox4, "函数名:", {120, 25, 48, 16}},
    {Edit, Edit_Adjust, GroupBox4, nullptr, {170, 22, 150, 20}},
    {Label, Label17, GroupBox4, "需把 ID:", {10, 54, 64, 16}},
    {Edit, Edit_Adjust_Source, GroupBox4, nullptr, {76, 52, 64, 20}},
    {Label, Label18, GroupBox4, "的", {146, 54, 14, 16}},
    {DropDown, CB_Adjust_Type_Source, GroupBox4, nullptr, {162, 52, 158, 20}},
    {Label, Label19, GroupBox4, "加载至ID:", {10, 82, 64, 16}},
    {Edit, Edit_Adjust_Target, GroupBox4, nullptr, {76, 80, 64, 20}},
    {Label, Label12, GroupBox4, "的", {146, 82, 14, 16}},
    {DropDown, CB_Adjust_Type_Target, GroupBox4, nullptr, {162, 80, 158, 20}},

    {Group, GroupBox5, std::nullopt, "DEFINE_ON_DEMAND函数 (含框架, 按需执行, 需加程序)", {8, 378, 329, 59}},
    {Check, CB_Demand, GroupBox5, "单次执行", {10, 28, 100, 17}},
    {Label, Label8, GroupBox5, "函数名:", {120, 29, 48, 16}},
    {Edit, Edit_Demand, GroupBox5, nullptr, {170, 26, 150, 20}},

    {Group, GroupBox6, std::nullopt, "DEFINE_EXECUTE_AT_END函数 (含框架, hook执行, 需加程序)", {8, 443, 329, 59}},
    {Check, CB_Execute_at_End, GroupBox6, "每步长后", {10, 28, 100, 17}},
    {Label, Label7, GroupBox6, "函数名:", {120, 29, 48, 16}},
    {Edit, Edit_Execute_at_End, GroupBox6, nullptr, {170, 26, 150, 20}},

    {Group, GroupBox7, std::nullopt, "DEFINE_EXECUTE_AT_EXIT函数 (含框架, hook执行, 需加程序)", {8, 508, 329, 59}},
    {Check, CB_Execute_at_Exit, GroupBox7, "计算结束后", {10, 28, 100, 17}},
    {Label, Label16, GroupBox7, "函数名:", {120, 29, 48, 16}},
    {Edit, Edit_Execute_at_Exit, GroupBox7, nullptr, {170, 26, 150, 20}},

    {Group, GroupBox8, std::nullopt, "DEFINE_DELTAT(变步长)函数 (含框架, hook执行, 需加程序)", {8, 573, 329, 59}},
    {Check, CB_Deltat, GroupBox8, "变步长", {10, 28, 100, 17}},
    {Label, Label6, GroupBox8, "函数名:", {120, 29, 48, 16}},
    {Edit, Edit_Deltat, GroupBox8, nullptr, {170, 26, 150, 20}},

    {Group, GroupBox9, std::nullopt, "模型维度", {343, 8, 81, 136}},
    {Radio, RB_2D, GroupBox9, "二维", {10, 28, 66, 17}},
    {Radio, RB_3D, GroupBox9, "三维", {10, 62, 66, 17}},
    {Radio, RB_2D_3D, GroupBox9, "二/三维", {10, 96, 66, 17}},

    {Group, GroupBox10, std::nullopt, "计算模式", {430, 8, 88, 136}},
    {Radio, RB_Steady, GroupBox10, "稳态", {10, 28, 74, 17}},
    {Radio, RB_Unsteady, GroupBox10, "非稳态", {10, 62, 74, 17}},
    {Radio, RB_Steady_Unsteady, GroupBox10, "稳/非稳态", {10, 96, 74, 17}},

    {Group, GroupBox11, std::nullopt, "CPU核数", {524, 8, 79, 136}},
    {Radio, RB_CPU_Single, GroupBox11, "单核", {10, 28, 65, 17}},
    {Radio, RB_CPU_Multi, GroupBox11, "多核", {10, 62, 65, 17}},
    {Radio, RB_CPU_S_M, GroupBox11, "单/多核", {10, 96, 65, 17}},

    {Group, GroupBox12, std::nullopt, "计算方程", {609, 8, 88, 136}},
    {Check, CB_Energy, GroupBox12, "能量守恒", {10, 28, 74, 17}},
    {Check, CB_Mass, GroupBox12, "质量守恒", {10, 62, 74, 17}},
    {Check, CB_Speice, GroupBox12, "组分输运", {10, 96, 74, 17}},

    {Group, GroupBox13, std::nullopt, "附加参数", {703, 8, 82, 136}},
    {Check, CB_Basic, GroupBox13, "基本参数", {10, 28, 70, 17}},
    {Check, CB_Assess, GroupBox13, "评价指标", {10, 62, 70, 17}},
    {Check, CB_Time, GroupBox13, "时刻记录", {10, 96, 70, 17}},

    {Group, GroupBox14, std::nullopt, "程序功能", {791, 8, 99, 136}},
    {Button, Btn_Init, GroupBox14, "初始化", {10, 22, 79, 24}},
    {Button, Btn_Import, GroupBox14, "导入", {10, 50, 79, 24}},
    {Button, Btn_Generate, GroupBox14, "生成UDF", {10, 78, 79, 24}},
    {Button, Btn_Exit, GroupBox14, "退出", {10, 106, 79, 24}},

    {Group, GroupBox15, std::nullopt, "计算PMV - PPD", {343, 150, 224, 107}},
    {Check, CB_Coordinate, GroupBox15, "输出", {10, 30, 56, 17}},
    {DropDown, CB_Coordinate_Type_Source, GroupBox15, nullptr, {70, 28, 144, 20}},
    {Label, Label20, GroupBox15, "地址为:", {10, 70, 46, 16}},
    {Radio, RB_Coordinate_Zone_All, GroupBox15, "整体", {58, 69, 52, 17}},
    {Radio, RB_Coordinate_Select, GroupBox15, "ID:", {112, 69, 42, 17}},
    {Edit, Edit_Coordinate_Source, GroupBox15, nullptr, {156, 67, 58, 20}},

    {Group, GroupBox16, std::nullopt, "PMV - PPD计算参数(基于ISO 7730 / ASHRAE 55-2013)", {573, 150, 317, 107}},
    {Label, Label22, GroupBox16, "服装热阻", {10, 26, 56, 16}},
    {Edit, Edit_Thermal_CLO, GroupBox16, nullptr, {68, 24, 54, 20}},
    {Label, Label23, GroupBox16, "clo", {126, 26, 28, 16}},
    {Label, Label24, GroupBox16, "平均辐射温度", {160, 26, 76, 16}},
    {Edit, Edit_Thermal_MRT, GroupBox16, nullptr, {238, 24, 50, 20}},
    {Label, Label25, GroupBox16, "C", {292, 26, 20, 16}},
    {Label, Label26, GroupBox16, "代谢率", {10, 54, 56, 16}},
    {Edit, Edit_Thermal_MET, GroupBox16, nullptr, {68, 52, 54, 20}},
    {Label, Label27, GroupBox16, "met", {126, 54, 28, 16}},
    {Label, Label28, GroupBox16, "空气相对湿度", {160, 54, 76, 16}},
    {Edit, Edit_Thermal_RH, GroupBox16, nullptr, {238, 52, 50, 20}},
    {Label, Label29, GroupBox16, "%", {292, 54, 20, 16}},
    {Label, Label30, GroupBox16, "对外做功", {10, 82, 56, 16}},
    {Edit, Edit_Thermal_WME, GroupBox16, nullptr, {68, 80, 54, 20}},
    {Label, Label31, GroupBox16, "met", {126, 82, 28, 16}},
    {Label, Label32, GroupBox16, "水蒸气分压力", {160, 82, 76, 16}},
    {Edit, Edit_Thermal_WVP, GroupBox16, nullptr, {238, 80, 50, 20}},
    {Label, Label33, GroupBox16, "Pa", {292, 82, 20, 16}},

    {Group, GroupBox17, std::nullopt, "空气龄相关设置 (在Fluent里开UDS, 设置扩散项(material), 源项(zone), 边界的uds项)", {343, 263, 546, 109}},
    {Check, CB_MAA, GroupBox17, "计算空气龄", {10, 24, 96, 17}},
    {Radio, RB_MAA_1, GroupBox17, "算法1: " HW_MAA1_REFERENCE, {110, 24, 426, 17}},
    {Radio, RB_MAA_2, GroupBox17, "算法2: " HW_MAA2_REFERENCE, {110, 50, 426, 17}},
    {Label, Label4, GroupBox17, "扩散项函数名:", {10, 82, 80, 16}},
    {Edit, Edit_MAA_Diffusivity, GroupBox17, nullptr, {92, 80, 180, 20}},
    {Label, Label5, GroupBox17, "源项函数名:", {288, 82, 66, 16}},
    {Edit, Edit_MAA_Source, GroupBox17, nullptr, {356, 80, 180, 20}},

    {Group, GroupBox18, std::nullopt, "输出边界面(boundary)变量", {343, 378, 178, 254}},
    {Check, CB_VL_BC, GroupBox18, "逐时/按需输出至下列文件", {8, 22, 162, 17}},
    {Edit, Edit_Output_BC, GroupBox18, nullptr, {8, 44, 132, 20}},
    {Label, Label13, GroupBox18, ".xls", {144, 46, 26, 16}},
    {Grid, VL_BC, GroupBox18, nullptr, {16, 70, 146, 129}},
    {Button, Btn_VL_BC_Add, GroupBox18, "添加行", {16, 206, 70, 24}},
    {Button, Btn_VL_BC_Del, GroupBox18, "删除行", {92, 206, 70, 24}},

    {Group, GroupBox19, std::nullopt, "输出内部面(interior)变量", {528, 378, 178, 254}},
    {Check, CB_VL_Interior, GroupBox19, "逐时/按需输出至下列文件", {8, 22, 162, 17}},
    {Edit, Edit_Output_Interior, GroupBox19, nullptr, {8, 44, 132, 20}},
    {Label, Label14, GroupBox19, ".xls", {144, 46, 26, 16}},
    {Grid, VL_Interior, GroupBox19, nullptr, {16, 70, 146, 129}},
    {Button, Btn_VL_Interior_Add, GroupBox19, "添加行", {16, 206, 70, 24}},
    {Button, Btn_VL_Interior_Del, GroupBox19, "删除行", {92, 206, 70, 24}},

    {Group, GroupBox20, std::nullopt, "输出体(zone)变量", {712, 378, 178, 254}},
    {Check, CB_VL_Zone, GroupBox20, "逐时/按需输出至下列文件", {8, 22, 162, 17}},
    {Edit, Edit_Output_Zone, GroupBox20, nullptr, {8, 44, 132, 20}},
    {Label, Label15, GroupBox20, ".xls", {144, 46, 26, 16}},
    {Grid, VL_Zone, GroupBox20, nullptr, {16, 70, 146, 129}},
    {Button, Btn_VL_Zone_Add, GroupBox20, "添加行", {16, 206, 70, 24}},
    {Button, Btn_VL_Zone_Del, GroupBox20, "删除行", {92, 206, 70, 24}},
};

// Row i is control i, so the layout and the list of controls cannot drift apart,
// and a parent group exists before its children.
constexpr bool InControlOrder() {
    if (std::size(kLayout) != kControlCount) return false;
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const ControlLayout& c = kLayout[i];
        if (ControlIndex(c.id) != i) return false;
        if (c.parent && (ControlIndex(*c.parent) >= i || kLayout[ControlIndex(*c.parent)].kind != Group)) return false;
    }
    return true;
}
static_assert(InControlOrder(), "the layout must list every control once, in the order of Control");

}  // namespace

std::span<const ControlLayout, kControlCount> WindowLayout() { return kLayout; }

#undef HW_MAA1_REFERENCE
#undef HW_MAA2_REFERENCE

}  // namespace hw
