#pragma once
// What to tell the user when the log cannot be used. One wording for every
// operation, so the window never shows stale or zero figures as if all were
// well; each message names the file, says what is wrong with it in words a
// user understands, and what the user can do. The backups are offered only
// when there are some.

#include "core/text.h"
#include "log/store/record_store.h"

namespace paylog {

// GBK message for a failed result of an operation on the log of `store`;
// empty for success. A log that is missing or cannot be read is followed by
// how to get a backup back, when there is one.
Text describeLogProblem(const RecordStore& store, const StoreResult& result);

// The same without the way back to a backup, for where the question that
// follows offers it.
Text statementOfLogProblem(const RecordStore& store, const StoreResult& result);

// `lead` followed by the cause in words and the advice that fits it, such as
// "无法写入备份文件…：磁盘已满。请在磁盘上腾出空间，然后再试。"
Text withCause(const RecordStore& store, const Text& lead, const StoreResult& result);

// How to get the newest backup back from inside the program, naming its
// date; empty when there is no backup.
Text restoreHint(const RecordStore& store);

}  // namespace paylog
