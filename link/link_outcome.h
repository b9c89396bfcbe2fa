#pragma once
// How a transfer ended, and why when it did not succeed.
//
// The protocol engine only finds out what happened: the port would not open, the radio
// fell silent, it is another model, its password differs. It reports that here, with the
// radio's own identity, and ends the transfer; the transfer layer decides what the user is
// told (a message box in the window program, a line on stderr in the command-line tool)
// and whether another program version is started. Standard library only.

#include <cstdint>
#include <string>

#include "link/link_io.h"

namespace kx {

// Why a transfer did not succeed.
enum class LinkFailure {
    None,            // it succeeded
    Cancelled,       // the user stopped it, or the program ended it quietly
    PortError,       // the serial port could not be opened
    NoAnswer,        // the radio did not answer within the budgets and no retry was wanted
    ModelMismatch,   // the radio is another model than the document's
    BandMismatch,    // the same model for another band
    VersionMismatch, // the radio holds a data version this program does not handle
    PasswordNeeded,  // the radio has a password and none was given
    PasswordWrong,   // the password given is not the radio's
    WriteLocked,     // the radio refuses writing: flag bit 3 (message 9031)
    WriteProtected,  // the radio refuses writing: flag bit 2 (message 9032)
};

// The identity the radio reported (IdentModel, IdentBand, IdentVersion, IdentFlags).
struct RadioIdentity {
    std::string model;
    std::uint8_t band = 0;
    std::string version;
    std::uint8_t flags = 0;
};

struct LinkOutcome {
    LinkFailure failure = LinkFailure::None;
    PortError portError = PortError::None; // with LinkFailure::PortError
    std::string portErrorText;             // the system's words, with LinkFailure::PortError
    RadioIdentity radio;                   // as far as the radio told it before the end

    bool succeeded() const { return failure == LinkFailure::None; }
};

} // namespace kx
