// Prints what a data folder holds, read through the program's own log and
// settings code: every record of the log and of each backup, the saved pay
// months and the settings. Built for Linux and for Windows alike, so that
// tools/test-windows.sh can check that a folder written by one reads the
// same on the other. Usage: dump_data_folder DATA_DIRECTORY PASSWORD
// (UTF-8 text on standard output; exit status 1 when something cannot be
// read). Paths on the command line are UTF-8 (ASCII on Windows, whose
// narrow arguments come in the ANSI code page).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/iso_date.h"
#include "core/text.h"
#include "log/backup_files.h"
#include "log/other_log.h"
#include "log/overtime_log.h"
#include "log/pay_history.h"
#include "log/store/record_store.h"
#include "settings/settings_file.h"

namespace paylog {
namespace {

void printRecords(const std::vector<LogRecord>& records) {
    for (const LogRecord& r : records)
        std::printf("  %s G1=%d G2=%d G3=%d leave=%d sick=%d absence=%d night=%d %s \"%s\"\n",
                    isoDateText(r.date).c_str(), r.g1, r.g2, r.g3, r.personalLeave, r.sickLeave,
                    r.absence, r.nightShift, utf8(r.weekday).c_str(), utf8(r.remark).c_str());
}

bool dumpLogFile(const std::string& title, const std::filesystem::path& file,
                 const Text& password) {
    const OtherLog read = readOtherLog(file, password);
    if (read.status != OtherLogStatus::Ok) {
        std::printf("%s: cannot be read: %s\n", title.c_str(), read.store.detail.c_str());
        return false;
    }
    std::printf("%s: %zu records\n", title.c_str(), read.records.size());
    printRecords(read.records);
    return true;
}

int run(const std::filesystem::path& dataDir, const Text& password) {
    bool ok = true;
    RecordStore store(dataDir);
    ok = dumpLogFile("log", store.tablePath(logTableName()), password) && ok;

    const PayHistory history = loadPayHistory(store, password);
    if (!history.report.ok()) {
        std::printf("pay history: cannot be read\n");
        ok = false;
    }
    std::printf("pay history: %zu months\n", history.months.size());
    for (const SavedMonth& m : history.months)
        std::printf("  %04d-%02d gross=%.2f fund=%.2f insurance=%.2f special=%.2f tax=%.2f "
                    "method=%d net=%.2f\n",
                    m.year, m.month, m.grossPay, m.housingFund, m.socialInsurance,
                    m.specialDeduction, m.taxWithheld, static_cast<int>(m.taxMethod), m.netPay);

    // Each backup by its file name, in name order: the same on every system.
    std::vector<BackupFile> backups = listBackups(store);
    std::sort(backups.begin(), backups.end(),
              [](const BackupFile& a, const BackupFile& b) { return a.file < b.file; });
    for (const BackupFile& backup : backups)
        ok = dumpLogFile("backup " + utf8Path(backup.file.filename()), backup.file, password) &&
             ok;

    const TaxSettings tax = readTaxSettings(dataDir);
    std::printf("settings: shift \"%s\", tax method %d, special deduction \"%s\"\n",
                utf8(readShiftSetting(dataDir)).c_str(), static_cast<int>(tax.method),
                utf8(tax.monthlySpecialDeduction).c_str());
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace paylog

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dump_data_folder DATA_DIRECTORY PASSWORD\n");
        return 2;
    }
    return paylog::run(paylog::pathFromUtf8(argv[1]), paylog::gbk(argv[2]));
}
