#include "calendar/arrangement_file.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/iso_date.h"
#include "core/number_text.h"

namespace paylog {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kFieldCount = 3;
// A message box shows this many problems, then how many more there are.
constexpr size_t kShownProblems = 10;

std::string_view trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t comma; (comma = line.find(',')) != std::string_view::npos;) {
        fields.push_back(trimmed(line.substr(0, comma)));
        line.remove_prefix(comma + 1);
    }
    fields.push_back(trimmed(line));
    return fields;
}

std::optional<ArrangedKind> kindOf(std::string_view s) {
    if (s == "休息") return ArrangedKind::Rest;
    if (s == "上班") return ArrangedKind::Work;
    return std::nullopt;
}

Text kindName(ArrangedKind kind) { return gbk(kind == ArrangedKind::Rest ? "休息" : "上班"); }

class FileReader {
  public:
    void readLine(std::string_view line) {
        ++lineNumber_;
        if (trimmed(line).empty()) return;
        const bool firstLine = !sawLine_;
        sawLine_ = true;
        // A file saved as GBK, or as UTF-16 (a NUL in every other byte), is
        // named as such instead of quoted as noise.
        if (!isUtf8(line)) return report("不是UTF-8文字，请把文件存为UTF-8编码"_gbk);
        if (line.find('\0') != std::string_view::npos)
            return report("含有空字符（NUL），不是文字；请把文件存为UTF-8编码"_gbk);
        const std::vector<std::string_view> f = fieldsOf(line);
        if (firstLine && (f[0] == "date" || f[0] == "日期")) return;
        if (f.size() != kFieldCount)
            return report(joinTexts({"应有3列（日期,类别,节日），这一行有"_gbk,
                                     intToText(static_cast<int32_t>(f.size())), "列"_gbk}));
        const std::optional<DateTime> date = readIsoDate(f[0]);
        if (!date) return report(joinTexts({"日期"_gbk, quotedExcerpt(f[0]), "不是有效日期"_gbk}));
        const auto day = static_cast<int32_t>(*date);
        const std::optional<ArrangedKind> kind = kindOf(f[1]);
        if (!kind) return report(joinTexts({"类别"_gbk, quotedExcerpt(f[1]), "应为“休息”或“上班”"_gbk}));
        if (f[2].empty()) return report("节日名称为空"_gbk);
        const auto [earlier, isNew] = seen_.try_emplace(day, Seen{lineNumber_, *kind});
        if (!isNew) return reportRepeat(f[0], earlier->second, *kind);
        days_.push_back({day, *kind, gbk(f[2])});
    }

    ArrangementFileReading finish() {
        ArrangementFileReading result;
        result.problems = std::move(problems_);
        if (!result.problems.empty()) return result;
        std::sort(days_.begin(), days_.end(),
                  [](const ArrangedDay& a, const ArrangedDay& b) { return a.day < b.day; });
        for (ArrangedDay& d : days_) result.years[yearOf(d.day)].push_back(std::move(d));
        return result;
    }

  private:
    struct Seen {
        int32_t line;
        ArrangedKind kind;
    };

    void report(Text reason) { problems_.push_back({lineNumber_, std::move(reason)}); }

    void reportRepeat(std::string_view date, const Seen& earlier, ArrangedKind kind) {
        const Text where =
            joinTexts({"日期"_gbk, quotedExcerpt(date), "在第"_gbk, intToText(earlier.line), "行"_gbk});
        if (earlier.kind == kind) return report(joinTexts({where, "已经列过"_gbk}));
        report(joinTexts({where, "是“"_gbk, kindName(earlier.kind), "”，这里又是“"_gbk,
                          kindName(kind), "”"_gbk}));
    }

    int32_t lineNumber_ = 0;
    bool sawLine_ = false;
    std::map<int32_t, Seen> seen_;
    std::vector<ArrangedDay> days_;
    std::vector<ArrangementFileProblem> problems_;
};

}  // namespace

ArrangementFileReading readArrangementFile(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    FileReader reader;
    // Lines end in LF, CR LF, or CR alone (as old spreadsheets on a Mac save).
    while (!bytes.empty()) {
        const size_t end = bytes.find_first_of("\r\n");
        reader.readLine(bytes.substr(0, end));
        if (end == std::string_view::npos) break;
        const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        bytes.remove_prefix(end + (crLf ? 2 : 1));
    }
    return reader.finish();
}

Text arrangementFileMessage(std::span<const ArrangementFileProblem> problems) {
    static const Text kFile = gbk(std::string(kArrangementFileName) + " ");
    Text message;
    for (size_t i = 0; i < problems.size() && i < kShownProblems; ++i)
        message = joinTexts({message, kFile, "第"_gbk, intToText(problems[i].line), "行："_gbk,
                             problems[i].reason, "\n"_gbk});
    if (problems.size() > kShownProblems)
        message = joinTexts({message, "……另有"_gbk,
                             intToText(static_cast<int32_t>(problems.size() - kShownProblems)),
                             "行有误"_gbk, "\n"_gbk});
    return joinTexts(
        {message, kFile, "有误，整个文件未被使用：调休安排按程序自带的数据计算。"_gbk});
}

}  // namespace paylog
