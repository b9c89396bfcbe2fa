#pragma once
// Message IDs of the radio link, shared by the engine, the transfer flows and the
// unattended (command-line) hosts that answer their questions. Their texts are looked up
// with LangText in the language files.

namespace kx::linkmsg {

constexpr int kPortOpen = 9003;        // the serial port cannot be opened
constexpr int kConfirmRead = 9004;     // read the radio?
constexpr int kConfirmWrite = 9005;    // write the radio?
constexpr int kLinkFailed = 9008;      // no answer: try again?
constexpr int kReadDone = 9009;        // read complete
constexpr int kWriteDone = 9010;       // write complete
constexpr int kModelMismatch = 9012;   // the radio is another model
constexpr int kNoWriteA = 9031;        // the radio refuses writing (flag bit 3)
constexpr int kNoWriteB = 9032;        // the radio refuses writing (flag bit 2)
constexpr int kVersionQuestion = 9062; // the data version does not match: start the other version?

// The port's trouble in words the user can act on, below 9003.
constexpr int kPortNotFound = 9067;
constexpr int kPortPermission = 9068;
constexpr int kPortBusy = 9069;
constexpr int kPortOther = 9070;

// Why a transfer was refused, where no classic message says it, and the plain statements
// of the questions for a reader who cannot be asked (the command-line tool).
constexpr int kBandMismatch = 9150;    // the radio is made for another band
constexpr int kVersionMismatch = 9151; // plain 9062: the data version is not handled here
constexpr int kNoAnswer = 9152;        // plain 9008: the radio did not answer
constexpr int kPasswordNeeded = 9153;  // the radio has a password and none was given
constexpr int kPasswordWrong = 9154;   // the password given is not the radio's
constexpr int kPasswordHowTo = 9155;   // command line: how to give the password
constexpr int kStopped = 9156;         // the transfer was stopped before its end
constexpr int kProgressRead = 9157;    // command line progress: "Reading"
constexpr int kProgressWrite = 9158;   // command line progress: "Writing"
constexpr int kProgressBlocks = 9159;  // command line progress: "blocks"

} // namespace kx::linkmsg
