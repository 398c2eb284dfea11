#pragma once
// The rules every day that comes into the log from elsewhere keeps: a CSV
// file, another log merged, a backup restored. They are what the program
// itself records, so that nothing enters that the grid, the totals or the
// export could not show for what it is.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/text.h"
#include "log/log_record.h"

namespace paylog {

// Hours of one day, either way: a negative entry corrects an earlier one.
inline constexpr int32_t kMaxDayHours = 24;

// The first rule the record breaks, in words for the user (GBK) that name
// the field and its value; nothing when it keeps them all:
// - the date a day of the years 1000 to 9999, without a time of day;
// - each of the six kinds of hours within a day (-24 to 24);
// - the night flag 0 or 1;
// - the remark GBK text (every byte pair a character), without a NUL, of at
//   most 20 bytes;
// - the weekday the date's own;
// - one entry on the day: hours of one kind, or a remark.
std::optional<Text> logRecordProblem(const LogRecord& record);

// The first record that breaks a rule, named by its date (or by its place,
// "第7条记录", when the date itself is wrong), with the rule and how many
// more records break one: "2024年10月5日的记录有误：G1时数“30”超出一天的范围
// （-24到24小时）（另有2条记录也有误）"; nothing when every record keeps them.
std::optional<Text> firstRefusedRecord(const std::vector<LogRecord>& records);

}  // namespace paylog
