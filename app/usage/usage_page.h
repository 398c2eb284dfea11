#pragma once
// Page "使用说明": the canvas with its verse and drawing, the feedback button
// and the notes on the keys and the arrangement file; the drawing runs when
// the page is entered.

#include "app/kit/dialogs.h"
#include "app/kit/event_wait.h"
#include "app/kit/page_placer.h"

class QAbstractButton;
class QLabel;

namespace paylog {

class UsageCanvas;

struct UsagePage {
    UsageCanvas* canvas = nullptr;
    QAbstractButton* feedback = nullptr;  // the picture button
    QLabel* help = nullptr;               // the keys and the arrangement file
};

// `pageCount`: the window's pages, which its keys open.
UsagePage buildUsagePage(const PagePlacer& placer, int pageCount);

// Runs for about a minute, handling events in every pause. Stops at the
// first pause after the canvas is destroyed or its window closed, touching
// neither again.
void drawUsagePage(UsageCanvas& canvas, const WaitRoutine& wait);

// A click opens the feedback address in the browser; `dialogs` outlives the
// button. A browser that cannot start shows nothing.
void connectFeedbackButton(QAbstractButton& button, Dialogs& dialogs);

}  // namespace paylog
