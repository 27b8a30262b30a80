// A class's marks for a spreadsheet set to Italian: one row a pupil (the
// name, then each game's mark and points, then the mean mark), the first row
// naming the columns (the last is "voto", the mean). Cells separated by ';',
// marks with a decimal comma, UTF-8 with a byte order mark, rows ending in
// CR LF. A cell that a spreadsheet would take for a formula (it starts with
// = + - @, a tab or a CR) is written with a ' in front, so it stays text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/registro/registro.h"

namespace classroom::registro {

// passPercent, when given, replaces each game's own pass share.
std::string classMarksCsv(Registro& registro, Id classId,
                          std::optional<int> passPercent = std::nullopt);

// What separates the export's cells.
inline constexpr char ExportSeparator = ';';

}  // namespace classroom::registro
