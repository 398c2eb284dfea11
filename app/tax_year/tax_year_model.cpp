#include "app/tax_year/tax_year_model.h"

#include <QFont>
#include <array>

#include "app/kit/page_placer.h"
#include "app/kit/qt_text.h"
#include "core/number_text.h"

namespace paylog {
namespace {

enum Column : int {
    kMonthColumn,
    kGrossColumn,
    kInsuranceColumn,
    kSpecialColumn,
    kTaxableColumn,
    kWithheldColumn,
    kNetColumn,
    kColumnCount
};

const std::array<const char*, kColumnCount> kTitles{
    "月份", "应发工资", "社保公积金", "专项附加扣除", "应纳税所得额", "已预扣个税", "实发工资"};

Money figureOf(const TaxYearFigures& f, int column) {
    switch (column) {
        case kGrossColumn:
            return f.grossPay;
        case kInsuranceColumn:
            return f.insurance;
        case kSpecialColumn:
            return f.specialDeduction;
        case kTaxableColumn:
            return f.taxable;
        case kWithheldColumn:
            return f.taxWithheld;
        default:
            break;
    }
    return f.netPay;
}

}  // namespace

TaxYearModel::TaxYearModel(QObject* parent) : QAbstractTableModel(parent) {}

void TaxYearModel::showYear(TaxYear year) {
    beginResetModel();
    year_ = std::move(year);
    endResetModel();
}

// The totals follow the months; a year without saved months has none.
int TaxYearModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || year_.months.empty()) return 0;
    return static_cast<int>(year_.months.size()) + 1;
}

int TaxYearModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant TaxYearModel::data(const QModelIndex& index, int role) const {
    if (index.row() < 0 || index.row() >= rowCount() || index.column() < 0 ||
        index.column() >= kColumnCount)
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const bool totals = row == year_.months.size();
    switch (role) {
        case Qt::DisplayRole:
            if (index.column() == kMonthColumn) {
                return totals
                           ? formName("合计")
                           : toQString(joinTexts({intToText(year_.months[row].month), "月"_gbk}));
            }
            // Money to the cent, with two decimals.
            return toQString(
                figureOf(totals ? year_.totals : year_.months[row].figures, index.column())
                    .centsText());
        case Qt::TextAlignmentRole:
            return index.column() == kMonthColumn ? int(Qt::AlignCenter)
                                                  : int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole:
            if (totals) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            break;
        default:
            break;
    }
    return {};
}

QVariant TaxYearModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return formName(kTitles[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags TaxYearModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace paylog
