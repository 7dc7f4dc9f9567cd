/*
 * Shows the help pages and finds them by list, by words or by context number. The topic table
 * drives all three: list items keep their page name in UserRole, and a click hands it to
 * open_page, which turns it into a file URL for the text browser. The word search reads the page
 * files itself through help_page_text, independently of what the browser shows. All page names are
 * resolved against help_folder, so that function alone decides which set of pages is used.
 */
#include "ui/shell/help_browser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <vector>

namespace vrx {

namespace {

// The page file of a topic, without its anchor.
QString page_file(const QString& page) { return page.left(page.indexOf(QLatin1Char('#')) < 0 ? page.size() : page.indexOf(QLatin1Char('#'))); }

// The anchor is split off before the path is made, because fromLocalFile would take '#' as part of
// the file name. For example, "equations.html#pos" becomes the URL of equations.html with the
// fragment "pos".
QUrl page_url(const QString& page) {
    QUrl url = QUrl::fromLocalFile(QDir(help_folder()).filePath(page_file(page)));
    if (const qsizetype hash = page.indexOf(QLatin1Char('#')); hash >= 0) url.setFragment(page.mid(hash + 1));
    return url;
}

// A file that cannot be opened gives an empty string, which help_page_has_anchor takes as a
// missing page.
QString page_html(const QString& page) {
    QFile source(QDir(help_folder()).filePath(page_file(page)));
    if (!source.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(source.readAll());
}

}  // namespace

QString help_folder() {
    // Installed: share/vorlix/help beside the program's bin folder (also in the distribution
    // folder). A program of the build tree reads the pages from the source folder instead.
    const QString programs = QCoreApplication::applicationDirPath();
    // cleanPath resolves the "..": a program in /opt/vorlix/bin looks in
    // /opt/vorlix/share/vorlix/help.
    const QString installed = QDir::cleanPath(programs + QStringLiteral("/../share/vorlix/help"));
    const QString buildTree = QDir::cleanPath(QStringLiteral(VRX_BUILD_DIR));
    // Installed pages win whenever their index.html exists. The slash added to the build folder
    // keeps a sibling from matching: with /work/build, the folder /work/build/bin counts as inside
    // and /work/build2 does not.
    if (!QFileInfo::exists(installed + QStringLiteral("/index.html")) &&
        (programs == buildTree || programs.startsWith(buildTree + QLatin1Char('/'))))
        return QStringLiteral(VRX_HELP_SOURCE_DIR);
    return installed;
}

QString help_page_text(const QString& page) {
    QTextDocument document;
    document.setHtml(page_html(page));
    return document.toPlainText();
}

bool help_page_has_anchor(const QString& page) {
    const QString html = page_html(page);
    // section gives what follows the first '#', or an empty string without one. For
    // "equations.html#pos" the page must contain name="pos" literally, so an id attribute does not
    // count as an anchor.
    const QString anchor = page.section(QLatin1Char('#'), 1);
    if (html.isEmpty()) return false;
    return anchor.isEmpty() || html.contains(QStringLiteral("name=\"%1\"").arg(anchor));
}

// show_context takes the first topic with a matching number, so each nonzero context should appear
// once. Titles must be unique as well, because the finder maps found titles back to pages.
const std::vector<HelpTopic>& help_topics() {
    static const std::vector<HelpTopic> topics{
        {"index.html", "Contents", 0},
        {"windows.html", "Windows, documents and files", 0},
        {"terms.html", "Terms documents", 0x20001},
        {"equations.html", "Equations documents", 0x20009},
        {"equations.html#pos", "Equations in Product-of-Sums form", 0x2000A},
        {"truth_table.html", "Truth Table documents", 0x20003},
        {"pla_table.html", "PLA Table documents", 0x20004},
        {"state_table.html", "State Table documents", 0x20005},
        {"state_table_syntax.html", "State table syntax", 0},
        {"state_graph.html", "State Graph documents", 0x20006},
        {"sm_chart.html", "SM Chart documents", 0x20007},
        {"kmap.html", "Karnaugh maps", 0x20008},
        {"tutor.html", "The Karnaugh map tutor", kTutorHelpContext},
        {"simplification.html", "Simplification", 0},
        {"output.html", "Output and text windows", kOutputHelpContext},
        {"printing.html", "Printing", 0},
        {"jedec.html", "JEDEC files", kJedecHelpContext},
        {"pal_options.html", "PAL options and pins", 0},
        {"download.html", "Download Jedec File", 0},
    };
    return topics;
}

CHelpBrowser::CHelpBrowser(QWidget* parent)
    : QWidget(parent, Qt::Window),
      tabs_(new QTabWidget(this)),
      contents_(new QListWidget(this)),
      findField_(new QLineEdit(this)),
      results_(new QListWidget(this)),
      browser_(new QTextBrowser(this)) {
    // An open help window never keeps the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Vorlix Help"));
    resize(900, 620);

    for (const HelpTopic& topic : help_topics()) {
        auto* item = new QListWidgetItem(QString::fromLatin1(topic.title), contents_);
        item->setData(Qt::UserRole, QString::fromLatin1(topic.page));
    }
    // itemActivated serves the keyboard's Enter key; itemClicked below serves a single click,
    // which does not activate an item on every platform.
    connect(contents_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { open_page(item->data(Qt::UserRole).toString()); });
    connect(contents_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { open_page(item->data(Qt::UserRole).toString()); });

    auto* finder = new QWidget(this);
    auto* finderColumn = new QVBoxLayout(finder);
    findField_->setObjectName(QStringLiteral("find"));
    findField_->setPlaceholderText(tr("Words to find"));
    finderColumn->addWidget(findField_);
    finderColumn->addWidget(results_);
    // The results are rebuilt at each change of the text, and each search reads the page files
    // again, so nothing is cached between keystrokes.
    connect(findField_, &QLineEdit::textChanged, this, [this](const QString& text) {
        results_->clear();
        const QStringList found = find(text);
        for (const HelpTopic& topic : help_topics()) {
            if (!found.contains(QString::fromLatin1(topic.title))) continue;
            auto* item = new QListWidgetItem(QString::fromLatin1(topic.title), results_);
            item->setData(Qt::UserRole, QString::fromLatin1(topic.page));
        }
    });
    connect(results_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { open_page(item->data(Qt::UserRole).toString()); });

    tabs_->addTab(contents_, tr("Contents"));
    tabs_->addTab(finder, tr("Find"));
    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    browser_->setOpenLinks(true);
    open_page(QStringLiteral("index.html"));
}

// Words are matched as parts of the text, in any order and place: "  map   term " becomes "map"
// and "term", and a page with "maps" and "terms" is found.
QStringList CHelpBrowser::find(const QString& words) const {
    const QStringList wanted = words.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList titles;
    // Without this return, all_of over an empty list would be true and blank input would list
    // every page searched.
    if (wanted.isEmpty()) return titles;
    for (const HelpTopic& topic : help_topics()) {
        if (QString::fromLatin1(topic.page).contains(QLatin1Char('#'))) continue;  // a part of a page found already
        const QString text = help_page_text(QString::fromLatin1(topic.page));
        if (std::all_of(wanted.begin(), wanted.end(), [&](const QString& w) { return text.contains(w, Qt::CaseInsensitive); }))
            titles << QString::fromLatin1(topic.title);
    }
    return titles;
}

void CHelpBrowser::open_page(const QString& page) {
    const QUrl url = page_url(page);
    // toLocalFile leaves the fragment out, so the test is for the page file and not for the
    // anchor.
    if (!QFileInfo::exists(url.toLocalFile())) {
        // The folder name is escaped because it is placed in HTML, where a '<' or '&' in a path
        // would be read as markup.
        browser_->setHtml(tr("<h3>The help pages are not installed.</h3><p>Vorlix looked for them in %1.</p>")
                              .arg(help_folder().toHtmlEscaped()));
        return;
    }
    browser_->setSource(url);
}

// show alone does not lift a window that is already open behind others; raise and activateWindow
// bring it forward and ask for the keyboard focus.
void CHelpBrowser::bring_up() {
    show();
    raise();
    activateWindow();
}

void CHelpBrowser::show_contents() {
    tabs_->setCurrentIndex(0);
    open_page(QStringLiteral("index.html"));
    bring_up();
}

// Leaves the browser's page as it was, unlike show_contents, which returns to index.html.
void CHelpBrowser::show_finder() {
    tabs_->setCurrentIndex(1);
    bring_up();
    findField_->setFocus();
}

// Context 0x2000A, for example, opens equations.html at its "pos" anchor. When no topic matches,
// the tab, page and window stay untouched, so the caller can choose another way to show help.
bool CHelpBrowser::show_context(int context) {
    for (const HelpTopic& topic : help_topics()) {
        if (topic.context != context) continue;
        tabs_->setCurrentIndex(0);
        open_page(QString::fromLatin1(topic.page));
        bring_up();
        return true;
    }
    return false;
}

}  // namespace vrx
