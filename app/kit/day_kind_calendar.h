#pragma once
// The date box's popup calendar. It shows all six week rows, the days of the
// neighbouring months greyed, and the month's days of the yearly arrangement
// each in a style of its own: statutory holidays, the other rest days of a
// break, and weekend days made working days. A legend under the days names
// the three styles; a day's tooltip names its kind and its break.

#include <QCalendarWidget>

class QLabel;

namespace paylog {

class DayKindCalendar : public QCalendarWidget {
    Q_OBJECT
  public:
    explicit DayKindCalendar(QWidget* parent = nullptr);

    // The legend under the days needs its room besides the calendar's own.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  private:
    void markMonth(int year, int month);

    QLabel* legend_;
};

}  // namespace paylog
