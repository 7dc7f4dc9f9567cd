/*
 * Shows graded rows in a sortable table and passes them on as clipboard text or a CSV file. The
 * constructor copies each row into table cells and keeps the rows themselves in rows_. From then
 * on the two can differ in order: sorting moves the cells only, so Copy follows what is on screen
 * while the CSV keeps the order in which the rows arrived. The menu commands and the window's own
 * button end in the same save_as_csv().
 */
#include "ui/text/grade_results_window.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/file_io.h"
#include "base/prompter.h"
#include "grade/grade_table.h"
#include "ui/shell/command_ids.h"
#include "ui/shell/vrx_app.h"

namespace vrx {

namespace {

// Makes a read-only cell; the table owns it once setItem() has taken it. The tooltip repeats the
// text because a narrow column cuts it short.
QTableWidgetItem* cell(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setToolTip(item->text());
    return item;
}

// Verdicts a teacher looks for stand out; "correct" keeps the normal text colour.
QColor verdict_colour(grade::Verdict verdict, const QColor& normal) {
    switch (verdict) {
    case grade::Verdict::Incorrect:
        return QColor(178, 34, 34);
    case grade::Verdict::NotMinimal:
        return QColor(160, 100, 0);
    case grade::Verdict::NotGraded:
        return QColor(110, 110, 110);
    case grade::Verdict::Correct:
        break;
    }
    return normal;
}

}  // namespace

// The rows are moved in, but the file dialogs and the prompter are held by reference and must
// outlive the window.
CGradeResultsWindow::CGradeResultsWindow(std::vector<grade::GradeRow> rows, const QString& solution,
                                         const QString& folder, const QString& note, const FileDialogs& dialogs,
                                         Prompter& prompter, QWidget* parent)
    : QMdiSubWindow(parent), rows_(std::move(rows)), folder_(folder), dialogs_(dialogs), prompter_(prompter) {
    setWindowTitle(tr("Grades: %1").arg(QDir(folder).dirName()));
    // The window frees itself when closed, so a pointer kept by a caller is valid only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* content = new QWidget(this);
    setWidget(content);
    auto* layout = new QVBoxLayout(content);
    auto* heading = new QLabel(tr("Solution: %1\nFolder: %2").arg(QDir::toNativeSeparators(solution),
                                                                   QDir::toNativeSeparators(folder)),
                               content);
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(heading);

    table_ = new QTableWidget(static_cast<int>(rows_.size()), 5, content);
    table_->setHorizontalHeaderLabels({tr("File"), tr("Kind"), tr("Verdict"), tr("Detail"), tr("Seconds")});
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    // Taken from the palette, so that ordinary verdicts stay readable under a dark or light theme.
    const QColor normal = table_->palette().color(QPalette::Text);
    // Every one of the five columns gets an item in every row; selected_text() relies on this when
    // it reads items without a null check.
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const grade::GradeRow& row = rows_[static_cast<std::size_t>(r)];
        table_->setItem(r, 0, cell(row.file));
        table_->setItem(r, 1, cell(row.kind.empty() ? "-" : row.kind));
        QTableWidgetItem* verdict = cell(std::string(grade::verdict_name(row.verdict)));
        verdict->setForeground(verdict_colour(row.verdict, normal));
        table_->setItem(r, 2, verdict);
        table_->setItem(r, 3, cell(row.detail));
        QTableWidgetItem* seconds = cell(grade::seconds_text(row.seconds));
        seconds->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(r, 4, seconds);
    }
    table_->resizeColumnsToContents();
    // The detail column takes up the width left over by the others, which keep the size just
    // fitted to their contents.
    table_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // Rows come in the folder's order; a click on a heading sorts by that column.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Must come after the filling: with sorting on, setItem() could move a row before its other
    // cells are set, and they would land in a different row.
    table_->setSortingEnabled(true);
    layout->addWidget(table_, 1);

    auto* bottom = new QHBoxLayout;
    auto* summary = new QLabel(QString::fromStdString(grade::summary_text(rows_)) + (note.isEmpty() ? QString() : "\n" + note),
                               content);
    bottom->addWidget(summary, 1);
    save_ = new QPushButton(tr("Save As &CSV..."), content);
    // A run without rows has nothing to write; command_enabled() applies the same rule to the menu
    // commands.
    save_->setEnabled(!rows_.empty());
    bottom->addWidget(save_);
    layout->addLayout(bottom);
    connect(save_, &QPushButton::clicked, this, &CGradeResultsWindow::save_as_csv);
}

// Lines come out in the table's present order, each with five cells and four tabs, and the last
// one ends in a line break too. With no whole row selected, all rows are taken.
QString CGradeResultsWindow::selected_text() const {
    QStringList lines;
    const bool all = table_->selectionModel()->selectedRows().isEmpty();
    for (int r = 0; r < table_->rowCount(); ++r) {
        if (!all && !table_->selectionModel()->isRowSelected(r, {})) continue;
        QStringList cells;
        for (int c = 0; c < table_->columnCount(); ++c) cells << table_->item(r, c)->text();
        lines << cells.join('\t');
    }
    return lines.join('\n') + '\n';
}

std::optional<bool> CGradeResultsWindow::command_enabled(int id) const {
    switch (id) {
    case cmd::FileSave:
    case cmd::FileSaveAs:
    case cmd::EditCopy:
        return !rows_.empty();
    case cmd::EditSelectAll:
        return true;
    default:
        // No value means that this window has no say about the command, which differs from false,
        // a command it knows but cannot carry out now.
        return std::nullopt;
    }
}

// Expects only ids that command_enabled() answers. Whatever is neither Copy nor Select All is
// treated as a save, which lets Save and Save As share the last branch.
void CGradeResultsWindow::on_command(int id) {
    if (id == cmd::EditCopy) QGuiApplication::clipboard()->setText(selected_text());
    else if (id == cmd::EditSelectAll) table_->selectAll();
    else save_as_csv();
}

bool CGradeResultsWindow::save_as_csv() {
    const QString suggested = QDir(folder_).filePath(QStringLiteral("grades.csv"));
    const QString path = dialogs_.save(tr("Save Grades As CSV"), suggested, tr("CSV (*.csv)"));
    // Cancelling is no error: it returns false without a message, while a failed write returns
    // false after showing one.
    if (path.isEmpty()) return false;
    const SaveResult saved = save_file_atomically(path.toStdString(), grade::csv_text(rows_));
    if (!saved.ok) prompter_.show(saved.error, Icon::Error);
    return saved.ok;
}

}  // namespace vrx
