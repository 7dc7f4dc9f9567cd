/*
 * Expands the command's arguments into a flat list of files, keeping argument order and any
 * duplicates. Folders are walked by folder_documents(), which filters and sorts; only there is the
 * solution left out.
 */
#include "grade/submission_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vrx::grade {

namespace {

namespace fs = std::filesystem;

bool is_document_name(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return extension == ".vlx" || extension == ".txt";
}

bool is_hidden(const fs::path& path) {
    const std::string name = path.filename().string();
    return !name.empty() && name.front() == '.';
}

bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code error;
    // With an error code, equivalent() returns false on failure instead of throwing, so a file
    // that cannot be compared stays in the list.
    return fs::equivalent(a, b, error);
}

std::vector<std::string> folder_documents(const fs::path& folder, const std::string& solution) {
    std::vector<std::string> found;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (is_hidden(path)) {
            // Skipping the entry alone would still let the next increment descend into a hidden
            // folder.
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(error) || !is_document_name(path) || same_file(path, solution)) continue;
        found.push_back(path.string());
    }
    // Directory iteration has no specified order; sorting makes runs repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::vector<std::string> submission_files(const std::vector<std::string>& arguments, const std::string& solution) {
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        std::error_code error;
        if (fs::is_directory(argument, error)) {
            std::vector<std::string> inside = folder_documents(argument, solution);
            files.insert(files.end(), inside.begin(), inside.end());
        } else {
            // Taken unchecked: a missing file, another extension or the solution itself passes
            // through.
            files.push_back(argument);
        }
    }
    return files;
}

}  // namespace vrx::grade
