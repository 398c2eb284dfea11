// The compiled-in arrangements against data/calendar/arrangements.csv, day by
// day over every year the table covers.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "calendar/arrangements.h"
#include "calendar/day_kind.h"
#include "calendar/holidays.h"
#include "calendar_csv.h"
#include "core/date_time.h"

namespace paylog {
namespace {

using test::CsvArrangedDay;

std::string dayName(int32_t day) { return utf8(dateTimeToText(day, DateTextForm::DateOnly)); }

class ShippedArrangements : public testing::Test {
  protected:
    void SetUp() override {
        for (const CsvArrangedDay& d : test::readArrangedDays()) {
            rows_.emplace(d.dayNumber, d);
            years_.insert(d.year);
        }
        ASSERT_FALSE(rows_.empty());
    }

    std::map<int32_t, CsvArrangedDay> rows_;
    std::set<int32_t> years_;
    const Arrangements shipped_ = Arrangements::shipped();
};

TEST_F(ShippedArrangements, CoverEveryYearFrom2008To2026AndNoOther) {
    EXPECT_EQ(*years_.begin(), 2008);
    EXPECT_EQ(*years_.rbegin(), 2026);
    for (int32_t year = 1900; year <= 2100; ++year)
        EXPECT_EQ(shipped_.coversYear(year), year >= 2008 && year <= 2026) << year;
}

TEST_F(ShippedArrangements, EveryDayOfTheCoveredYearsIsTheTablesDay) {
    for (int32_t year : years_) {
        const auto first = static_cast<int32_t>(makeDateTime(year, 1, 1));
        const auto last = static_cast<int32_t>(makeDateTime(year, 12, 31));
        for (int32_t day = first; day <= last; ++day) {
            const ArrangedDay* found = shipped_.find(day);
            const auto row = rows_.find(day);
            if (row == rows_.end()) {
                ASSERT_EQ(found, nullptr) << dayName(day);
                continue;
            }
            ASSERT_NE(found, nullptr) << dayName(day);
            EXPECT_EQ(found->kind == ArrangedKind::Rest ? "休息" : "上班", row->second.kind)
                << dayName(day);
            EXPECT_EQ(utf8(found->holiday), row->second.holiday) << dayName(day);
        }
    }
}

// The law and the notices agree: every statutory holiday is a rest day of
// its break.
TEST_F(ShippedArrangements, ListEveryStatutoryHolidayAsARestDay) {
    int32_t listed = 0;
    std::set<int32_t> unlisted;
    for (int32_t year : years_) {
        const auto first = static_cast<int32_t>(makeDateTime(year, 1, 1));
        const auto last = static_cast<int32_t>(makeDateTime(year, 12, 31));
        for (int32_t day = first; day <= last; ++day) {
            if (!isStatutoryHoliday(day)) continue;
            const auto row = rows_.find(day);
            if (row == rows_.end()) {
                unlisted.insert(day);
                continue;
            }
            ++listed;
            EXPECT_EQ(row->second.kind, "休息") << dayName(day);
        }
    }
    EXPECT_EQ(unlisted, std::set<int32_t>{});
    // 11 days a year until 2024 and 13 from 2025, less one in 2009, whose
    // notice paid the Mid-Autumn Festival on National Day's 3 October as a
    // rest day; 2020's was paid on 4 October.
    EXPECT_EQ(listed, 17 * 11 - 1 + 2 * 13);
}

}  // namespace
}  // namespace paylog
