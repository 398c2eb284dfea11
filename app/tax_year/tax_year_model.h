#pragma once
// The tax year's table as a model: a row per saved month of the year (gross
// pay, insurance, special deduction, taxable income, tax withheld, net pay)
// and the year's totals in a last row. Read-only.

#include <QAbstractTableModel>

#include "pay/tax_year.h"

namespace paylog {

class TaxYearModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TaxYearModel(QObject* parent = nullptr);

    void showYear(TaxYear year);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    TaxYear year_;
};

}  // namespace paylog
