#pragma once
// The desktop's printing: the printer with the settings chosen in Print Setup or the print
// dialog, the page orientation that follows them, and the commands Print, Print Preview,
// Print Setup and Print All. One object per main window (its child), made by
// install_print_commands.

#include <QObject>
#include <QPrinter>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "print/page_metrics.h"
#include "ui/print/page_painter.h"

class QMdiSubWindow;
class QWidget;

namespace vrx {

class CVrxApp;
class CMainFrame;

inline constexpr char kPrintAllNotEditView[] = "from Vrx->OnFilePrintAll: not edit view!";
inline constexpr char kPrintAllWideTable[] = "Print All not allowed for a wide table!\nPlease print windows separately.";
inline constexpr char kPrintAllMoreThanOneGraph[] = "from Vrx->OnFilePrintAll: more than 1 graph!";
inline constexpr char kPrintAllEmpty[] = "from Vrx->OnFilePrintAll: ev_list is empty!";

// The platform's print dialogs; tests put scripted ones in their place.
struct PrintDialogs {
    // The print dialog; false on Cancel.
    std::function<bool(QPrinter&, QWidget* parent)> print;
    // Print Setup; false on Cancel.
    std::function<bool(QPrinter&, QWidget* parent)> setup;
    // Print Preview of pages painted by `paint` on the preview's printer.
    std::function<void(QPrinter&, QWidget* parent, const std::function<void(QPrinter*)>& paint)> preview;
};

// The pages of one print job, made once the printer's geometry is known.
using JobPages = std::function<std::vector<PagePainter>(const PrintGeometry&)>;

class CPrinting final : public QObject {
    Q_OBJECT
public:
    explicit CPrinting(CVrxApp& app);
    ~CPrinting() override;

    // The printing object of the application's main window, or nullptr before it is installed.
    static CPrinting* of(const CMainFrame* frame);

    QPrinter& printer() { return printer_; }
    Orientation orientation() const { return orientation_; }
    // The geometry of pages on the printer in its present settings.
    PrintGeometry geometry();

    PrintDialogs dialogs;

    bool can_print() const;
    bool can_print_all() const;
    void print();
    void print_preview();
    void print_setup();
    void print_all();

    // The pages of the active window alone, or of a Print All job; none (the reason shown) when
    // there is nothing to print.
    std::optional<JobPages> window_job(QMdiSubWindow* window) const;
    std::optional<JobPages> print_all_job();

signals:
    // The orientation was taken from the printer (print dialog or Print Setup confirmed).
    void orientation_changed(Orientation orientation);

private:
    // prepare_printing: the print dialog; on OK the orientation follows the chosen printer.
    bool prepare_printing();
    void take_orientation();
    bool run_job(const JobPages& job);

    CVrxApp& app_;
    QPrinter printer_{QPrinter::HighResolution};
    Orientation orientation_ = Orientation::Portrait;
};

// Creates the printing object of the application's main window and installs its commands.
void install_print_commands(CVrxApp& app);

// The orientation a printer is set to.
Orientation orientation_of(const QPrinter& printer);

}  // namespace vrx
