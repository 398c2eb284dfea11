#include "app/kit/day_kind_calendar.h"

#include <QLabel>
#include <QLayout>
#include <QTextCharFormat>
#include <algorithm>

#include "app/kit/page_placer.h"
#include "app/kit/qt_date.h"
#include "app/kit/qt_text.h"
#include "calendar/arrangements.h"
#include "calendar/calendar_days.h"
#include "calendar/day_kind.h"

namespace paylog {
namespace {

struct KindStyle {
    DayKind kind;
    const char* name;  // UTF-8, in the legend and the tooltips
    QColor background;
    QColor text;
    bool bold;
};

// A statutory day stands out most: overtime on it pays three times.
constexpr KindStyle kStyles[] = {
    {DayKind::Statutory, "法定节假日", QColor(214, 48, 49), QColor(255, 255, 255), true},
    {DayKind::BreakRest, "调休休息", QColor(255, 214, 214), QColor(180, 0, 0), false},
    {DayKind::SwappedWork, "调休上班", QColor(206, 222, 246), QColor(0, 56, 140), true},
};

const KindStyle* styleOf(DayKind kind) {
    for (const KindStyle& style : kStyles)
        if (style.kind == kind) return &style;
    return nullptr;
}

QString legendText() {
    QString text;
    for (const KindStyle& style : kStyles)
        text +=
            QStringLiteral("<span style=\"background-color:%1;color:%2\">&nbsp;%3&nbsp;</span> ")
                .arg(style.background.name(), style.text.name(), formName(style.name));
    return text.trimmed();
}

// "春节 调休上班"; a statutory day of a year without an arrangement has no
// break to name.
QString tooltipOf(DateTime day, const KindStyle& style) {
    const ArrangedDay* arranged = installedArrangements().find(dayNumberOf(day));
    const QString kind = formName(style.name);
    return arranged ? toQString(arranged->holiday) + u' ' + kind : kind;
}

}  // namespace

DayKindCalendar::DayKindCalendar(QWidget* parent)
    : QCalendarWidget(parent), legend_(new QLabel(legendText(), this)) {
    // Without week numbers, as the date box's own popup.
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    legend_->setObjectName(formName("日历图例"));
    legend_->setTextFormat(Qt::RichText);
    legend_->setAlignment(Qt::AlignCenter);
    layout()->addWidget(legend_);
    connect(this, &QCalendarWidget::currentPageChanged, this, &DayKindCalendar::markMonth);
    markMonth(yearShown(), monthShown());
}

QSize DayKindCalendar::sizeHint() const { return minimumSizeHint(); }

QSize DayKindCalendar::minimumSizeHint() const {
    const QSize calendar = QCalendarWidget::minimumSizeHint();
    const QSize legend = legend_->sizeHint();
    return {std::max(calendar.width(), legend.width()), calendar.height() + legend.height()};
}

// Only the shown month's days are marked; the neighbours' days stay grey.
void DayKindCalendar::markMonth(int year, int month) {
    setDateTextFormat(QDate(), QTextCharFormat());
    const QDate first(year, month, 1);
    for (QDate date = first; date.month() == month; date = date.addDays(1)) {
        const DateTime day = toDateTime(date);
        const KindStyle* style = styleOf(dayKindOf(day));
        if (!style) continue;
        QTextCharFormat format;
        format.setBackground(style->background);
        format.setForeground(style->text);
        if (style->bold) format.setFontWeight(QFont::Bold);
        format.setToolTip(tooltipOf(day, *style));
        setDateTextFormat(date, format);
    }
}

}  // namespace paylog
