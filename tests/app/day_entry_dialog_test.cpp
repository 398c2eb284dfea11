// The day's entry dialog: it opens on the entry as the log holds it, its
// radio buttons put their usual hours as the pay page's do, and it gives back
// the entry as the controls stand, dated its day.

#include "app/log_entry/day_entry_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "app/kit/qt_text.h"

namespace paylog {
namespace {

const std::array<const char*, kEntryKindCount> kRadios = {"单选框修改加班1", "单选框修改加班2",
                                                          "单选框修改加班3", "单选框修改事假",
                                                          "单选框修改病假",  "单选框修改旷工"};

template <class Control>
Control& find(const DayEntryDialog& dialog, const char* name) {
    auto* found = dialog.findChild<Control*>(QString::fromUtf8(name));
    if (!found) throw std::runtime_error(std::string("no control ") + name);
    return *found;
}

int tickedKind(const DayEntryDialog& dialog) {
    int ticked = -1;
    for (std::size_t i = 0; i < kRadios.size(); ++i)
        if (find<QRadioButton>(dialog, kRadios[i]).isChecked()) ticked = static_cast<int>(i);
    return ticked;
}

TEST(DayEntryDialogTest, OpensOnTheEntryAndNamesItsDay) {
    const DayEntryDialog dialog({makeDateTime(2013, 6, 24, 8, 30),
                                 {makeDateTime(2013, 6, 24), EntryKind::G3, "10"_gbk, true}});
    EXPECT_EQ(find<QLabel>(dialog, "标签修改日期").text().toStdString(), "2013年6月24日 星期一");
    EXPECT_EQ(tickedKind(dialog), static_cast<int>(EntryKind::G3));
    EXPECT_EQ(find<QComboBox>(dialog, "组合框修改").currentText().toStdString(), "10");
    EXPECT_TRUE(find<QCheckBox>(dialog, "选择框修改夜班").isChecked());
    const DayEntry entry = dialog.entry();
    EXPECT_EQ(entry.date, makeDateTime(2013, 6, 24));
    EXPECT_EQ(entry.kind, EntryKind::G3);
    EXPECT_EQ(entry.comboText, "10"_gbk);
    EXPECT_TRUE(entry.nightShift);
}

// A remark has no kind: G1 is ticked, and the remark is what the dialog
// gives back unless it is changed.
TEST(DayEntryDialogTest, RemarkKeepsItsTextWithG1Ticked) {
    const DayEntryDialog dialog(
        {makeDateTime(2026, 2, 14), {makeDateTime(2026, 2, 14), std::nullopt, "补班"_gbk, false}});
    EXPECT_EQ(find<QLabel>(dialog, "标签修改日期").text().toStdString(),
              "2026年2月14日 星期六(上班)");
    EXPECT_EQ(tickedKind(dialog), static_cast<int>(EntryKind::G1));
    EXPECT_EQ(utf8(dialog.entry().comboText), "补班");
}

TEST(DayEntryDialogTest, RadioButtonsPutTheirUsualHoursAndStandAlone) {
    const DayEntryDialog dialog({makeDateTime(2013, 6, 24), {}});
    const std::array<TextView, kEntryKindCount> usual = {"2", "10", "10", "8", "8", "8"};
    for (std::size_t i = 0; i < kRadios.size(); ++i) {
        SCOPED_TRACE(kRadios[i]);
        find<QComboBox>(dialog, "组合框修改").setEditText(QStringLiteral("x"));
        find<QRadioButton>(dialog, kRadios[i]).click();
        EXPECT_EQ(tickedKind(dialog), static_cast<int>(i));
        EXPECT_EQ(dialog.entry().comboText, Text(usual[i]));
        EXPECT_EQ(dialog.entry().kind, static_cast<EntryKind>(i));
    }
    find<QComboBox>(dialog, "组合框修改").setEditText(QString::fromUtf8("早班"));
    find<QCheckBox>(dialog, "选择框修改夜班").setChecked(true);
    EXPECT_EQ(utf8(dialog.entry().comboText), "早班");
    EXPECT_TRUE(dialog.entry().nightShift);
}

}  // namespace
}  // namespace paylog
