#pragma once
// Make Jedec File and Download Jedec File on the desktop: the one current JEDEC object
// (`currentJedec`) and the output window holding its results. The object lives until that
// window closes.

#include <QObject>
#include <QPointer>

#include <memory>

namespace vrx {

class CJedec;
class COutWnd;
class CVrxApp;

class CJedecCommands final : public QObject {
    Q_OBJECT
public:
    explicit CJedecCommands(CVrxApp& app);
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

    CVrxApp& app_;
    std::unique_ptr<CJedec> jedec_;
    QPointer<COutWnd> results_;
};

}  // namespace vrx
