// The program entry: the application with its look and Chinese standard
// texts, the data directory, and the window with the real services.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>
#include <QTranslator>

#include "app/kit/qt_text.h"
#include "app/window/data_folder_question.h"
#include "app/window/main_window.h"
#include "app/window/program_look.h"
#include "app/window/qt_dialogs.h"
#include "core/data_directory.h"
#include "core/file_error_words.h"
#include "core/locked_bytes.h"

namespace {

// Standard buttons, the calendar popup and the input dialog speak Chinese
// whatever the desktop's language.
void speakChinese(QApplication& application, QTranslator& translator) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    if (translator.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&translator);
}

}  // namespace

int main(int argc, char* argv[]) {
    using paylog::operator""_gbk;
    // The decoded log and the password's key live in this process's memory:
    // a crash must not write them to a core file beside the log.
    paylog::keepMemoryOutOfCoreDumps();
    QApplication application(argc, argv);
    // The user's data directory is ~/.local/share/paylog.
    application.setApplicationName(QStringLiteral("paylog"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.paylog"));
    QTranslator translator;
    speakChinese(application, translator);
    paylog::applyProgramLook(application);

    const std::filesystem::path userDirectory =
        paylog::toPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    const std::filesystem::path programDirectory =
        paylog::toPath(QCoreApplication::applicationDirPath());
    const paylog::DataDirectoryChoice choice =
        paylog::chooseDataDirectory(programDirectory, userDirectory);
    paylog::QtDialogs dialogs;
    if (choice.error) {
        // Nowhere to keep the log: better to say so than to lose every entry.
        const int error = choice.error.value();
        dialogs.showMessage(
            {.text = paylog::joinTexts(
                 {"无法创建数据文件夹"_gbk, paylog::quotedPath(userDirectory), "："_gbk,
                  paylog::fileErrorReason(error, paylog::FileAction::MakeFolder),
                  "。程序所在的文件夹也不能使用，加班记录无处保存。"_gbk,
                  paylog::fileErrorAdvice(error, paylog::FileAction::MakeFolder,
                                          userDirectory.parent_path())}),
             .icon = paylog::MessageIcon::Error});
        return 1;
    }
    if (!paylog::settleLogBesideTheProgram(dialogs, programDirectory, choice)) return 0;

    paylog::MainWindow window({.dialogs = dialogs,
                               .clock = paylog::systemDateTime,
                               .dataDirectory = choice.directory,
                               .wait = paylog::waitHandlingEvents,
                               .kdfLimits = paylog::KdfLimits::moderate()});
    // A start-up stopped at the password gate ends the run; the window's
    // shutdown runs as it goes away.
    if (!window.startedUp()) return 0;
    window.fitInto(window.screen()->availableGeometry());
    window.show();
    application.exec();
    return 0;
}
