#include "app/usage/usage_page.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

#include "app/kit/fitting_label.h"
#include "app/kit/keys.h"
#include "app/kit/picture_button.h"
#include "app/kit/qt_text.h"
#include "app/usage/pictures.h"
#include "app/usage/usage_canvas.h"
#include "app/usage/usage_texts.h"

namespace paylog {

// The tab control's right edge cuts the canvas off, as laid out. Below the
// verse and left of the button, what the user looks up rather than reads
// once: the keys and the arrangement file, shown from the start.
UsagePage buildUsagePage(const PagePlacer& placer, int pageCount) {
    const QRect canvasRect = placer.onPage({0, 24, 916, 691});
    auto* canvas = new UsageCanvas(usageBackground(canvasRect.size()), placer.page());
    canvas->setObjectName(formName("画板1"));
    canvas->setGeometry(canvasRect);

    const QSize buttonSize(77, 22);
    auto* contact = new PictureButton(feedbackButtonPicture(buttonSize), canvas);
    contact->setObjectName(formName("图形按钮1"));
    contact->setGeometry({QPoint(776, 632), buttonSize});
    contact->setAccessibleName(formName("意见反馈"));

    QLabel* help = newLabel<FittingLabel>(canvas, "标签快捷键与调休说明", {}, {10, 604, 756, 84});
    help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setText(*help, joinTexts({keyboardNote(pageCount), "\n", arrangementFileNote()}));
    return {canvas, contact, help};
}

void drawUsagePage(UsageCanvas& canvas, const WaitRoutine& wait) {
    // Closing the window ends the event loop; the waits then return at once,
    // so a hidden window must stop the drawing as well as a destroyed one.
    const QPointer<UsageCanvas> guarded(&canvas);
    drawUsageNotes(
        [guarded]() -> WritingCanvas* {
            if (!guarded || !guarded->window()->isVisible()) return nullptr;
            return guarded.data();
        },
        wait);
}

void connectFeedbackButton(QAbstractButton& button, Dialogs& dialogs) {
    QObject::connect(&button, &QAbstractButton::clicked, &button,
                     [&dialogs] { dialogs.openAddress(std::string(kFeedbackAddress)); });
}

}  // namespace paylog
