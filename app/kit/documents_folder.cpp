/*
 * Picks a dialog's starting folder from Qt's standard locations and returns it as a filesystem
 * path.
 */
#include "app/kit/documents_folder.h"

#include <QDir>
#include <QStandardPaths>

#include "app/kit/qt_text.h"

namespace paylog {

std::filesystem::path documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder =
        !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
    return toPath(folder);
}

}  // namespace paylog
