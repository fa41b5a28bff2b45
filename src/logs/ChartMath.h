// The viewer's chart without Qt: round tick values, one y axis per unit, and
// the visible ranges under zoom and pan, in fractions of the plot area.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hw::logs {

struct Span {
    double lo = 0, hi = 1;
    double width() const { return hi - lo; }
    bool operator==(const Span&) const = default;
};

// Ticks at multiples of 1, 2 or 5 times a power of ten (10^exponent), inside
// [lo, hi], about `aim` of them (0.6 to 1.6 times as many, at least one).
// Empty for a range that is not finite.
struct Ticks {
    double step = 0;
    int exponent = 0;
    std::vector<double> values;
};
Ticks RoundTicks(double lo, double hi, int aim);
// The values as text, all with the decimals the step needs (scientific for
// very large or small ones).
std::vector<std::string> TickTexts(const Ticks& ticks);

// The unit a column's label ends with: "ID6-面平均温度(K)" -> "K"; "" without one.
std::string UnitOf(std::string_view label);
// The label without its "IDn-" prefix and its unit: "ID6-面平均温度(K)" -> "面平均温度".
std::string QuantityOf(std::string_view label);

// The y axes of a chart: the columns sharing a unit share one, in order of
// first appearance; a column without a unit shares with its own quantity only.
struct AxisGroup {
    std::string title;            // "面平均温度 (K)" when all hold one quantity, else "K"
    std::vector<size_t> members;  // indices into the labels
};
struct AxisAssignment {
    std::vector<AxisGroup> axes;
    std::vector<size_t> axisOf;  // per label
};
AxisAssignment GroupByUnit(const std::vector<std::string>& labels);

// The full view of values in [lo, hi]: a share of the width added on either
// side; a single value gets room around it. NaN bounds give the unit span.
Span Padded(double lo, double hi, double share);

// The visible x range and one range per y axis. Fractions run from the plot
// area's left and bottom edge (0) to its right and top edge (1).
struct ViewRect {
    Span x;
    std::vector<Span> y;
    bool operator==(const ViewRect&) const = default;
};
// The part of the view between the fractions; a range that doubles could no
// longer tell apart (or that overflows) leaves that axis as it was.
ViewRect ZoomBox(const ViewRect& v, double fx0, double fx1, double fy0, double fy1);
// Zooms by factor (above 1: in) about the point at the fractions; x and y chosen.
ViewRect ZoomAbout(const ViewRect& v, double fx, double fy, double factor, bool zoomX, bool zoomY);
// Moves the view by fractions of its size (positive: towards larger values).
ViewRect Pan(const ViewRect& v, double dfx, double dfy);

// A figure (the mean) as text with as many decimals as the given texts of
// other figures (minimum and maximum) show; as many significant digits when
// one of them is in scientific notation.
std::string TextLike(double value, const std::vector<std::string>& like);

}  // namespace hw::logs
