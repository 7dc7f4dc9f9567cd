#pragma once
// File > Grade Folder...: a solution and a folder of submissions, graded on worker threads
// behind a progress dialog with Cancel, the rows shown in a results window.

namespace vrx {

class CGradeResultsWindow;
class CVrxApp;
class PasswordSource;
struct GradeFolderChoice;

// The command: its dialog, then the grading.
void grade_folder(CVrxApp& app);

// The grading of a confirmed choice; a protected solution asks `passwords` until its password
// is right or the entry is cancelled. The new results window, or nullptr when nothing was graded
// (the reason shown).
CGradeResultsWindow* grade_folder_choice(CVrxApp& app, const GradeFolderChoice& choice, PasswordSource& passwords);

}  // namespace vrx
