#pragma once
// The common part of every document window (MDI child): its document, title with the modified
// mark, the group colour, Save / Save As / Close and the edit commands of its text view, and
// the close rule that asks to save a modified document.

#include <QColor>
#include <QMdiSubWindow>

#include "app/vrx_doc.h"
#include "ui/shell/command_target.h"
#include "ui/shell/group_colour.h"

namespace vrx {

class CEditView;
class CStorableEdit;
class CMainFrame;
class CVrxApp;

class CDocWindow : public QMdiSubWindow, public GroupColoured, public CommandTarget {
    Q_OBJECT
public:
    // `untitledTitle` is shown until the document has a file.
    CDocWindow(CVrxApp& app, CVrxDoc document, const QString& untitledTitle);
    ~CDocWindow() override;

    CVrxApp& app() const { return app_; }
    CVrxDoc& document() { return document_; }
    const CVrxDoc& document() const { return document_; }
    // The document's title: its file name, or the untitled title.
    QString title() const;
    void set_untitled_title(const QString& title);
    // The path of the document's file; empty while untitled.
    QString path() const;

    // The text view holding the document's text (input body, output or text view).
    virtual CEditView* edit_view() const = 0;

    // GroupColoured: text and output windows carry the colour of their group; text windows none.
    bool is_input_window() const override { return false; }
    QColor group_colour() const override { return colour_; }

    // CommandTarget: Close, Save, Save As and the edit commands.
    std::optional<bool> command_enabled(int id) const override;
    void on_command(int id) override;

    // Save: Save As when the document has no file yet. False when nothing was saved.
    bool save();
    bool save_as();
    bool save_to(const QString& path);

    // Copies the view's edit-modified state into the document's modified flag and answers it.
    bool is_modified();

    // Tells at once of the characters the edit refused because a document cannot hold them
    // (saving would otherwise store '?' in their place).
    void say_refused_characters(CStorableEdit& edit);

    // How much larger the window must be to show its drawing whole at its present size (a
    // Karnaugh map beside its prompt area); zero for windows that any size suits.
    virtual QSize missing_room() const { return {0, 0}; }

protected:
    void set_group_colour(const QColor& colour) { colour_ = colour; }
    // Follows the text view's modified state in the title; call once the view exists.
    void watch_view(CEditView* view);
    // Writes the view's state into the document before it is stored; false gives the save up.
    virtual bool store_view();
    // After a successful save (a view may take back what the save changed in the document).
    virtual void after_save() {}
    // False when the window must stay open; the refusing window shows why.
    virtual bool may_close() { return true; }
    // The file dialog's filter of this document kind.
    virtual QString file_filter() const;

    void closeEvent(QCloseEvent* event) override;
    void refresh_title();

    CVrxApp& app_;

private:
    bool ask_to_save();
    bool ask_to_save_on_exit(CMainFrame& frame, const std::string& text);

    CVrxDoc document_;
    QString untitledTitle_;
    QColor colour_;
    bool hadText_ = false;
};

}  // namespace vrx
