#pragma once
// The window's controls as the page builders make them, by kind and purpose:
// the handlers take these, so a control that does not exist cannot be named.
// Every control still carries its form name as objectName (tests and
// accessibility find it by that name).

#include <array>

#include "app/pay_page/wage_items.h"
#include "core/entry_kind.h"
#include "pay/pay.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableView;
class QTimer;
class QWidget;

namespace paylog {

class LogGridModel;
class MonthBarsChart;
class TabControl;
class TaxYearModel;
class UsageCanvas;

// The edit box of each pay input: most on page "工资计算", the working days
// and the sick-leave factor on page "设置".
struct WageBoxes {
    std::array<QLineEdit*, kPayInputCount> boxes{};
    QLineEdit& operator[](PayInput input) const { return *boxes[input]; }
};

// 分组框1 "数据库操作": the day to record, the kind of entry and the log's
// operations.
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

// The month's limits, overtime so far, holidays and swapped working days,
// beside the figures.
struct MonthLabels {
    QLabel* g1Limit = nullptr;
    QLabel* g2Limit = nullptr;
    QLabel* g3Limit = nullptr;
    QLabel* totalLimit = nullptr;
    QLabel* overtimeSoFar = nullptr;
    QLabel* holidays = nullptr;
    QLabel* arrangement = nullptr;  // the month's swapped working days
};

// Page 0 "工资计算" (its edit boxes are in WageBoxes).
struct PayPage {
    std::array<QLabel*, kPayFigureCount> figures{};  // by PayFigure
    QLabel* taxRule = nullptr;  // beside the tax: the rule it was worked out by
    // Under the tax: which earlier months of the year the cumulative
    // withholding took to be like this one.
    QLabel* assumedMonths = nullptr;
    MonthLabels month;
    LogGroup log;
    QPushButton* importLast = nullptr;  // 导入最后一次输入的数据
    QPushButton* saveMonth = nullptr;   // 保存本月工资: into the pay history
    QPushButton* compute = nullptr;     // 结果输出
    QScrollBar* monthProgress = nullptr;
};

// Page 1 "加班明细": the log of a month, a year or all of it, one row per
// record.
struct GridPage {
    QTableView* grid = nullptr;        // 高级表格1, its date column kept in view
    LogGridModel* rows = nullptr;      // the grid's model
    QComboBox* year = nullptr;         // "全部", or a year (the item's data)
    QComboBox* month = nullptr;        // "全年", or a month (the item's data)
    QLabel* totals = nullptr;          // the period's sums
    QPushButton* edit = nullptr;       // 修改: the selected row's day
    QPushButton* remove = nullptr;     // 删除: the selected row's day
    QPushButton* undo = nullptr;       // 撤销: the last change
    QPushButton* refresh = nullptr;    // 表格刷新
    QPushButton* importCsv = nullptr;  // 导入…: days from a CSV file
    QPushButton* mergeLog = nullptr;   // 合并加班记录…: days from another log file
};

// Under the grid's totals, left of the row's middle: the grid's period
// (everything, a year or a month) to a file or on paper.
struct ExportButtons {
    QPushButton* csv = nullptr;           // 导出CSV…
    QPushButton* xlsx = nullptr;          // 导出Excel…
    QCheckBox* withTotals = nullptr;      // 含合计行
    QPushButton* printPreview = nullptr;  // 打印预览…: a sheet per month
    QPushButton* savePdf = nullptr;       // 存为PDF…
};

// Page 2 "设置" (besides its two wage boxes).
struct SettingsPage {
    QComboBox* taxMethod = nullptr;         // the TaxMethod as each item's data
    QLineEdit* specialDeduction = nullptr;  // 每月专项附加扣除
    QPushButton* restoreBackup = nullptr;   // 从备份恢复…
};

// Page 3 "使用说明".
struct UsagePage {
    UsageCanvas* canvas = nullptr;
    QAbstractButton* feedback = nullptr;  // the picture button
    QLabel* help = nullptr;               // the keys and the arrangement file
};

// Page 4 "统计": a year of the log at a glance.
struct StatsPage {
    QComboBox* year = nullptr;  // the year shown (the item's data)
    MonthBarsChart* chart = nullptr;
    QLabel* totals = nullptr;        // the year's sums
    QLabel* averages = nullptr;      // per month with records
    QLabel* busiestMonth = nullptr;  // the month of most overtime
};

// Page "个税年度": a year of saved months, its annual reconciliation and
// the year-end bonus.
struct TaxYearPage {
    QWidget* page = nullptr;
    QComboBox* year = nullptr;          // a year (the item's data)
    QComboBox* firstMonth = nullptr;    // first month with the employer (the item's data)
    QTableView* months = nullptr;       // a row per saved month, and the totals
    TaxYearModel* rows = nullptr;       // the table's model
    QLabel* reconciliation = nullptr;   // 年度汇算: lines of the year's sums and the result
    QLabel* caveat = nullptr;           // what the reconciliation leaves out
    QLineEdit* bonus = nullptr;         // 年终奖
    QLabel* bonusComparison = nullptr;  // both ways of taxing it
};

struct WindowControls {
    TabControl* tabs = nullptr;
    WageBoxes wages;
    PayPage pay;
    GridPage grid;
    ExportButtons exports;  // on the grid page
    SettingsPage settings;
    UsagePage usage;
    StatsPage stats;
    TaxYearPage taxYear;
    QTimer* clock = nullptr;  // 时钟1, the caption clock's tick
};

}  // namespace paylog
