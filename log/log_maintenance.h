#pragma once
// Looking after the log: sorting it by date, clearing it with its password.

#include <string_view>

#include "log/log_report.h"
#include "log/store/record_store.h"

namespace paylog {

// Rewrites the log in ascending date order ("排序完成！"). The sorted copy
// "临时加班.EDB" is saved over the log while the log is still held, so the
// log is at every moment either the old or the new one (and a log that is a
// link stays a link); on failure it stays as it was. The copy is removed
// either way.
LogReport sortLog(RecordStore& store, TextView password);

// Removes every record, opening the log with the password the user typed
// ("数据库清空成功！", or "数据库清空失败！请确认密码是否正确！" for a wrong one).
LogReport clearLog(RecordStore& store, TextView typedPassword);

}  // namespace paylog
