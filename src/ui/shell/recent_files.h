#pragma once
// The most-recently-used file list of four entries, most recent first, kept in the settings
// (the program's only persistent setting).

#include <QSettings>
#include <QStringList>

namespace vrx {

class CRecentFileList {
public:
    static constexpr int kSize = 4;

    // Reads the list from `settings`, which must outlive this object.
    explicit CRecentFileList(QSettings& settings);

    const QStringList& paths() const { return paths_; }
    // Puts the file first (moving it up when present, dropping the oldest beyond four) and saves.
    void add(const QString& path);
    // Drops the file (one that could not be opened) and saves.
    void remove(const QString& path);

private:
    void save();

    QSettings& settings_;
    QStringList paths_;
};

}  // namespace vrx
