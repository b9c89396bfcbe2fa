#pragma once
// What the user is told when a transfer fails: the reason in the words of the language
// file, for the window program's message boxes and for the command-line tool's stderr.

#include <string>

#include "link/link_io.h"
#include "link/link_outcome.h"
#include "model/document.h"
#include "storage/lang.h"

namespace kx {

// PortErrorExplanation (link_io.h) says why a port would not open.

// The fixed text shown when the radio's password still does not match after the prompt.
inline constexpr const char* kPasswordFailureText = "PassWord Failure!";

// Why a transfer failed, as a statement (never a question), lines joined by CR LF: the
// port's trouble under 9003, the two model codes under 9012, the two bands, the two
// versions, the password, the radio's refusal to be written, silence. doc is the document
// the radio was compared with. Empty for a success.
std::string FailureText(const Language& lang, const Document& doc, const LinkOutcome& outcome);

} // namespace kx
