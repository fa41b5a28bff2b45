// Boundary profile, adjust and age-of-air sections: preprocessor and brace
// balance over every combination of their options, the face mass-flow forms
// that no drop-down offers (so no settings file can reach them), and the
// failure words of their generation steps.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "vocabulary/Catalogue.h"
#include "generator/Writers.h"

namespace {

using hw::CpuMode;
using hw::Dimension;
using hw::MaaAlgorithm;
using hw::Settings;

// The tests below set this label by hand with index -1, because no list row carries it. The bytes
// must equal the label in the lookup, or RoleExpression and the writers would not find the flux
// category.
const std::string kFaceMassFlow = "面质量流量(kg/s)";

// Expected text: each leading '>' stands for one tab; every line ends with CR LF.
std::string Lines(std::initializer_list<std::string> lines) {
    // A marker stands in for the tab so that the expected C shows its nesting. The price is that
    // an expected line cannot itself begin with '>'.
    std::string out;
    for (const std::string& line : lines) {
        // The position of the first other character is also the number of markers. ">>return;"
        // gives 2, so two tabs and "return;" come out. A line made only of markers gives npos, and
        // its whole length counts: ">" becomes a lone tab, "" an empty line.
        const size_t tabs = line.find_first_not_of('>');
        const size_t n = tabs == std::string::npos ? line.size() : tabs;
        // When the line was only markers, n equals its size; substr still accepts that position
        // and yields an empty string.
        out.append(n, '\t').append(line.substr(n)).append("\r\n");
    }
    return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    // Each round looks for the next CR LF from at and then steps over its two characters. A lone
    // LF does not end a line here, so it would stay inside the returned line.
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    // A tail without CR LF is not returned as a line, so StructureFault would not see its braces.
    // This check reports it instead. It is non-fatal, so the lines found so far still go back to
    // the caller.
    EXPECT_EQ(at, text.size()) << "text after the last CR LF";
    return lines;
}

// Empty when every #if meets its #endif (with #else only inside one) and the
// braces never close more than they opened and end balanced.
std::string StructureFault(const std::string& text) {
    // Both counters run over the whole text without evaluating any condition. The braces of both
    // arms of an #if are therefore added up, and a writer has to keep each arm balanced by itself
    // or put the shared braces outside.
    int depth = 0, braces = 0, lineNo = 0;
    for (const std::string& line : SplitLines(text)) {
        ++lineNo;
        const std::string where = " at line " + std::to_string(lineNo);
        // The prefix test also takes #ifdef and #ifndef, which need an #endif just the same. Only
        // a '#' in the first column counts as a directive; an indented one is read as ordinary
        // text.
        if (line.starts_with("#if")) {
            ++depth;
        } else if (line.starts_with("#else")) {
            if (depth == 0) return "#else outside #if" + where;
        } else if (line.starts_with("#endif")) {
            if (--depth < 0) return "#endif without #if" + where;
        } else if (line.starts_with("#")) {
            // A directive outside the three kinds above, such as #define or #include, is a fault
            // in these function sections.
            return "unexpected directive" + where;
        }
        // Braces are counted wherever they stand, including in comments and string literals of the
        // generated C.
        for (char c : line) {
            if (c == '{') ++braces;
            // The count drops only when the character is a closing brace, since && skips the
            // decrement otherwise. Going below zero is reported at once, because "}" followed by
            // "{" would add up to zero at the end.
            if (c == '}' && --braces < 0) return "unmatched }" + where;
        }
    }
    // What is still open at the end has no line to name, so only the number is given. An open #if
    // is reported before an open brace.
    if (depth != 0) return std::to_string(depth) + " #if without #endif";
    if (braces != 0) return std::to_string(braces) + " { without }";
    return {};
}

const Dimension kDimensions[] = {Dimension::RB_2D, Dimension::RB_3D, Dimension::RB_2D_3D};
// The multi-core mode must stand before the mixed one: CheckAcrossCpuModes stores the text of the
// first and compares the second with it.
const CpuMode kCpuModes[] = {CpuMode::RB_CPU_Single, CpuMode::RB_CPU_Multi, CpuMode::RB_CPU_S_M};

// Every source/target label the lookup knows, offered or not, and no label.
std::vector<std::string> TransferLabels() {
    // The empty label stands for a box with no choice made. Together with the categories this
    // makes 19 entries, a number the expected totals below rely on; a new category has to be
    // counted there too.
    std::vector<std::string> labels{""};
    for (const auto& c : hw::RoleCategories()) labels.emplace_back(c.label);
    return labels;
}

using Writer = void (*)(const Settings&, hw::CodeWriter&);

// Checks one setting in every CPU mode: balanced, and the two parallel modes alike.
void CheckAcrossCpuModes(Settings s, Writer writer, const std::string& what, int& checked) {
    // Holds the multi-core text for the later comparison. The settings come in by value, so
    // changing cpuMode here does not reach the caller.
    std::string multi;
    for (CpuMode cpu : kCpuModes) {
        s.cpuMode = cpu;
        const std::string text = hwtest::Section(s, writer);
        const std::string fault = StructureFault(text);
        // A fatal assertion leaves only this helper, not the test that called it. That is why the
        // large loops ask HasFatalFailure after each call.
        ASSERT_EQ(fault, "") << what << " cpu " << hw::Name(cpu) << "\n" << text;
        if (cpu == CpuMode::RB_CPU_Multi) multi = text;
        if (cpu == CpuMode::RB_CPU_S_M) {
            ASSERT_EQ(text, multi) << what;
        }
        // Reached only when the checks for this mode passed, so the totals at the end of the tests
        // also show that no combination was skipped.
        ++checked;
    }
}

TEST(ProfileAdjustMaaStructure, ProfileEveryCombination) {
    int checked = 0;
    for (Dimension dim : kDimensions)
        for (bool defineId : {false, true})
            for (const char* id : {"", "5"})
                for (const std::string& label : TransferLabels())
                    for (int frame = 0; frame < 8; ++frame) {
                        // Settings are built afresh for each combination, so no option carries
                        // over from the one before.
                        Settings s = hw::StartupSettings();
                        s.dimension = dim;
                        s.CB_BP_Define_ID = defineId;
                        s.Edit_BP_Source = id;
                        s.CB_BP_Type_Source = {0, label};
                        // The three low bits of frame switch the three options independently.
                        // Frame 5, binary 101, turns on the face position and the defined value
                        // and leaves weighting off; 0 to 7 cover the eight mixtures.
                        s.CB_BP_Face_Position = frame & 1;
                        s.CB_BP_Weighted = frame & 2;
                        s.CB_BP_Define_Value = frame & 4;
                        const std::string what = std::string("dim ") + hw::Name(dim) + " define_id " +
                                                 std::to_string(defineId) + " id '" + id + "' label '" + label +
                                                 "' frame " + std::to_string(frame);
                        CheckAcrossCpuModes(s, hw::EmitBoundaryProfile, what, checked);
                        // Stops at the first broken combination rather than printing a full
                        // section for thousands of others.
                        if (HasFatalFailure()) return;
                    }
    // Dimensions, define-ID, ID texts, labels, frames and CPU modes: 5472 sections.
    EXPECT_EQ(checked, 3 * 2 * 2 * 19 * 8 * 3);
}

TEST(ProfileAdjustMaaStructure, AdjustEveryCombination) {
    int checked = 0;
    for (const char* sourceId : {"", "7"})
        for (const char* targetId : {"", "3"})
            for (const std::string& source : TransferLabels())
                for (const std::string& target : TransferLabels()) {
                    Settings s = hw::StartupSettings();
                    s.Edit_Adjust_Source = sourceId;
                    s.Edit_Adjust_Target = targetId;
                    // Source and target labels vary independently, so pairs of a cell quantity
                    // with a face quantity are covered in both directions, as are pairs with one
                    // side empty.
                    s.CB_Adjust_Type_Source = {0, source};
                    s.CB_Adjust_Type_Target = {0, target};
                    const std::string what = std::string("ids '") + sourceId + "' '" + targetId + "' labels '" +
                                             source + "' '" + target + "'";
                    CheckAcrossCpuModes(s, hw::EmitAdjust, what, checked);
                    if (HasFatalFailure()) return;
                }
    // Two source IDs, two target IDs, 19 labels on each side and three CPU modes: 4332 sections.
    EXPECT_EQ(checked, 2 * 2 * 19 * 19 * 3);
}

TEST(ProfileAdjustMaaStructure, MeanAirAgeEveryCombination) {
    int checked = 0;
    for (Dimension dim : kDimensions)
        for (MaaAlgorithm algorithm : {MaaAlgorithm::RB_MAA_1, MaaAlgorithm::RB_MAA_2}) {
            Settings s = hw::StartupSettings();
            s.dimension = dim;
            s.maaAlgorithm = algorithm;
            // The message names the algorithm and CPU mode but not the dimension. After a fatal
            // failure the loop goes on with the next pair, and the total below then falls short of
            // 18.
            CheckAcrossCpuModes(s, hw::EmitMeanAirAge, hw::Name(algorithm), checked);
        }
    EXPECT_EQ(checked, 3 * 2 * 3);
}

// Tests the checker itself, since the combination tests prove nothing if StructureFault lets
// broken text through.
TEST(ProfileAdjustMaaStructure, CheckerCatchesFaults) {
    EXPECT_NE(StructureFault(Lines({"#if !RP_HOST", "{", "}"})), "");
    // One of each, so the depth would end at zero; only the check at the #endif line catches the
    // wrong order.
    EXPECT_NE(StructureFault(Lines({"#endif", "#if RP_3D"})), "");
    EXPECT_NE(StructureFault(Lines({"#else"})), "");
    EXPECT_NE(StructureFault(Lines({"}", "{"})), "");
    // Either arm alone would be balanced by the last brace, but the checker counts both: two
    // opened, one closed, one left over.
    EXPECT_EQ(StructureFault(Lines({"#if RP_3D", ">{", "#else", ">{", "#endif", "}"})), "1 { without }");
    EXPECT_EQ(StructureFault(Lines({"#if !RP_HOST", "{", "#if RP_3D", ">a;", "#else", ">b;", "#endif", "}", "#endif"})), "");
}

// The face mass flow is summed, not averaged, and is never offered to the user.
TEST(FaceMassFlow, NotOfferedButKnownToTheLookup) {
    const auto offered = hw::SourceTargetTypes();
    EXPECT_EQ(offered.size(), 17u);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), kFaceMassFlow), 0);
    // The second argument becomes the suffix of both the face and the thread variable, so it has
    // to match the names the writers declare.
    EXPECT_EQ(hw::RoleExpression(kFaceMassFlow, "source"), "F_FLUX(f_source, t_source)");
}

TEST(FaceMassFlow, ProfileSourceParallelSumsPlainly) {
    Settings s = hw::StartupSettings();
    s.CB_BP_Define_ID = true;
    s.Edit_BP_Source = "4";
    s.CB_BP_Type_Source = {-1, kFaceMassFlow};
    // The flux is added up and assigned without dividing by an area. Each process sums only its
    // own faces, so PRF_GRSUM1 must run before the target loop, or each would assign a partial
    // sum. The closing "" expects an empty line after the function.
    EXPECT_EQ(hwtest::Section(s, hw::EmitBoundaryProfile),
              Lines({"DEFINE_PROFILE(BOUNDARY_PROFILE, t, i)",
                     "{",
                     ">Domain *d = Get_Domain(1);",
                     ">if (!Data_Valid_P())",
                     ">{",
                     ">>return;",
                     ">}",
                     "#if !RP_HOST",
                     ">Thread *t_source;",
                     ">face_t f_target;",
                     ">face_t f_source;",
                     ">",
                     ">real source_var =0.;",
                     ">real NV_VEC(farea), face_area = 0.;",
                     ">",
                     ">t_source = Lookup_Thread(d, 4);",
                     ">begin_f_loop(f_source, t_source)",
                     ">{",
                     ">>if (PRINCIPAL_FACE_P(f_source, t_source))",
                     ">>{",
                     ">>>source_var += F_FLUX(f_source, t_source);",
                     ">>}",
                     ">}",
                     ">end_f_loop(f_source, t_source);",
                     ">",
                     ">//多核处理",
                     ">source_var = PRF_GRSUM1(source_var);",
                     ">",
                     ">//多核同步",
                     ">PRF_GSYNC();",
                     ">",
                     ">begin_f_loop(f_target, t)",
                     ">{",
                     ">>if (PRINCIPAL_FACE_P(f_target, t))",
                     ">>{",
                     ">>>/* 赋值 */",
                     ">>>F_PROFILE(f_target, t, i) = source_var;",
                     ">>}",
                     ">}",
                     ">end_f_loop(f_target, t);",
                     "#endif",
                     ">/* 多核同步 */",
                     ">PRF_GSYNC();",
                     "}",
                     ""}));
}

TEST(FaceMassFlow, ProfileSourceSingleWritesNothingAfterTheLoop) {
    Settings s = hw::StartupSettings();
    s.cpuMode = CpuMode::RB_CPU_Single;
    s.CB_BP_Define_ID = true;
    s.Edit_BP_Source = "4";
    s.CB_BP_Type_Source = {-1, kFaceMassFlow};
    const std::string text = hwtest::Section(s, hw::EmitBoundaryProfile);
    // Without the parallel reduction only two lines holding a tab remain between the loops.
    EXPECT_NE(text.find(Lines({">end_f_loop(f_source, t_source);", ">", ">", ">begin_f_loop(f_target, t)"})),
              std::string::npos)
        << text;
    // An area total would mean that the flux had been averaged.
    EXPECT_EQ(text.find("source_area"), std::string::npos) << text;
}

TEST(FaceMassFlow, AdjustFluxToFluxParallel) {
    Settings s = hw::StartupSettings();
    s.Edit_Adjust_Source = "7";
    s.Edit_Adjust_Target = "3";
    s.CB_Adjust_Type_Source = {-1, kFaceMassFlow};
    s.CB_Adjust_Type_Target = {-1, kFaceMassFlow};
    // The target takes two passes: the first totals its area, the second shares out the flux by
    // area with the opposite sign. With a source sum of 2 and target faces of 1 and 3, the area is
    // 4 and the faces get -0.5 and -1.5. In parallel the area must be reduced between the passes,
    // or each process would divide by its own part.
    EXPECT_EQ(hwtest::Section(s, hw::EmitAdjust),
              Lines({"DEFINE_ADJUST(ADJUST, d)",
                     "{",
                     ">//",
                     "#if !RP_HOST",
                     ">Thread *t_source, *t_target;",
                     ">face_t f_source;",
                     ">face_t f_target;",
                     ">real target_area = 0.;",
                     ">",
                     ">real source_var =0.;",
                     ">real NV_VEC(farea), face_area = 0.;",
                     ">",
                     ">t_source = Lookup_Thread(d, 7);",
                     ">begin_f_loop(f_source, t_source)",
                     ">{",
                     ">>if (PRINCIPAL_FACE_P(f_source, t_source))",
                     ">>{",
                     ">>>source_var += F_FLUX(f_source, t_source);",
                     ">>}",
                     ">}",
                     ">end_f_loop(f_source, t_source);",
                     ">",
                     ">//多核处理",
                     ">source_var = PRF_GRSUM1(source_var);",
                     ">",
                     ">//多核同步",
                     ">PRF_GSYNC();",
                     ">",
                     ">t_target = Lookup_Thread(d, 3);",
                     ">begin_f_loop(f_target, t_target)",
                     ">{",
                     ">>if (PRINCIPAL_FACE_P(f_target, t_target))",
                     ">>{",
                     ">>>F_AREA(farea, f_target, t_target);",
                     ">>>face_area = NV_MAG(farea);",
                     ">>>target_area += face_area;",
                     ">>}",
                     ">}",
                     ">end_f_loop(f_target, t_target);",
                     ">",
                     ">//多核处理",
                     ">target_area = PRF_GRSUM1(target_area);",
                     ">",
                     ">begin_f_loop(f_target, t_target)",
                     ">{",
                     ">>if (PRINCIPAL_FACE_P(f_target, t_target))",
                     ">>{",
                     ">>>F_AREA(farea, f_target, t_target);",
                     ">>>face_area = NV_MAG(farea);",
                     ">>>F_FLUX(f_target, t_target) = - source_var * face_area / target_area;",
                     ">>}",
                     ">}",
                     ">end_f_loop(f_target, t_target);",
                     "#endif",
                     ">//多核同步",
                     ">PRF_GSYNC();",
                     "}",
                     ">"}));
}

// A cell source declares no area vector, yet the flux target's area loops need
// one: the declarations gain it so the function compiles.
TEST(FaceMassFlow, AdjustCellToFluxSingleDeclaresTheAreaVector) {
    Settings s = hw::StartupSettings();
    s.cpuMode = CpuMode::RB_CPU_Single;
    s.Edit_Adjust_Source = "5";
    s.Edit_Adjust_Target = "3";
    s.CB_Adjust_Type_Source = {0, "体平均温度(K)"};
    s.CB_Adjust_Type_Target = {-1, kFaceMassFlow};
    // The cell source yields a volume-weighted mean: 300 K in volume 1 and 303 K in volume 2 give
    // 906 / 3 = 302 K. The area vector is declared once, right after target_area. Single mode has
    // neither the host guard nor the PRF calls.
    EXPECT_EQ(hwtest::Section(s, hw::EmitAdjust),
              Lines({"DEFINE_ADJUST(ADJUST, d)",
                     "{",
                     ">//",
                     ">Thread *t_source, *t_target;",
                     ">cell_t c_source;",
                     ">face_t f_target;",
                     ">real target_area = 0.;",
                     ">real NV_VEC(farea), face_area = 0.;",
                     ">",
                     ">real source_var =0.;",
                     ">real source_volume = 0.;",
                     ">",
                     ">t_source = Lookup_Thread(d, 5);",
                     ">begin_c_loop_int(c_source, t_source)",
                     ">{",
                     ">>source_volume += C_VOLUME(c_source, t_source);",
                     ">>source_var += C_T(c_source, t_source) * C_VOLUME(c_source, t_source);",
                     ">}",
                     ">end_c_loop_int(c_source, t_source);",
                     ">",
                     ">source_var = source_var / source_volume;",
                     ">",
                     ">t_target = Lookup_Thread(d, 3);",
                     ">begin_f_loop(f_target, t_target)",
                     ">{",
                     ">>if (PRINCIPAL_FACE_P(f_target, t_target))",
                     ">>{",
                     ">>>F_AREA(farea, f_target, t_target);",
                     ">>>face_area = NV_MAG(farea);",
                     ">>>target_area += face_area;",
                     ">>}",
                     ">}",
                     ">end_f_loop(f_target, t_target);",
                     ">",
                     ">begin_f_loop(f_target, t_target)",
                     ">{",
                     ">>if (PRINCIPAL_FACE_P(f_target, t_target))",
                     ">>{",
                     ">>>F_AREA(farea, f_target, t_target);",
                     ">>>face_area = NV_MAG(farea);",
                     ">>>F_FLUX(f_target, t_target) = - source_var * face_area / target_area;",
                     ">>}",
                     ">}",
                     ">end_f_loop(f_target, t_target);",
                     "}",
                     ">"}));
}

// Text typed into an edit reaches the C unchanged, even when it looks like a field.
TEST(ProfileAdjustMaaText, NamesAndIdsArePastedVerbatim) {
    Settings s = hw::StartupSettings();
    s.cpuMode = CpuMode::RB_CPU_Single;
    s.Edit_Adjust = "${NAME}";
    // The target ID is 3, so a second round of substitution over pasted text would turn this into
    // "3" and the search below would fail.
    s.Edit_Adjust_Source = "${TARGET_ID}";
    s.Edit_Adjust_Target = "3";
    s.CB_Adjust_Type_Source = {0, "体平均温度(K)"};
    s.CB_Adjust_Type_Target = {0, "体平均温度(K)"};
    const std::string text = hwtest::Section(s, hw::EmitAdjust);
    EXPECT_TRUE(text.starts_with("DEFINE_ADJUST(${NAME}, d)\r\n")) << text;
    EXPECT_NE(text.find("\tt_source = Lookup_Thread(d, ${TARGET_ID});\r\n"), std::string::npos) << text;
    // A space cannot occur in a C name, yet the text is expected to arrive as typed, with no
    // checking or repair.
    s.Edit_MAA_Diffusivity = "a b";
    EXPECT_TRUE(hwtest::Section(s, hw::EmitMeanAirAge).starts_with("DEFINE_DIFFUSIVITY(a b, c, t, i)\r\n"));
}

TEST(ProfileAdjustMaaSteps, FailureWordsInStepOrder) {
    Settings s = hw::StartupSettings();
    s.CB_Boundary_Profile = true;
    s.CB_Adjust = true;
    s.CB_MAA = true;
    // The test does not create the folder "missing", so no step can open its output there. The
    // messages show that a failed step does not stop the later ones.
    hwtest::TempDir dir;
    hw::RecordingNotifier messages;
    hw::GenerateTo(s, messages, dir.file("missing/out.c"));
    std::vector<std::string> words;
    // Only the part before the first colon is compared, leaving out whatever detail follows. A
    // message without a colon is kept whole, because find then returns npos.
    for (const std::string& text : messages.Texts()) words.push_back(text.substr(0, text.find(':')));
    // The order is part of the check: the head first, then the three ticked sections, and the
    // overall verdict last. The spelling inside the quotes has to match the program's message
    // letter for letter.
    EXPECT_EQ(words, (std::vector<std::string>{"UDF generating \"Head\" failed",
                                               "UDF generating \"Boudary_Profile\" failed",
                                               "UDF generating \"Adjust\" failed", "UDF generating \"MAA\" failed",
                                               "UDF generation failed"}));
}

}  // namespace
