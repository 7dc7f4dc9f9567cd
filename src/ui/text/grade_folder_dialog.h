#pragma once
// Grade Folder's dialog: the solution document, the folder of submissions and whether state
// graphs are graded by the Partial Graph Checker.

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vrx {

struct GradeFolderChoice {
    QString solution;
    QString folder;
    bool partial = false;
};

class CGradeFolderDialog final : public QDialog {
    Q_OBJECT
public:
    explicit CGradeFolderDialog(QWidget* parent = nullptr);

    GradeFolderChoice choice() const;
    QLineEdit* solution_field() const { return solution_; }
    QLineEdit* folder_field() const { return folder_; }
    QCheckBox* partial_box() const { return partial_; }
    QPushButton* grade_button() const { return grade_; }

private:
    void browse_solution();
    void browse_folder();
    void update_grade_button();

    QLineEdit* solution_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QCheckBox* partial_ = nullptr;
    QPushButton* grade_ = nullptr;
};

}  // namespace vrx
