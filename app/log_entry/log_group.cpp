#include "app/log_entry/log_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <span>

#include "app/kit/day_kind_calendar.h"
#include "app/kit/fitting_label.h"
#include "app/kit/page_placer.h"
#include "app/kit/qt_date.h"
#include "app/kit/qt_text.h"
#include "calendar/date_selection.h"

namespace paylog {
namespace {

// The radio buttons share one group box and exclude each other, so a button
// only goes off when another comes on; the last one ticked wins, which is
// what each order of writes intends.
void writeEntryKinds(const LogGroup& log, std::span<const RadioWrite> writes) {
    for (const RadioWrite& write : writes)
        log.entryKinds[static_cast<std::size_t>(write.kind)]->setChecked(write.checked);
}

}  // namespace

LogGroup buildLogGroup(QWidget* page, QRect rect, DateTime today) {
    LogGroup log;
    log.group = newControl<QGroupBox>(page, "分组框1", "数据库操作", rect);
    QGroupBox* group = log.group;

    log.date = new QDateEdit(toQDate(today), group);
    log.date->setObjectName(formName("日期框1"));
    log.date->setGeometry(20, 37, 117, 16);
    log.date->setCalendarPopup(true);
    log.date->setCalendarWidget(new DayKindCalendar);
    log.date->setDisplayFormat(QStringLiteral("yyyy/M/d"));
    // Every day the program can hold is open to the picker.
    log.date->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    // Without a name of its own a screen reader would call it by its group.
    log.date->setAccessibleName(formName("日期"));

    log.nightShift = newControl<QCheckBox>(group, "选择框夜班", "夜班", {150, 37, 50, 16});
    // The radio buttons reach to their right-hand neighbour, wider than first
    // planned, so that each caption shows whole beside its indicator.
    log.entryKinds = {
        newControl<QRadioButton>(group, "单选框加班1", "加班G1", {8, 72, 72, 18}),
        newControl<QRadioButton>(group, "单选框加班2", "加班G2", {80, 72, 64, 15}),
        newControl<QRadioButton>(group, "单选框加班3", "加班G3", {144, 72, 64, 15}),
        newControl<QRadioButton>(group, "单选框事假", "事假", {8, 96, 72, 15}),
        newControl<QRadioButton>(group, "单选框病假", "病假", {80, 96, 64, 15}),
        newControl<QRadioButton>(group, "单选框旷工", "旷工", {144, 96, 64, 15}),
    };
    QLabel* entryCaption = newLabel(group, "透明标签2", "加班小时数或备注：", {25, 128, 112, 16});

    log.entryText = new QComboBox(group);
    log.entryText->setObjectName(formName("组合框"));
    log.entryText->setGeometry(137, 128, 48, 20);
    log.entryText->setEditable(true);
    // The typed text is the entry as it stands: never completed from the list,
    // never added to it.
    log.entryText->setCompleter(nullptr);
    log.entryText->setInsertPolicy(QComboBox::NoInsert);
    for (const char* item : {"2", "8", "10", "早班", "休息", "补班"})
        log.entryText->addItem(formName(item));
    log.entryText->setCurrentIndex(-1);
    entryCaption->setBuddy(log.entryText);
    // Its edit part is a control of its own to a screen reader.
    log.entryText->lineEdit()->setAccessibleName(entryCaption->text());

    log.record = newButton(group, "按钮加班记录", "加班记录", {64, 168, 88, 22});
    // Correcting the date box's day, and taking the last change back.
    log.edit = newButton(group, "按钮修改记录", "修改记录", {16, 208, 88, 22});
    log.undo = newButton(group, "按钮撤销", "撤销", {112, 208, 88, 22});
    log.refresh = newButton(group, "按钮刷新", "刷新", {64, 264, 88, 22});
    log.changePassword =
        newButton(group, "按钮修改数据库密码", "修改数据库密码", {55, 296, 105, 22});
    // As wide as the group allows: a date of two-digit month and day fits whole.
    log.reachedDate = newLabel<FittingLabel>(group, "标签当前统计到的加班日期",
                                             "标签当前统计到的加班日期", {8, 344, 204, 15});
    log.loadTotals = newButton(group, "按钮读取数据库", "读取数据库", {16, 364, 88, 22});
    log.deleteDay = newButton(group, "按钮删除", "删除记录", {112, 366, 88, 22});
    log.sort = newButton(group, "按钮数据库排序", "数据库排序", {16, 394, 88, 22});
    log.clear = newButton(group, "按钮数据库清空", "数据库清空", {112, 392, 88, 22});
    return log;
}

DateTime dateBoxDay(const LogGroup& log) { return toDateTime(log.date->date()); }

void presetEntry(const LogGroup& log) {
    const DayDefaults defaults = dayDefaults(dateBoxDay(log));
    writeEntryKinds(log, defaults.radioWrites);
    log.entryText->setEditText(toQString(defaults.comboText));
    if (defaults.nightShift) log.nightShift->setChecked(*defaults.nightShift);
}

void chooseG1Entry(const LogGroup& log) {
    static constexpr std::array<RadioWrite, 6> kG1Only{{{EntryKind::G1, true},
                                                        {EntryKind::G2, false},
                                                        {EntryKind::G3, false},
                                                        {EntryKind::PersonalLeave, false},
                                                        {EntryKind::SickLeave, false},
                                                        {EntryKind::Absence, false}}};
    writeEntryKinds(log, kG1Only);
}

}  // namespace paylog
