#pragma once
// The files a grading run takes: each argument as given, a folder replaced by the documents in
// it and its subfolders (.vlx and .txt files, hidden ones left out, in name order).

#include <string>
#include <vector>

namespace vrx::grade {

// `solution` is left out where a folder holds it.
std::vector<std::string> submission_files(const std::vector<std::string>& arguments, const std::string& solution);

}  // namespace vrx::grade
