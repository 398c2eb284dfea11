#include "calendar/user_arrangements.h"

#include "calendar/arrangement_file.h"
#include "core/file_error_words.h"
#include "core/file_names.h"
#include "core/number_text.h"
#include "core/safe_file.h"

namespace paylog {
namespace {

Text notReadMessage(const Text& why) {
    return joinTexts({gbk(kArrangementFileName), why,
                      "，整个文件未被使用：调休安排按程序自带的数据计算。"_gbk});
}

}  // namespace

UserArrangements readUserArrangements(const std::filesystem::path& dataDir) {
    const Arrangements shipped = Arrangements::shipped();
    const ReadResult read =
        readFile(resolveIgnoringCase(dataDir, kArrangementFileName), kMaxArrangementFileBytes);
    switch (read.status) {
        case ReadStatus::Missing:
            return {shipped, {}};
        case ReadStatus::TooLarge:
            return {shipped, notReadMessage(joinTexts(
                                 {" 太大（超过"_gbk,
                                  intToText(static_cast<int32_t>(kMaxArrangementFileBytes >> 20)),
                                  "MB），不像是调休安排"_gbk}))};
        case ReadStatus::IoError:
            return {shipped, notReadMessage(joinTexts(
                                 {" 无法读取（"_gbk, fileErrorReason(read.error, FileAction::Read),
                                  "）"_gbk}))};
        case ReadStatus::Ok:
            break;
    }
    const ArrangementFileReading reading = readArrangementFile(read.bytes);
    if (!reading.problems.empty()) return {shipped, arrangementFileMessage(reading.problems)};
    return {shipped.withYears(reading.years), {}};
}

}  // namespace paylog
