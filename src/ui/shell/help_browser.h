#pragma once
// The help viewer: the installed HTML pages, shown in a text browser with a contents
// list and a finder (full-text search). Input views open it at their context numbers.

#include <QWidget>

#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace vrx {

// The help contexts of the output windows and of the JEDEC results window (0x20000 plus their
// kind codes), and of a Karnaugh map in tutorial mode.
inline constexpr int kOutputHelpContext = 0x20016;
inline constexpr int kJedecHelpContext = 0x20018;
inline constexpr int kTutorHelpContext = 0x20108;

struct HelpTopic {
    const char* page;   // page file in the help folder, with an optional #anchor
    const char* title;
    int context;        // the view's help context number, 0 for none
};

// The folder the help pages are read from (where they are installed).
QString help_folder();

// The topics in contents order.
const std::vector<HelpTopic>& help_topics();

// A page's text without its markup ("page.html", an anchor is ignored); empty when there is no such page.
QString help_page_text(const QString& page);
// Whether the page holds the anchor ("page.html#name"; a page without an anchor: whether it exists).
bool help_page_has_anchor(const QString& page);

class CHelpBrowser : public QWidget {
    Q_OBJECT
public:
    explicit CHelpBrowser(QWidget* parent = nullptr);

    void show_contents();
    void show_finder();
    // Opens the topic of a context number; false when no topic has it.
    bool show_context(int context);

    // The finder: the titles of the pages holding every word of the text (any case).
    QStringList find(const QString& words) const;

    QTextBrowser* browser() const { return browser_; }
    QLineEdit* finder_field() const { return findField_; }
    QListWidget* finder_results() const { return results_; }

private:
    void open_page(const QString& page);
    void bring_up();

    QTabWidget* tabs_;
    QListWidget* contents_;
    QLineEdit* findField_;
    QListWidget* results_;
    QTextBrowser* browser_;
};

}  // namespace vrx
