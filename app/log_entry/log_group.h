#pragma once
// 分组框1 "数据库操作" on the pay page: the day to record, the kind of entry
// and the log's operations. What the date box's day presets (kind, hours,
// on Sunday the night box) is kept here too.

#include <QRect>
#include <array>

#include "core/date_time.h"
#include "core/entry_kind.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace paylog {

struct LogGroup {
    QGroupBox* group = nullptr;
    QDateEdit* date = nullptr;                                // 日期框1
    QCheckBox* nightShift = nullptr;                          // 选择框夜班
    std::array<QRadioButton*, kEntryKindCount> entryKinds{};  // in EntryKind order
    QComboBox* entryText = nullptr;                           // 组合框: hours, or a remark
    QPushButton* record = nullptr;                            // 加班记录
    QPushButton* edit = nullptr;                              // 修改记录: the date box's day
    QPushButton* undo = nullptr;                              // 撤销: the last change
    QPushButton* refresh = nullptr;                           // 刷新
    QPushButton* changePassword = nullptr;
    QLabel* reachedDate = nullptr;      // the date the log reaches
    QPushButton* loadTotals = nullptr;  // 读取数据库
    QPushButton* deleteDay = nullptr;   // 删除记录: the date box's day
    QPushButton* sort = nullptr;        // 数据库排序
    QPushButton* clear = nullptr;       // 数据库清空
};

// The group at `rect` of `page`; `today` is the day the date box starts on.
LogGroup buildLogGroup(QWidget* page, QRect rect, DateTime today);

// The day in the date box, at 00:00.
DateTime dateBoxDay(const LogGroup& log);

// Presets the entry (kind, hours, on Sunday the night box) for the date
// box's day.
void presetEntry(const LogGroup& log);

// Ticks the G1 entry and unticks the five other kinds.
void chooseG1Entry(const LogGroup& log);

}  // namespace paylog
