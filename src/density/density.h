#pragma once
// The density database and its evaluation (core library ionvestra_density,
// no Qt).
//
// The database: for solute records 1..307, three grids of % w/w, molarity
// (mol/L) and density (g/mL), indexed [record][column]; column 0 holds the
// record's molar mass, columns 1..n its n points, the rest 0. A solute is
// found only by its molar mass, compared exactly with column 0; the first
// record wins. The grids are built from the built-in lines once, by the
// Concentration tab's set-up (DensityPicker::Form_Load, which keeps them:
// form3()->densityPicker->grids()).
//
// The evaluation: the seven evalDensity* functions give the density of a
// solution of the tab's solute at one concentration, interpolated between
// the tabled points, or past the table extrapolated / held at the end point.
// They are pure: the caller passes the solute's molar mass, the text of the
// molar-mass box (the lookup key), the concentration and the "Extrapolate
// density" tick, and writes the result's member, box and warnings itself.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ionvestra::density {

inline constexpr int kRecordCount = 307;  // records 1..307; row 0 is never used
inline constexpr int kLastColumn = 110;   // columns 0..110
inline constexpr int kMaxPoints = 101;    // the bracket search looks at columns 1..101

// The three lines of one record as they are built in: molar-mass text, then
// the points, every number followed by one blank.
struct DensityRecordLines {
  int record;            // 1..307
  const char* ww;        // % w/w
  const char* molarity;  // mol/L
  const char* density;   // g/mL
};
// Records with published data only, in record order.
[[nodiscard]] std::span<const DensityRecordLines> builtinDensityLines();

enum class Grid { Ww, Molarity, Density };

class DensityGrids {
 public:
  using Row = std::array<double, kLastColumn + 1>;
  DensityGrids();  // every cell 0

  // Cell (record, column); 0 outside rows 0..307 or columns 0..110.
  [[nodiscard]] double at(Grid grid, int record, int column) const;
  [[nodiscard]] double ww(int record, int column) const { return at(Grid::Ww, record, column); }
  [[nodiscard]] double molarity(int record, int column) const {
    return at(Grid::Molarity, record, column);
  }
  [[nodiscard]] double density(int record, int column) const {
    return at(Grid::Density, record, column);
  }
  // Ignored outside the grid.
  void set(Grid grid, int record, int column, double value);

 private:
  std::array<std::vector<Row>, 3> m_rows;
};

// Reads one line's numbers into row `record` of `grid`: the n-th number
// (from 0) into column n. Each number ends at a blank and is read with
// readNumber; a last number without its blank is still read, and numbers
// past column 110 are dropped.
void ParseDensityLine(DensityGrids& grids, Grid grid, int record, std::string_view line);
// Fresh grids from the given records' lines.
[[nodiscard]] DensityGrids ParseDensityTables(std::span<const DensityRecordLines> lines);
// ParseDensityTables(builtinDensityLines()).
[[nodiscard]] DensityGrids builtinDensityGrids();

// The first record 1..307 whose column 0 equals `molarMass` exactly; 0 when
// none does (records without points never match, nor does 0).
[[nodiscard]] int findRecord(const DensityGrids& grids, double molarMass);
// The molar-mass box's text as the lookup key: CommaToPoint, then readNumber.
[[nodiscard]] double molarMassKey(std::string_view molarMassText);
// The last tabled point of `record` in `grid`: the highest column 1..110
// whose cell is not 0; 0 when the record has none.
[[nodiscard]] int lastColumn(const DensityGrids& grids, Grid grid, int record);
// The record's highest tabled % w/w (what the tab shows beside "max tabled
// value"); 0 when the record has no points.
[[nodiscard]] double maxTabledWw(const DensityGrids& grids, int record);
// The molarity of the pure solute, for a record whose table runs to 100 %
// w/w: no solution of it is more concentrated. Infinity for a record whose
// table ends below 100 %, which gives no such limit.
[[nodiscard]] double pureMolarity(const DensityGrids& grids, int record);

// The solute picker: items 1..307 (name, formula written into the formula
// box), in list order; soluteItems()[k - 1] is item k.
struct SoluteItem {
  const char* name;
  const char* formula;
};
[[nodiscard]] std::span<const SoluteItem> soluteItems();
// The formula of item k; empty for the header (0), nothing selected (-1)
// and anything out of range.
[[nodiscard]] std::string_view soluteFormula(int item);

// ---- Evaluation -------------------------------------------------------

struct DensityQuery {
  double soluteMolarMass = 0;      // g/mol; 0: no solute
  std::string_view molarMassText;  // the molar-mass box's text: the lookup key
  double concentration = 0;        // % w/w or mol/L by procedure; 0: not given
  bool extrapolate = true;         // "Extrapolate density" ticked
};

enum class DensityStatus {
  Unchanged,     // no solute, no concentration, no record, or a negative
                 // concentration: leave the density member and box as they are
  Interpolated,  // a tabled or interpolated density: black, no warning,
                 // the max tabled % w/w shown
  Extrapolated,  // past the table, extrapolated: red, "Extrapolated value"
  OutOfTable,    // past the table, end density held: red, "Out of tabled values";
                 // also where the line past the table falls to 0 or below
  NoSolution,    // above 100 % w/w, or beyond the pure solute's molarity
                 // where the table runs to 100 %: no solution is that
                 // concentrated, so there is no density; the caller takes
                 // the density as unknown
};

struct DensityResult {
  DensityStatus status = DensityStatus::Unchanged;
  double density = 0;      // g/mL, when status is not Unchanged
  std::string text;        // the density as its box shows it (formatDensity)
  int record = 0;          // the record used (0 when none)
  double maxTabledWw = 0;  // that record's highest tabled % w/w
  [[nodiscard]] bool changed() const {
    return status != DensityStatus::Unchanged && status != DensityStatus::NoSolution;
  }
  [[nodiscard]] bool extrapolated() const {
    return status == DensityStatus::Extrapolated || status == DensityStatus::OutOfTable;
  }
};

// Whether `result`, looked up for the solute keyed by `molarMassText`, is a
// concentration without a density: no solution (NoSolution), or none or a negative
// one of a solute the tables hold. Every density box takes that density as
// unknown and puts it back to 1, so no density of an earlier key is left
// standing; a solute the tables do not hold keeps the density given.
[[nodiscard]] bool withoutDensity(const DensityGrids& grids, const DensityResult& result,
                                  std::string_view molarMassText);

// The density as a box shows it: "0.0###" for 0.01 <= d <= 100, else
// "0.0##e+00"; always with a decimal point.
[[nodiscard]] std::string formatDensity(double density);

// The one evaluation, on the % w/w grid or the molarity grid.
[[nodiscard]] DensityResult evaluateDensity(const DensityGrids& grids, Grid concentrationGrid,
                                            const DensityQuery& query);

// The seven procedures by the concentration each serves:
// the solution's % w/w (WwPercent) and molarity (MolarConc),
[[nodiscard]] DensityResult evalDensityW(const DensityGrids& grids, const DensityQuery& query);
[[nodiscard]] DensityResult evalDensityM(const DensityGrids& grids, const DensityQuery& query);
// the dilution's final molarity (DilMolarConc) and % w/w (DilWwPercent),
[[nodiscard]] DensityResult evaldensityMdil(const DensityGrids& grids, const DensityQuery& query);
[[nodiscard]] DensityResult evaldensityWdil(const DensityGrids& grids, const DensityQuery& query);
// mixer Solution 2's molarity (Mix2MolarConc) and % w/w (Mix2WwPercent),
[[nodiscard]] DensityResult evalDensityMmix(const DensityGrids& grids, const DensityQuery& query);
[[nodiscard]] DensityResult evalDensityWmix(const DensityGrids& grids, const DensityQuery& query);
// and the mix of Solutions 1 and 2 (MixWwPercent).
[[nodiscard]] DensityResult evalDensityWmix2(const DensityGrids& grids, const DensityQuery& query);

}  // namespace ionvestra::density
