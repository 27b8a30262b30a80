// Rows of a CSV file that a spreadsheet opens as the classroom meant: every
// cell quoted where it must be (libcsv), and none that the spreadsheet would
// take for a formula. The results file is comma-separated; the register's
// export uses ';', as a spreadsheet set to Italian expects.
#pragma once

#include <string>
#include <vector>

namespace classroom {

// A cell that begins with =, +, -, @, a tab or a CR is a formula to a
// spreadsheet (a name "=HYPERLINK(...)" would run): it gets a ' in front,
// and the spreadsheet reads it as text.
std::string spreadsheetSafe(std::string cell);

// One row of cells, each made safe, separated by separator, ending in CR LF.
std::string csvRow(const std::vector<std::string>& cells, char separator);

}  // namespace classroom
