#pragma once
// The days an import brings with another entry than the log's, listed with
// both entries and a choice per day: keep the log's entry or take the
// imported one. "全部保留" and "全部采用" set every day at once; OK carries
// the choices out, Cancel stops the whole import. A list of any length is
// one model with a view, never a widget per day.

#include <QDialog>
#include <optional>
#include <vector>

#include "app/kit/dialogs.h"

class QTableView;

namespace paylog {

class MergeChoiceModel;

class MergeChoiceDialog : public QDialog {
    Q_OBJECT
  public:
    MergeChoiceDialog(const MergeChoiceRequest& request, QWidget* parent);
    // Shows the dialog until it is answered: a choice per day, true where
    // the imported entry is taken; nothing when cancelled.
    std::optional<std::vector<bool>> choose();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableView* days_ = nullptr;
    MergeChoiceModel* choices_ = nullptr;
};

}  // namespace paylog
