#pragma once
// Looking after the log: sorting it by date, clearing it with its password.

#include <string_view>

#include "log/log_report.h"
#include "log/store/record_store.h"

namespace paylog {

// Rewrites the log in ascending date order ("排序完成！"). The sorted copy
// "临时加班.EDB" replaces the log in one rename while the log is still held,
// so the log is at every moment either the old or the new one; on failure it
// stays as it was and the copy written for it is removed.
LogReport sortLog(RecordStore& store, TextView password);

// Removes every record, opening the log with the password the user typed
// ("数据库清空成功！", or "数据库清空失败！请确认密码是否正确！" for a wrong one).
LogReport clearLog(RecordStore& store, TextView typedPassword);

}  // namespace paylog
