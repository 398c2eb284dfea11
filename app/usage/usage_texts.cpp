/*
 * Builds the fixed texts of the usage page. The notes and sayings are arrays of canvas lines, each
 * with an x and y write position, kept in function-local statics that are built on the first call
 * and returned by reference for the rest of the run. The arrangement-file note is built afresh on
 * each call from the shipped arrangements' years and the arrangement file's name.
 */
#include "app/usage/usage_texts.h"

#include "calendar/arrangement_file.h"
#include "calendar/arrangements.h"
#include "core/number_text.h"

namespace paylog {

// The five notes share x = 10 and step down the canvas 20 units at a time, from y = 20 to y = 100.
const std::array<CanvasLine, kUsageNoteCount>& usageNotes() {
    static const std::array<CanvasLine, kUsageNoteCount> kNotes{{
        {10, 20, "＆红颜色代表该项目将加入底工资！(也就是加班费计算基数。)"_gbk},
        {10, 40, "＆计算结果仅供参考！"_gbk},
        {10, 60, "＆准确率在于输入数据的准确程度！"_gbk},
        {10, 80, "＆界面基本上不会做美化，本人美化技术 差！差！差！！！..........."_gbk},
        {10, 100, "＆使用中遇到问题或有什么心愿，欢迎告诉我们，请点右下角的“意见反馈”按钮！"_gbk},
    }};
    return kNotes;
}

// One character per piece so that they appear one by one; the verse's short
// line comes last, above the other two.
const std::array<CanvasLine, kSayingCount>& usageSayings() {
    // One saying a line, however long.
    // clang-format off
    static const std::array<CanvasLine, kSayingCount> kSayings{{
        {0, 150, "工 作 是 为 了 好 好 生 活 ， 再 忙 也 要 按 时 吃 饭 ， 累 了 就 歇 一 歇 ， 明 天 又 是 新 一 天 。 "_gbk},
        {0, 190, "每 一 份 汗 水 都 算 数 ， 加 班 的 夜 晚 ， 也 请 记 得 ， 家 人 在 等 你 。  "_gbk},
        {0, 230, "休 息 从 来 不 是 偷 懒 ， 是 为 了 能 走 更 远 的 路 。 "_gbk},
        {0, 270, "把 每 笔 账 算 清 楚 ， 心 里 才 踏 实 ； 把 身 体 照 顾 好 ， 日 子 才 过 得 长 久 。 "_gbk},
        {0, 310, "工 资 单 上 的 数 字 有 高 也 有 低 ， 可 你 的 努 力 和 成 长 ， 别 人 谁 也 拿 不 走 。 "_gbk},
        {0, 350, "周 末 不 妨 放 下 手 机 去 公 园 走 一 走 ， 看 看 花 草 树 木 听 听 鸟 叫 心 就 静 了 。 "_gbk},
        {0, 390, "早 点 下 班 ， 陪 陪 父 母 ， 多 说 几 句 暖 心 话 。 "_gbk},
        {0, 430, "日 子 是 自 己 的 ， 慢 一 点 无 妨 ， 平 平 安 安 就 是 福 气 。 "_gbk},
        {0, 540, "晨 光 照 进 窗 台 一 盏 清 茶 配 一 页 书 卷 "_gbk},
        {0, 580, "晚 风 吹 过 街 角 一 碗 热 汤 等 一 人 归 家 "_gbk},
        {60, 500, "愿 你 岁 岁 平 安 喜 乐 "_gbk},
    }};
    // clang-format on
    return kSayings;
}

// Not cached: each call asks Arrangements::shipped() again, so the note always matches the years
// the program carries.
Text arrangementFileNote() {
    const Arrangements shipped = Arrangements::shipped();
    const std::span<const int32_t> years = shipped.years();
    // The first and last entries of the span give the range, for example front 2020 and back 2026
    // give the range from 2020 to 2026. No shipped years leave this piece empty, so the note runs
    // straight from its heading to the file instructions.
    const Text known = years.empty()
                           ? Text()
                           : joinTexts({"程序自带"_gbk, intToText(years.front()), "～"_gbk,
                                        intToText(years.back()), "年的放假调休安排。"_gbk});
    // The file name is a narrow constant and goes through gbk() so that every joined piece is GBK
    // text.
    return joinTexts(
        {"＆调休安排："_gbk, known,
         "要补充以后的年份或更正某一年，请在数据文件夹（加班.EDB所在处）放入“"_gbk,
         gbk(kArrangementFileName),
         "”：UTF-8 文本，每行“日期,休息或上班,节日名”，如“2027-02-20,上班,春节”，"
         "列出该年每个放假日和调休上班日。程序启动时读取，文件中出现的年份完全以文件为准。"_gbk});
}

}  // namespace paylog
