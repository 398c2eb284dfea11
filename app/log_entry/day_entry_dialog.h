#pragma once
// The small dialog that corrects one day of the log: the same kinds of
// entry as the pay page records (kind, hours or remark, night shift), for
// the day it names.

#include <QDialog>
#include <array>

#include "app/kit/dialogs.h"
#include "core/entry_kind.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace paylog {

class DayEntryDialog : public QDialog {
    Q_OBJECT
  public:
    // Shows the request's entry; with no kind (a remark), G1 is ticked, as
    // the hours typed over a remark most often are.
    DayEntryDialog(const DayEntryRequest& request, QWidget* parent = nullptr);

    // The entry as the controls hold it, dated the request's day.
    DayEntry entry() const;

  private:
    // As the pay page's radio buttons: the kind's usual hours.
    void chooseKind(EntryKind kind);

    DateTime day_;
    std::array<QRadioButton*, kEntryKindCount> kinds_{};
    QComboBox* text_ = nullptr;
    QCheckBox* nightShift_ = nullptr;
};

}  // namespace paylog
