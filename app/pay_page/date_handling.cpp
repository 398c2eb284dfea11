#include "app/pay_page/date_handling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <span>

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

DateTime dateBoxDay(const LogGroup& log) { return toDateTime(log.date->date()); }

void updateDateDependents(const LogGroup& log, const MonthLabels& month, const WageBoxes& wages,
                          TextView selectedMonthText) {
    const DateTime day = dateBoxDay(log);
    const DayDefaults defaults = dayDefaults(day);
    writeEntryKinds(log, defaults.radioWrites);
    log.entryText->setEditText(toQString(defaults.comboText));
    if (defaults.nightShift) log.nightShift->setChecked(*defaults.nightShift);

    const MonthLabelTexts labels =
        monthLabelTexts(day, selectedMonthText, textOf(wages[kG1Hours]), textOf(wages[kG2Hours]),
                        textOf(wages[kG3Hours]));
    setText(*month.g1Limit, labels.g1Limit);
    setText(*month.g2Limit, labels.g2Limit);
    setText(*month.overtimeSoFar, labels.overtimeSoFar);
    setText(*month.g3Limit, labels.g3Limit);
    setText(*month.totalLimit, labels.totalLimit);
    setText(*month.holidays, labels.holidays);
    setText(*month.arrangement, labels.arrangement);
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

void writeHolidayLabel(const LogGroup& log, const MonthLabels& month) {
    setText(*month.holidays, holidayLabelText(dateBoxDay(log)));
}

}  // namespace paylog
