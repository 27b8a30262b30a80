/*
 * Builds one CSV row from cells, with spreadsheetSafe run before quoting so that the added ' ends
 * up inside the quotes.
 */
#include "classroom/spreadsheet_csv.h"

#include <csv.h>

#include <string_view>

namespace classroom {

std::string spreadsheetSafe(std::string cell) {
    if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos)
        cell.insert(0, 1, '\'');
    return cell;
}

std::string csvRow(const std::vector<std::string>& cells, char separator) {
    // The closing zero ends the set, which find_first_of reads as a C string.
    const char mustQuote[] = {separator, '"', '\r', '\n', '\0'};
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string cell = spreadsheetSafe(cells[i]);
        if (i > 0) row += separator;
        if (cell.find_first_of(mustQuote) == std::string::npos) {
            row += cell;
            continue;
        }
        // Worst case: every character is a quote and gets doubled, plus the two around the cell;
        // csv_write returns the length used.
        std::string quoted(cell.size() * 2 + 2, '\0');
        quoted.resize(csv_write(quoted.data(), quoted.size(), cell.data(), cell.size()));
        row += quoted;
    }
    return row + "\r\n";
}

}  // namespace classroom
