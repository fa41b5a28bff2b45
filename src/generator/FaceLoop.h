// The loop over a face thread's principal faces, and a face's area, as every
// writer emits them: a face on a partition boundary is held by two nodes, and
// only its principal copy counts.
#pragma once

#include <string_view>

#include "generator/CodeWriter.h"

namespace hw {

// begin_f_loop ... PRINCIPAL_FACE_P ... end_f_loop at tabs; body(tabs + 2)
// writes the statements for one face.
template <class Body>
void EmitPrincipalFaceLoop(CodeWriter& w, int tabs, std::string_view face, std::string_view thread, Body&& body) {
    w.line(tabs, "begin_f_loop(", face, ", ", thread, ")");
    w.line(tabs, "{");
    w.line(tabs + 1, "if (PRINCIPAL_FACE_P(", face, ", ", thread, "))");
    w.line(tabs + 1, "{");
    body(tabs + 2);
    w.line(tabs + 1, "}");
    w.line(tabs, "}");
    w.line(tabs, "end_f_loop(", face, ", ", thread, ");");
}

// The face's area into face_area and, when sum is given, added to it.
inline void EmitFaceArea(CodeWriter& w, int tabs, std::string_view face, std::string_view thread,
                         std::string_view sum = {}) {
    w.line(tabs, "F_AREA(farea, ", face, ", ", thread, ");");
    w.line(tabs, "face_area = NV_MAG(farea);");
    if (!sum.empty()) w.line(tabs, sum, " += face_area;");
}

}  // namespace hw
