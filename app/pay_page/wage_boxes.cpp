/*
 * Builds the wage edit boxes from the wage-item table and moves text between them and the pay
 * inputs, the log's month totals and the settings file. WageBoxes holds raw pointers that
 * operator[] dereferences, so addWageItems must have filled a box for every input on both pages
 * before payInputsOf, showMonthTotals or importWageItems run. Import and keptWageItems both go
 * through keptItems, which keeps table order, so keys and values line up by index.
 */
#include "app/pay_page/wage_boxes.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "app/kit/number_edit.h"
#include "app/kit/qt_text.h"

namespace paylog {
namespace {

QLineEdit* newWageBox(QWidget* page, const WageItem& item) {
    const QString initialText = formName(item.initialText);
    QLineEdit* box = nullptr;
    // Number boxes take their entry-selection rule, AnyText boxes are centred, and Setting boxes
    // are plain.
    switch (item.kind) {
        case WageBoxKind::Number:
            box = new NumberEdit(initialText, item.entrySelection, page);
            break;
        case WageBoxKind::AnyText:
            box = new QLineEdit(initialText, page);
            box->setAlignment(Qt::AlignCenter);
            break;
        case WageBoxKind::Setting:
            box = new QLineEdit(initialText, page);
            break;
    }
    box->setObjectName(formName(item.box));
    // The caption gets the same colour from addWageItems, so the pair always match.
    setTextColour(box, item.colour);
    return box;
}

// The items the settings file keeps, in its order.
std::vector<const WageItem*> keptItems() {
    // Items without a settings key are skipped here: the night-shift allowance and the two
    // settings on page "设置".
    std::vector<const WageItem*> kept;
    for (const WageItem& item : wageItems())
        if (item.settingsKey) kept.push_back(&item);
    return kept;
}

}  // namespace

// Made from the top down, so that Tab goes down the column.
std::vector<QLineEdit*> addWageItems(const PagePlacer& placer, WagePage page,
                                     const CaptionColumn& column, WageBoxes& wages) {
    // On page "工资计算" the 19 items have rows 0 to 18, each used once. The returned boxes therefore
    // run from 正常工作时间工资 down to 其它加项, whatever their order in the table.
    std::vector<const WageItem*> items;
    for (const WageItem& item : wageItems())
        if (item.page == page) items.push_back(&item);
    std::sort(items.begin(), items.end(),
              [](const WageItem* a, const WageItem* b) { return a->row < b->row; });
    std::vector<QLineEdit*> boxes;
    for (const WageItem* itemOnPage : items) {
        const WageItem& item = *itemOnPage;
        QLabel* caption =
            newLabel(placer.page(), item.label, item.caption,
                     placer.onPage(column.caption(item.row, item.captionWidth)), item.colour);
        QLineEdit* box = newWageBox(placer.page(), item);
        // boxNudge shifts the box off the column's grid. For example, (1, -1) puts 正常工作时间工资's box
        // one pixel right and one pixel up.
        box->setGeometry(placer.onPage(column.boxAt(item.row).translated(item.boxNudge)));
        caption->setBuddy(box);
        wages.boxes[item.input] = box;
        boxes.push_back(box);
    }
    return boxes;
}

PayInputs payInputsOf(const WageBoxes& wages) {
    PayInputs inputs;
    // The index is cast back to PayInput, so every value from 0 up to kPayInputCount needs a box.
    for (int input = 0; input < kPayInputCount; ++input)
        inputs[input] = textOf(wages[PayInput(input)]);
    return inputs;
}

void showMonthTotals(const WageBoxes& wages, const EntrySums* sums) {
    for (const WageItem& item : wageItems()) {
        // Boxes the log does not fill, such as the wage amounts, keep whatever the user typed.
        if (item.fromLog.kind == FromLog::Nothing) continue;
        // With null sums each log-filled box gets an empty text.
        setText(wages[item.input], sums ? logTotalText(item.fromLog, *sums) : Text());
    }
}

void importWageItems(const WageBoxes& wages, const std::filesystem::path& dataDir) {
    const std::vector<const WageItem*> items = keptItems();
    std::vector<IniKey> keys;
    for (const WageItem* item : items)
        keys.push_back({gbk(item->settingsKey), gbk(item->importDefault)});
    // values[i] is taken as the value for items[i], so readWageItems must return one value per
    // key, in key order.
    const std::vector<Text> values = readWageItems(dataDir, keys);
    for (std::size_t i = 0; i < items.size(); ++i) setText(wages[items[i]->input], values[i]);
}

// The entries come in the table order of keptItems, the same order importWageItems reads them back
// in.
std::vector<IniEntry> keptWageItems(const PayInputs& inputs) {
    std::vector<IniEntry> kept;
    for (const WageItem* item : keptItems())
        kept.push_back({gbk(item->settingsKey), inputs[item->input]});
    return kept;
}

}  // namespace paylog
