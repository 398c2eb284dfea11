#include "app/window/program_icon.h"

#include <QDir>

namespace paylog {

// The build puts each size of the packaged icon into ":/icons".
QIcon programIcon() {
    QIcon icon;
    for (const QFileInfo& file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
        icon.addFile(file.filePath());
    return icon;
}

}  // namespace paylog
