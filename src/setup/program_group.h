#pragma once
// Registering the installed programs as a program group of the desktop shell.

#include <filesystem>
#include <string>
#include <vector>

#include "setup/setup_inf.h"

namespace vrx::setup {

// The desktop shell's program-group service, with the requests Setup sends it.
class ProgramGroupService {
public:
    virtual ~ProgramGroupService() = default;
    // Opens the conversation, starting the service when it does not answer; false: no service.
    virtual bool connect() = 0;
    virtual bool create_group(const std::string& name) = 0;
    // Removes the group's item of that title, if any, so the next AddItem replaces it.
    virtual bool replace_item(const std::string& title) = 0;
    virtual bool add_item(const std::filesystem::path& program, const std::string& title,
                          const std::filesystem::path& icon, int iconIndex) = 0;
    virtual void disconnect() = 0;

    // Adds an item that runs a command line (a program and its arguments) instead of a program
    // with a document; false where the service has no such items.
    virtual bool add_command_item(const std::vector<std::string>& /*command*/, const std::string& /*title*/,
                                  const std::filesystem::path& /*icon*/) {
        return false;
    }
    // The files the service wrote for the group and its items, for the installation's manifest.
    virtual std::vector<std::filesystem::path> written_files() const { return {}; }
};

// Creates the group of DefPMGroup and adds every [PM Info] item, with program and icon paths
// below `destination`. Answers whether the last request could be sent; an item whose file no
// [Files] entry names cannot be sent.
bool register_program_group(ProgramGroupService& service, const SetupInf& inf,
                            const std::filesystem::path& destination);

}  // namespace vrx::setup
