#pragma once
// The Communication Configuration dialog (213) of Download Jedec File: the port (COM1..COM4,
// or a serial device typed in), baud rate, parity and data bits.

#include <QDialog>

#include "pal/download.h"

class QButtonGroup;
class QLineEdit;

namespace vrx {

class CCommDialog final : public QDialog {
    Q_OBJECT
public:
    explicit CCommDialog(QWidget* parent = nullptr);

    CommSettings settings() const;
    // The port as chosen: "COM1".."COM4", or the device typed in.
    QString port_name() const;

private:
    QButtonGroup* port_;
    QLineEdit* device_;
    QButtonGroup* baud_;
    QButtonGroup* parity_;
    QButtonGroup* dataBits_;
};

}  // namespace vrx
