#pragma once
// Make Jedec File and Download Jedec File on the desktop: the one current JEDEC object
// (`currentJedec`) and the output window holding its results. The object lives until that
// window closes.

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QSettings;

namespace vrx {

class CJedec;
class CMainFrame;
class COutWnd;
class Cin;
class Prompter;

// What the commands use of the application. Every reference must outlive the commands.
struct JedecCommandHost {
    Prompter& prompter;
    CMainFrame& mainFrame;  // the active window, the dialogs' parent, the commands' enabled state
    QSettings& settings;    // the serial port map of Download
    // Opens the window for new results: the JEDEC output window of `input` when the equations
    // came from an input window, else an output window of its own with this title and colour.
    std::function<COutWnd*(Cin* input, const QString& title, const QColor& colour)> openResultsWindow;
};

class CJedecCommands final : public QObject {
    Q_OBJECT
public:
    explicit CJedecCommands(JedecCommandHost host);
    ~CJedecCommands() override;

    // The current JEDEC object, or nullptr.
    CJedec* current() const { return jedec_.get(); }
    COutWnd* results_window() const;

    // Make Jedec File: enabled exactly when the active window is an output window and there is
    // no current JEDEC object.
    bool can_make() const;
    void make();
    // Download Jedec File: enabled while the current JEDEC object holds results.
    bool can_download() const;
    void download();

    // An opened "_J.out" file: its window holds the results of a new JEDEC object.
    void adopt_opened(COutWnd& window);

private:
    void attach(std::unique_ptr<CJedec> jedec, COutWnd& window);

    JedecCommandHost host_;
    std::unique_ptr<CJedec> jedec_;
    QPointer<COutWnd> results_;
};

}  // namespace vrx
