#pragma once
// A log of many records written at once, from the record store's own parts,
// for the tests and benchmarks that need years of records: adding them one
// save at a time would take minutes.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/safe_file.h"
#include "log/log_record.h"
#include "log/overtime_log.h"
#include "log/store/log_file.h"
#include "log/store/table_image.h"

namespace paylog {

// The log file "加班.EDB" in `dir`, holding `records` under `password`;
// empty problem on success.
inline std::string writeWholeLog(const std::filesystem::path& dir,
                                 const std::vector<LogRecord>& records, TextView password,
                                 const KdfLimits& limits) {
    TableData table{logFields(), {}};
    table.records.reserve(records.size());
    for (const LogRecord& record : records) {
        Record values;
        for (const auto& value : logRecordValues(record)) values.push_back(*value);
        table.records.push_back(std::move(values));
    }
    Protection protection;
    if (const StoreResult made = protectionFor(password, limits, protection); !made)
        return made.detail;
    const ImageResult image = tableToImage(table);
    if (!image.problem.empty()) return image.problem;
    const SaveResult saved =
        saveFile(dir / u8"加班.EDB", encodeLogFile(image.image, protection, false));
    return saved ? std::string() : saved.detail;
}

}  // namespace paylog
