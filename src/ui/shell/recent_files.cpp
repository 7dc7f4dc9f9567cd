/*
 * Keeps the recent-file list in memory and writes it to the settings whenever it changes. The
 * constructor loads the stored paths; add() and remove() compare by absolute path, then save()
 * rewrites the whole group.
 */
#include "ui/shell/recent_files.h"

#include <QFileInfo>

namespace vrx {

namespace {

const QString kGroup = QStringLiteral("Recent File List");

// Stored keys count from 1: index 0 is "File1".
QString key_of(int index) { return QStringLiteral("File%1").arg(index + 1); }

}  // namespace

CRecentFileList::CRecentFileList(QSettings& settings) : settings_(settings) {
    settings_.beginGroup(kGroup);
    for (int i = 0; i < kSize; ++i) {
        const QString path = settings_.value(key_of(i)).toString();
        // Gaps and duplicates close up: a, nothing, a, b loads as a, b.
        if (!path.isEmpty() && !paths_.contains(path)) paths_.append(path);
    }
    settings_.endGroup();
}

void CRecentFileList::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    paths_.removeAll(absolute);
    paths_.prepend(absolute);
    while (paths_.size() > kSize) paths_.removeLast();
    save();
}

void CRecentFileList::remove(const QString& path) {
    if (paths_.removeAll(QFileInfo(path).absoluteFilePath()) > 0) save();
}

void CRecentFileList::save() {
    settings_.beginGroup(kGroup);
    // Runs over every slot, so that after a removal the last entry's old key goes too and cannot
    // return at the next load.
    for (int i = 0; i < kSize; ++i) {
        if (i < paths_.size())
            settings_.setValue(key_of(i), paths_[i]);
        else
            settings_.remove(key_of(i));
    }
    settings_.endGroup();
    settings_.sync();
}

}  // namespace vrx
