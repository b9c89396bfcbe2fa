/*
 * Builds what every command runs with: paths from the program folder, language texts, the message
 * host writing to the error stream, and the version table.
 */
#include "cli/command.h"

namespace kx::cli {

CliContext::CliContext(const std::string& programFolder, std::ostream& outStream, std::ostream& errStream)
    : paths(Paths::ForProgramFolder(programFolder)), lang(paths.programFolder), host(lang, errStream),
      out(outStream), err(errStream) {
    lang.setLanguage(1);
    versions.Load(paths.versionIni());
}

} // namespace kx::cli
