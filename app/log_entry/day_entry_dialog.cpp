/*
 * Builds the dialog that corrects one day of the log: a caption with the date, six exclusive kind
 * buttons, an editable hours-or-remark box and a night-shift box. The constructor fills the
 * controls from the request. Clicking a kind replaces the text with that kind's usual hours.
 * entry() then reads the controls back into a DayEntry, dated the request's day and carrying any
 * characters GBK could not hold.
 */
#include "app/log_entry/day_entry_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/kit/page_placer.h"
#include "app/kit/qt_text.h"
#include "calendar/arrangement_texts.h"

namespace paylog {

namespace {

// "2013年6月24日 星期一", a swapped working day marked as in the grid.
Text dayCaption(DateTime day) {
    return joinTexts(
        {dateTimeToText(day), " "_gbk, weekdayColumnText(weekdayName(weekdayOf(day)), day)});
}

}  // namespace

// day_ is the request's day cut to the start of its day, so the caption and the returned entry
// name the same day.
DayEntryDialog::DayEntryDialog(const DayEntryRequest& request, QWidget* parent)
    : QDialog(parent), day_(dayStart(request.day)) {
    setWindowTitle(formName("修改加班记录"));
    auto* layout = new QVBoxLayout(this);

    auto* date = new QLabel(toQString(dayCaption(day_)), this);
    date->setObjectName(formName("标签修改日期"));
    layout->addWidget(date);

    // Two rows of three, as on the pay page.
    auto* kinds = new QGridLayout;
    // The group makes the six buttons exclusive, so ticking one unticks the rest.
    auto* group = new QButtonGroup(this);
    static const std::array<const char*, kEntryKindCount> kNames = {
        "单选框修改加班1", "单选框修改加班2", "单选框修改加班3",
        "单选框修改事假",  "单选框修改病假",  "单选框修改旷工"};
    for (std::size_t i = 0; i < kEntryKindCount; ++i) {
        const auto kind = static_cast<EntryKind>(i);
        auto* radio = new QRadioButton(toQString(entryKindCaption(kind)), this);
        radio->setObjectName(formName(kNames[i]));
        group->addButton(radio);
        // The button goes to row i / 3, column i % 3. For example, i = 4, the fifth kind, lands in
        // row 1, column 1, so the first three kinds fill the top row.
        kinds->addWidget(radio, static_cast<int>(i / 3), static_cast<int>(i % 3));
        connect(radio, &QRadioButton::clicked, this, [this, kind] { chooseKind(kind); });
        kinds_[i] = radio;
    }
    layout->addLayout(kinds);

    auto* textRow = new QHBoxLayout;
    textRow->addWidget(new QLabel(formName("加班小时数或备注："), this));
    text_ = new QComboBox(this);
    text_->setObjectName(formName("组合框修改"));
    text_->setEditable(true);
    // The typed text is the entry as it stands: never completed from the
    // list, never added to it.
    text_->setCompleter(nullptr);
    text_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* item : {"2", "8", "10", "早班", "休息", "补班"})
        text_->addItem(formName(item));
    // Room for the longest remark the log keeps: 20 bytes, ten characters
    // as wide as two letters each.
    text_->setMinimumContentsLength(20);
    text_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    textRow->addWidget(text_);
    nightShift_ = new QCheckBox(formName("夜班"), this);
    nightShift_->setObjectName(formName("选择框修改夜班"));
    textRow->addWidget(nightShift_);
    layout->addLayout(textRow);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(formName("保存"), QDialogButtonBox::AcceptRole);
    save->setObjectName(formName("按钮修改保存"));
    QPushButton* cancel = buttons->addButton(formName("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(formName("按钮修改取消"));
    save->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const EntryKind shown = request.entry.kind.value_or(EntryKind::G1);
    // setChecked does not emit clicked, so ticking the shown kind does not run chooseKind; the
    // request's own text is then put into the box below.
    kinds_[static_cast<std::size_t>(shown)]->setChecked(true);
    text_->setEditText(toQString(request.entry.comboText));
    nightShift_->setChecked(request.entry.nightShift);
    text_->setFocus();
}

DayEntry DayEntryDialog::entry() const {
    DayEntry entry;
    entry.date = day_;
    // The exclusive group keeps one button ticked from the constructor on, so this loop always
    // sets kind.
    for (std::size_t i = 0; i < kEntryKindCount; ++i)
        if (kinds_[i]->isChecked()) entry.kind = static_cast<EntryKind>(i);
    CheckedGbk typed = typedTextOf(*text_);
    entry.comboText = std::move(typed.text);
    // Characters GBK cannot hold are carried in unheld rather than dropped.
    entry.unheld = std::move(typed.lacking);
    entry.nightShift = nightShift_->isChecked();
    return entry;
}

// Hours or a remark already typed are replaced by the usual hours of the clicked kind.
void DayEntryDialog::chooseKind(EntryKind kind) { text_->setEditText(toQString(usualHours(kind))); }

}  // namespace paylog
