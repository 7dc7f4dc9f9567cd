#pragma once
// The results of Grade Folder: a window of the workspace with a row per submission (file,
// kind, verdict, detail, seconds) in a table that sorts by any column, the summary, and Save
// As CSV (also File > Save and Save As, Ctrl+S); Copy puts the selected rows on the clipboard.

#include <QMdiSubWindow>

#include <vector>

#include "grade/grade_row.h"
#include "ui/shell/command_target.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace vrx {

class Prompter;
struct FileDialogs;

class CGradeResultsWindow final : public QMdiSubWindow, public CommandTarget {
    Q_OBJECT
public:
    // `note` is shown under the table (a stopped run says how far it came).
    CGradeResultsWindow(std::vector<grade::GradeRow> rows, const QString& solution, const QString& folder,
                        const QString& note, const FileDialogs& dialogs, Prompter& prompter, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    QPushButton* save_button() const { return save_; }
    const std::vector<grade::GradeRow>& rows() const { return rows_; }

    // Save As CSV: asks for the file (the folder's "grades.csv" suggested) and writes it without
    // risking an older file of that name. False when cancelled or the save failed (said so).
    bool save_as_csv();
    // The selected rows as tab-separated lines (all rows when none is selected).
    QString selected_text() const;

    std::optional<bool> command_enabled(int id) const override;
    void on_command(int id) override;

private:
    std::vector<grade::GradeRow> rows_;
    QString folder_;
    const FileDialogs& dialogs_;
    Prompter& prompter_;
    QTableWidget* table_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace vrx
