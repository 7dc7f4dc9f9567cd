#include "ui/pal/jedec_command.h"

#include <QApplication>

#include <algorithm>
#include <utility>

#include "base/prompter.h"
#include "pal/download.h"
#include "pal/equation_reader.h"
#include "pal/jedec.h"
#include "pal/make_jedec.h"
#include "ui/pal/comm_dialog.h"
#include "ui/pal/jedec_dialogs.h"
#include "ui/pal/serial_port.h"
#include "ui/shell/help_browser.h"
#include "ui/shell/main_frame.h"
#include "ui/text/cin.h"
#include "ui/text/out_window.h"

namespace vrx {

namespace {

constexpr char kCloseBeforeMaking[] = "Close active Jedec results before making new results!";

NameList first_names(const NameList& names, int count) {
    return NameList(names.begin(), names.begin() + std::min<std::ptrdiff_t>(count, std::ssize(names)));
}

// The input names of a report read back from a file: X1..Xn, n the highest Xi the text uses.
NameList default_input_names(const std::string& text) {
    int count = 0;
    for (std::size_t at = text.find('X'); at != std::string::npos; at = text.find('X', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && end - at < 4 && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end > at + 1) count = std::max(count, std::stoi(text.substr(at + 1, end - at - 1)));
    }
    NameList names;
    for (int i = 1; i <= count; ++i) names.push_back("X" + std::to_string(i));
    return names;
}

// The names of the equations an output window holds: those of its input window, or, for a
// report without one, the names the report itself implies.
EquationNames equation_names(const Cout& view) {
    if (const Cin* input = view.input_window()) {
        const InputParams& params = input->params();
        return {first_names(input->names().names(names_list::Variables), params.variables),
                first_names(input->names().names(names_list::Functions), params.functions),
                {}};
    }
    const std::string& text = view.output().text();
    return names_from_report(text, default_input_names(text));
}

// The desktop's JEDEC dialogs: modal, over the main window.
class QtJedecDialogs final : public JedecDialogs {
public:
    QtJedecDialogs(Prompter& prompter, QWidget* parent) : prompter_(prompter), parent_(parent) {}

    bool run_options(JedecOptionsSession& session, const JedecOptionsValues& initial) override {
        CJedecOptionsDialog dialog(session, initial, parent_);
        return dialog.exec() == QDialog::Accepted;
    }
    bool run_pins(PinDialog& pins) override {
        CPinDialog dialog(pins, prompter_, parent_);
        return dialog.exec() == QDialog::Accepted;
    }

private:
    Prompter& prompter_;
    QWidget* parent_;
};

}  // namespace

CJedecCommands::CJedecCommands(JedecCommandHost host) : host_(std::move(host)) {}
CJedecCommands::~CJedecCommands() = default;

COutWnd* CJedecCommands::results_window() const { return results_; }

bool CJedecCommands::can_make() const {
    return !jedec_ && dynamic_cast<COutWnd*>(host_.mainFrame.active_document_window()) != nullptr;
}

void CJedecCommands::make() {
    Prompter& prompter = host_.prompter;
    auto* source = dynamic_cast<COutWnd*>(host_.mainFrame.active_document_window());
    if (!source) return;
    if (jedec_) {
        prompter.show(kCloseBeforeMaking);
        return;
    }
    Cout& view = *source->view();
    Cin* input = view.input_window();
    const QString inputTitle = input ? input->title() : source->title();

    QtJedecDialogs dialogs(prompter, &host_.mainFrame);
    std::string results;
    std::unique_ptr<CJedec> jedec = make_jedec_file(recorded_equations(view.output(), equation_names(view)), dialogs,
                                                    prompter, inputTitle.toStdString(), results);
    if (!jedec) return;

    COutWnd* window = host_.openResultsWindow(
        input, QString::fromStdString(jedec_results_title(inputTitle.toStdString())), source->group_colour());
    if (!window) return;
    window->view()->output().move_to_end();
    window->view()->output().append(results);
    window->view()->show_written();
    attach(std::move(jedec), *window);
}

void CJedecCommands::adopt_opened(COutWnd& window) {
    // Loaded from a file: nothing to fit, only the text to send.
    auto jedec = std::make_unique<CJedec>(RecordedEquations{});
    jedec->set_has_results(true);
    attach(std::move(jedec), window);
}

void CJedecCommands::attach(std::unique_ptr<CJedec> jedec, COutWnd& window) {
    jedec_ = std::move(jedec);
    results_ = &window;
    window.view()->set_help_context(kJedecHelpContext);
    connect(&window, &QObject::destroyed, this, [this] {
        jedec_.reset();
        results_ = nullptr;
        host_.mainFrame.update_command_ui();
    });
    host_.mainFrame.update_command_ui();
}

bool CJedecCommands::can_download() const { return jedec_ && jedec_->has_results() && results_; }

void CJedecCommands::download() {
    if (!can_download()) return;
    CCommDialog dialog(read_port_map(host_.settings), &host_.mainFrame);
    if (dialog.exec() != QDialog::Accepted) return;
    // The devices typed for the ports are remembered for the next download.
    write_port_map(host_.settings, dialog.port_map());
    const std::string portName = dialog.port_name().toStdString();
    const std::string device = dialog.device();
    // Download sends what the results window holds at this moment.
    const std::string text = results_->view()->output().text();
    std::unique_ptr<SerialLink> port = make_serial_port();
    download_jedec(text, dialog.settings(), portName, device, *port, host_.prompter, [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

}  // namespace vrx
