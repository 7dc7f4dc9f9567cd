#pragma once
// File > Export and File > Import: the interchange formats of the core (Verilog, BLIF, CSV
// truth tables, Berkeley PLA, KISS2) offered on the desktop. The work is the core's; this is the dialogs.

#include <QDialog>

#include "interchange/verilog_writer.h"
#include "minimize/simplify_options.h"

class QCheckBox;
class QComboBox;

namespace vrx {

class Cin;
class CVrxApp;

// The options of a Verilog or BLIF export: the routine that minimizes a combinational document
// and, for Verilog, the testbench and the kind of reset of a machine.
class CExportOptionsDialog final : public QDialog {
    Q_OBJECT
public:
    CExportOptionsDialog(bool verilog, bool machine, Routine routine, QWidget* parent = nullptr);
    VerilogOptions options() const;
    Routine routine() const;

private:
    QComboBox* routine_;
    QCheckBox* testbench_;
    QComboBox* reset_;
};

// Export: a save dialog whose file name's extension chooses the format, the export options,
// then the file written without risking an old one. Failures are shown through the prompter.
void export_input_document(CVrxApp& app, Cin& window);

// Import: a BLIF or Berkeley PLA file becomes a new PLA Table window, a CSV file a new Truth
// Table window and a KISS2 file a new State Table window, each untitled and modified like a
// new document.
void import_document_file(CVrxApp& app);

}  // namespace vrx
