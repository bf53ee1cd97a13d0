/*
 * Tries the program's folder first, and asks for the user's folder only when that one takes no
 * file.
 */
#include "platform/program_folders.h"

namespace vardel {

OwnFilesFolder ChooseOwnFilesFolder(const ProgramFolders& folders) {
    const std::string program = folders.ProgramFolder();
    if (folders.CanWriteIn(program)) return {program, true};
    const std::optional<std::string> user = folders.UserFolder();
    if (user && folders.CanWriteIn(*user)) return {*user, false};
    return {program, true};
}

}  // namespace vardel
