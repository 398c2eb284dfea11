#pragma once
// A label for the texts the program writes (figures, a month's limits, its
// holidays, the usage page's notes): it shows its whole text in the room it
// has. Lines break only after a blank or punctuation (a colon, a comma, "、",
// a full stop) and at a line break, so that a holiday name, a file name, or a
// number and its unit never come apart. A text that does not fit takes a
// smaller font, a pixel at a time down to the smallest that stays readable;
// one that does not fit even then is cut short with "…", and its tooltip
// shows it whole. text() is always the whole text (tests and screen readers
// read it).

#include <QFont>
#include <QLabel>
#include <QStringList>

namespace paylog {

class FittingLabel : public QLabel {
    Q_OBJECT
  public:
    static constexpr int kSmallestPixelSize = 9;

    FittingLabel(const QString& text, QWidget* parent);

    // How the text shows in the label's present size: the font, the lines
    // from the top, and whether the last one was cut short.
    struct Shown {
        QFont font;
        QStringList lines;
        bool cutShort = false;
    };
    Shown shown() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

}  // namespace paylog
