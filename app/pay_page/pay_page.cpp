#include "app/pay_page/pay_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <vector>

#include "app/kit/day_kind_calendar.h"
#include "app/kit/fitting_label.h"
#include "app/kit/number_edit.h"
#include "app/pay_page/pay_figure_labels.h"
#include "app/kit/qt_date.h"
#include "app/pay_page/wage_items.h"

namespace paylog {
namespace {

const QColor kBlue(0, 0, 255);
const QColor kSkyBlue(0, 136, 255);
const QColor kGrey(96, 96, 96);

// Until the first calculation each label shows its own name, unless given
// another initial text. A label of two lines fills them from the top.
QLabel* addLabel(QWidget* parent, const char* name, const char* initialText, QRect rect,
                 QColor colour, bool wraps) {
    auto* label =
        newLabel<FittingLabel>(parent, name, initialText ? initialText : name, rect, colour);
    if (wraps) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QGroupBox* newGroupBox(QWidget* parent, std::string_view name, std::string_view caption,
                       QRect rect) {
    auto* group = new QGroupBox(formName(caption), parent);
    group->setObjectName(formName(name));
    group->setGeometry(rect);
    return group;
}

template <class Control>
Control* newControl(QWidget* parent, std::string_view name, std::string_view text, QRect rect) {
    auto* control = new Control(formName(text), parent);
    control->setObjectName(formName(name));
    control->setGeometry(rect);
    return control;
}

QLineEdit* newWageBox(QWidget* page, const WageItem& item) {
    const QString initialText = formName(item.initialText);
    QLineEdit* box = nullptr;
    switch (item.kind) {
        case WageBoxKind::Number:
            box = new NumberEdit(initialText, item.entrySelection, page);
            break;
        case WageBoxKind::AnyText:
            box = new QLineEdit(initialText, page);
            box->setAlignment(Qt::AlignCenter);
            break;
        case WageBoxKind::Setting:
            box = new QLineEdit(initialText, page);
            break;
    }
    box->setObjectName(formName(item.box));
    setTextColour(box, item.colour);
    return box;
}

// The month's limits, overtime so far, holidays and swapped working days, in
// blue beside the figures. A month with five holidays needs more than the
// room beside 分组框2: the list goes on in a second line instead of running
// under it.
MonthLabels addMonthLabels(const PagePlacer& placer) {
    QWidget* page = placer.page();
    const auto add = [&](const char* name, const char* initialText, QRect rect, QColor colour,
                         bool wraps = false) {
        return addLabel(page, name, initialText, placer.onPage(rect), colour, wraps);
    };
    MonthLabels month;
    month.g1Limit = add("标签本月G1最多小时数", nullptr, {264, 392, 171, 15}, kBlue);
    month.g2Limit = add("标签本月G2最多小时数", nullptr, {264, 424, 171, 15}, kBlue);
    month.g3Limit = add("标签本月G3最多小时数", nullptr, {264, 456, 171, 15}, kBlue);
    month.totalLimit = add("标签本月最多加班小时数", nullptr, {264, 489, 171, 15}, kBlue);
    month.overtimeSoFar = add("标签本月已加班", "本月已加班", {264, 520, 171, 15}, kSkyBlue);
    month.holidays = add("标签本月节假日", nullptr, {264, 550, 171, 36}, kSkyBlue, true);
    // Below the holidays, in the room left above the progress bar: the
    // longest list of a year's arrangement takes two lines.
    month.arrangement = add("标签本月调休上班", "", {264, 592, 171, 36}, kSkyBlue, true);
    return month;
}

// The day to record and the kind of entry, with the log's operations.
LogGroup addLogGroup(QWidget* page, QRect rect, DateTime today) {
    LogGroup log;
    log.group = newGroupBox(page, "分组框1", "数据库操作", rect);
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

}  // namespace

// Made from the top down, so that Tab goes down the column. Each caption is
// its box's buddy, which gives the box its accessible name.
std::vector<QLineEdit*> addWageItems(const PagePlacer& placer, WagePage page, WageBoxes& wages) {
    std::vector<const WageItem*> items;
    for (const WageItem& item : wageItems())
        if (item.page == page) items.push_back(&item);
    std::stable_sort(items.begin(), items.end(), [](const WageItem* a, const WageItem* b) {
        return a->boxRect.y() < b->boxRect.y();
    });
    std::vector<QLineEdit*> boxes;
    for (const WageItem* itemOnPage : items) {
        const WageItem& item = *itemOnPage;
        QLabel* caption = newLabel(placer.page(), item.label, item.caption,
                                   placer.onPage(item.labelRect), item.colour);
        QLineEdit* box = newWageBox(placer.page(), item);
        box->setGeometry(placer.onPage(item.boxRect));
        caption->setBuddy(box);
        wages.boxes[item.input] = box;
        boxes.push_back(box);
    }
    return boxes;
}

PayPage buildPayPage(const PagePlacer& placer, DateTime today, WageBoxes& wages) {
    QWidget* page = placer.page();
    PayPage pay;
    const std::vector<QLineEdit*> boxes = addWageItems(placer, WagePage::Pay, wages);

    QGroupBox* rates = newGroupBox(page, "分组框2", "以下内容不保证100%正确！",
                                   placer.onPage({436, 360, 195, 271}));
    for (const PayFigureLabel& row : payFigureLabels()) {
        QWidget* parent = row.inRatesGroup ? rates : page;
        const QRect rect = row.inRatesGroup ? row.rect : placer.onPage(row.rect);
        pay.figures[row.figure] =
            addLabel(parent, row.label, row.initialText, rect, row.colour, row.wraps);
    }
    // The rule the tax was worked out by, in the room between the gross pay
    // and the tax, nearer the tax and smaller, as a note to it; the tax's own
    // label keeps its whole width for the longest numbers.
    pay.taxRule =
        addLabel(page, "标签个税计税方法", "", placer.onPage({264, 282, 181, 14}), kGrey, false);
    setFontPixelSize(pay.taxRule, 11);
    // In the room between the tax and the net pay below it.
    pay.assumedMonths =
        addLabel(page, "标签个税估算月份", "", placer.onPage({264, 312, 181, 15}), kGrey, false);
    pay.month = addMonthLabels(placer);
    pay.log = addLogGroup(page, placer.onPage({648, 48, 216, 424}), today);

    pay.importLast =
        newButton(page, "按钮导入", "导入最后一次输入的数据", placer.onPage({24, 656, 168, 24}));
    // Beside the import, below the figures it keeps.
    pay.saveMonth =
        newButton(page, "按钮保存本月工资", "保存本月工资", placer.onPage({208, 656, 120, 24}));
    pay.compute = newButton(page, "按钮结果输出", "结果输出", placer.onPage({656, 496, 208, 184}));
    setFontPixelSize(pay.compute, 24);
    // Tab goes column by column: down the boxes to the two buttons below
    // them, then through the log group to 结果输出 below it.
    QWidget::setTabOrder(boxes.back(), pay.importLast);
    QWidget::setTabOrder(pay.importLast, pay.saveMonth);

    // Ends at the page's right edge so that both arrow buttons stay visible.
    pay.monthProgress = new QScrollBar(Qt::Horizontal, page);
    pay.monthProgress->setObjectName(formName("进度条1"));
    pay.monthProgress->setGeometry(
        placer.onPage({0, 688, std::min(912, placer.pageArea().right() + 1), 16}));
    pay.monthProgress->setRange(0, 100);
    pay.monthProgress->setValue(30);
    pay.monthProgress->setAccessibleName(formName("本月进度"));
    return pay;
}

}  // namespace paylog
