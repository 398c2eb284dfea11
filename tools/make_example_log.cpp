// Writes a small example data directory for the screenshots: an October of
// overtime log records under a password, the pay of the months before it,
// and a settings file with matching wage inputs, both through the program's own log and settings
// code so that the program opens them as its own. Usage: make_example_log DATA_DIRECTORY PASSWORD
// Prints the local date and time at which the pictures are to be taken
// ("YYYY-MM-DD HH:MM:SS"): the log's last day, so that the pay page sums the
// example month.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/pay_page/wage_items.h"
#include "core/date_time.h"
#include "core/number_text.h"
#include "core/text.h"
#include "log/log_password.h"
#include "log/month_totals.h"
#include "log/overtime_log.h"
#include "log/pay_history.h"
#include "log/record_day.h"
#include "log/store/record_store.h"
#include "pay/real_months_withholding.h"
#include "settings/settings_file.h"

namespace paylog {
namespace {

// October 2024: the National Day week (1st to 3rd statutory holidays, 4th to
// 7th rest days), the make-up working Saturday on the 12th, and a week of
// night shifts.
constexpr int32_t kYear = 2024;
constexpr int32_t kMonth = 10;
constexpr int32_t kHourTaken = 18;
constexpr int32_t kMinuteTaken = 30;

struct ExampleDay {
    int32_t day;
    std::optional<EntryKind> kind;  // none for a remark
    const char* comboText;          // UTF-8: hours, or the remark
    bool nightShift;
};

// In date order, one a day, as a worker would have entered them.
const std::vector<ExampleDay>& exampleDays() {
    using enum EntryKind;
    static const std::vector<ExampleDay> kDays = {
        {1, G3, "8", false},       {2, G3, "8", false},
        {3, {}, "休息", false},    {4, G2, "8", false},
        {5, {}, "休息", false},    {6, {}, "休息", false},
        {7, G2, "10", false},      {8, G1, "2", false},
        {9, G1, "2", false},       {10, G1, "3", false},
        {11, G1, "2", false},      {12, {}, "补班", false},
        {13, {}, "休息", false},   {14, G1, "2", false},
        {15, G1, "2", false},      {16, PersonalLeave, "8", false},
        {17, G1, "2", false},      {18, G1, "3", false},
        {19, G2, "8", false},      {20, {}, "休息", false},
        {21, G1, "2", true},       {22, SickLeave, "4", false},
        {23, G1, "2", true},       {24, G1, "2", true},
        {25, G1, "3", true},       {26, G2, "10", false},
        {27, {}, "休息", false},   {28, G1, "2", false},
        {29, Absence, "2", false}, {30, G1, "2", false},
        {31, G1, "2", false},
    };
    return kDays;
}

struct WageInput {
    PayInput input;
    const char* value;
};

// A factory worker's month; the hour boxes come from the log instead.
const std::vector<WageInput>& wageInputs() {
    static const std::vector<WageInput> kInputs = {
        {kNormalWage, "4200"},     {kPostAllowance, "300"},
        {kPositionAllowance, "0"}, {kRegionalAllowance, "100"},
        {kSocialInsurance, "462"}, {kHousingFund, "294"},
        {kMeals, "260"},           {kLodging, "150"},
        {kSkillAllowance, "300"},  {kSpecialPostAllowance, "200"},
        {kOtherDeductions, "0"},   {kOtherAdditions, "120"},
    };
    return kInputs;
}

bool fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "make_example_log: %.*s: %.*s\n", int(what.size()), what.data(),
                 int(detail.size()), detail.data());
    return false;
}

bool writeLog(RecordStore& store, const Text& password) {
    if (const StoreResult created = createLog(store); !created)
        return fail("cannot create the log", created.detail);
    if (const LogReport set = setLogPassword(store, Text(), password); !set.ok())
        return fail("cannot set the password", set.store.detail);
    for (const ExampleDay& day : exampleDays()) {
        const RecordDayResult recorded = recordDay(store, password,
                                                   {.date = makeDateTime(kYear, kMonth, day.day),
                                                    .kind = day.kind,
                                                    .comboText = gbk(day.comboText),
                                                    .nightShift = day.nightShift});
        if (recorded.status != RecordDayStatus::Added)
            return fail("cannot record day " + std::to_string(day.day),
                        recorded.report.store.detail);
    }
    return true;
}

// January to September as saved from the pay page: the same wage, overtime
// and leave that vary, a raise from July; the tax withheld by the cumulative
// method on the months before, as the program works it out.
bool writePayHistory(RecordStore& store, const Text& password) {
    constexpr double kSocialInsurance = 175.6;
    constexpr double kSpecialDeduction = 1000;
    constexpr double kGrossPays[] = {7420.5, 6980, 8315.25, 7760, 8902.75,
                                     7455,   9610, 10288.5, 9936};
    std::vector<SavedMonth> saved;
    for (int32_t month = 1; month <= 9; ++month) {
        const double gross = kGrossPays[month - 1];
        const MonthTaxFigures figures{.grossPay = gross,
                                      .socialInsurance = kSocialInsurance,
                                      .specialDeduction = kSpecialDeduction};
        const double tax = withholdingFromRealMonths(kYear, month, figures, saved).tax;
        saved.push_back({.year = kYear,
                         .month = month,
                         .grossPay = gross,
                         .socialInsurance = kSocialInsurance,
                         .specialDeduction = kSpecialDeduction,
                         .taxWithheld = tax,
                         .taxMethod = TaxMethod::CumulativeWithholding2019,
                         .netPay = roundNumber(gross - kSocialInsurance - tax, 2)});
        const SaveMonthResult result = savePayMonth(store, password, saved.back());
        if (result.status != SaveMonthStatus::Saved)
            return fail("cannot save the pay of month " + std::to_string(month),
                        result.report.store.detail);
    }
    return true;
}

// The wage inputs, with the hour boxes as the month totals fill them, so that
// importing them and computing gives the figures of the log.
bool writeSettings(RecordStore& store, const Text& password, const std::filesystem::path& dataDir) {
    const MonthTotals totals = loadMonthTotals(store, password, makeDateTime(kYear, kMonth, 1));
    if (!totals.report.ok()) return fail("cannot sum the month", totals.report.store.detail);
    auto valueOf = [&totals](const WageItem& item) -> std::optional<Text> {
        for (const WageInput& input : wageInputs())
            if (item.input == input.input) return gbk(input.value);
        if (item.fromLog.kind == FromLog::Hours)
            return hoursText(totals.sums.hours[static_cast<std::size_t>(item.fromLog.hours)]);
        return std::nullopt;
    };

    SettingsToSave settings;
    for (const WageItem& item : wageItems()) {
        if (!item.settingsKey) continue;
        const std::optional<Text> value = valueOf(item);
        if (!value) return fail("no example value for", item.box);
        settings.wageItems.push_back({gbk(item.settingsKey), *value});
    }
    settings.tax = {.method = TaxMethodChoice::CumulativeWithholding2019,
                    .monthlySpecialDeduction = "1000"_gbk};
    if (const IniResult saved = saveSettings(dataDir, settings); !saved)
        return fail("cannot write the settings file", saved.detail);
    return true;
}

int run(const std::filesystem::path& dataDir, const Text& password) {
    RecordStore store(dataDir, KdfLimits::moderate());
    if (!writeLog(store, password) || !writePayHistory(store, password) ||
        !writeSettings(store, password, dataDir))
        return 1;
    const DateTime lastDay = makeDateTime(kYear, kMonth, exampleDays().back().day);
    std::printf("%04d-%02d-%02d %02d:%02d:00\n", yearOf(lastDay), monthOf(lastDay), dayOf(lastDay),
                kHourTaken, kMinuteTaken);
    return 0;
}

}  // namespace
}  // namespace paylog

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_example_log DATA_DIRECTORY PASSWORD\n");
        return 2;
    }
    return paylog::run(argv[1], paylog::gbk(argv[2]));
}
