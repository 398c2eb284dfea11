#include "exchange/export_table.h"

namespace paylog {

std::vector<double> columnSums(const ExportTable& table) {
    std::vector<double> sums(table.columns.size(), 0.0);
    for (const std::vector<ExportCell>& row : table.rows)
        for (std::size_t column = 0; column < sums.size() && column < row.size(); ++column)
            if (table.columns[column].summed && std::holds_alternative<double>(row[column]))
                sums[column] += std::get<double>(row[column]);
    return sums;
}

}  // namespace paylog
