#pragma once
// Message IDs of the radio link, shared by the engine, the transfer flows and the
// unattended (command-line) host that answers their questions.

namespace kx::linkmsg {

constexpr int kPortOpen = 9003;      // the serial port cannot be opened
constexpr int kConfirmRead = 9004;   // read the radio?
constexpr int kConfirmWrite = 9005;  // write the radio?
constexpr int kLinkFailed = 9008;    // no answer: try again?
constexpr int kReadDone = 9009;      // read complete
constexpr int kWriteDone = 9010;     // write complete
constexpr int kModelMismatch = 9012; // the radio is another model
constexpr int kNoWriteA = 9031;      // the radio refuses writing (flag bit 3)
constexpr int kNoWriteB = 9032;      // the radio refuses writing (flag bit 2)

} // namespace kx::linkmsg
