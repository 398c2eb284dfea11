#pragma once
// Month sheets on paper: each on a page of its own, within the device's
// printable area, in the interface's font (a CJK font, embedded when the
// device is a PDF file).

#include <QByteArray>
#include <vector>

#include "app/export/month_sheet.h"

class QPagedPaintDevice;

namespace paylog {

void paintMonthSheets(QPagedPaintDevice& device, const std::vector<MonthSheet>& sheets);

// The sheets as the bytes of a PDF file: A4, margins of 15 mm.
QByteArray monthSheetsPdf(const std::vector<MonthSheet>& sheets, const Text& title);

}  // namespace paylog
