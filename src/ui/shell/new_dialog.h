#pragma once
// The New dialog: a list of document kind names to choose from. The first entry starts
// selected; a double click or OK chooses.

#include <QDialog>

class QListWidget;

namespace vrx {

class CNewDialog : public QDialog {
    Q_OBJECT
public:
    CNewDialog(const QStringList& names, QWidget* parent = nullptr);

    // The chosen position (valid after OK), -1 when none.
    int chosen() const;
    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
};

}  // namespace vrx
