#pragma once
// The Communication Configuration dialog (213) of Download Jedec File: the port (COM1..COM4),
// baud rate, parity and data bits, and the serial device each of COM1..COM4 stands for.

#include <QDialog>

#include "pal/download.h"

class QButtonGroup;
class QLineEdit;

namespace vrx {

class CCommDialog final : public QDialog {
    Q_OBJECT
public:
    // `devices` gives the device shown for each port; the device field edits the chosen port's.
    explicit CCommDialog(const PortMap& devices, QWidget* parent = nullptr);

    CommSettings settings() const;
    // The port as chosen: "COM1".."COM4".
    QString port_name() const;
    // The device of the chosen port, as the field holds it.
    std::string device() const;
    // Every port's device, with what was typed for each (an emptied field: the port's default).
    PortMap port_map() const;

private:
    std::size_t port_index() const;
    // The field's device for a port (empty: the port's default device).
    std::string typed_device(std::size_t port) const;

    PortMap ports_;
    std::size_t shownPort_ = 0;  // the port whose device the field shows
    QButtonGroup* port_;
    QLineEdit* device_;
    QButtonGroup* baud_;
    QButtonGroup* parity_;
    QButtonGroup* dataBits_;
};

}  // namespace vrx
