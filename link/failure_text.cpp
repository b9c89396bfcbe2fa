/*
 * Turns a transfer's outcome, or a port that would not open, into the text shown to the user. Each
 * message ID is looked up in the language; an empty lookup falls back to a numbered placeholder,
 * or to built-in English for the port explanations. FailureText picks one message per failure
 * kind. For the port and mismatch cases it appends further lines joined by CR LF: the port
 * explanation from PortErrorExplanation, or the PC's value and the radio's value.
 */
#include "link/failure_text.h"

#include "link/link_messages.h"
#include "model/band.h"
#include "storage/config.h"

namespace kx {

namespace {

std::string idText(const Language& lang, int id) {
    std::string text = lang.LangText(id);
    // An ID missing from the language file still yields something readable: id 9152 with no text
    // gives "message 9152".
    return text.empty() ? "message " + std::to_string(id) : text;
}

std::string bandText(std::uint8_t code) {
    const std::string name = BandName(code);
    // A band code BandName has no name for is shown by number, for example "band code 7".
    return name.empty() ? "band code " + std::to_string(code) : name;
}

} // namespace

std::string PortErrorExplanation(PortError error, const std::string& systemText, const Language* lang) {
    int id = 0;
    const char* english = "";
    switch (error) {
    case PortError::None:
        // Returning empty here lets FailureText show the 9003 line alone when no reason was
        // recorded.
        return {};
    case PortError::NotFound:
        id = linkmsg::kPortNotFound;
        english =
            "No such device: the serial port was not found. Check that the programming cable is plugged "
            "in and that the right port is chosen.";
        break;
    case PortError::Permission:
        id = linkmsg::kPortPermission;
        english = "Permission denied: this user may not open the serial port. Join the dialout group (for "
                  "example: sudo usermod -aG dialout $USER), then log out and in again.";
        break;
    case PortError::Busy:
        id = linkmsg::kPortBusy;
        english = "The serial port is busy: another program is using it (often a modem manager). Close that "
                  "program and try again.";
        break;
    case PortError::Other:
        id = linkmsg::kPortOther;
        english = "The serial port could not be opened.";
        break;
    }
    // lang is null by default, and then the English text below is used directly.
    std::string text = lang ? lang->LangText(id) : std::string();
    if (text.empty()) text = english;
    // The platform's own wording goes in brackets after a space, so the actionable advice comes
    // first.
    if (!systemText.empty()) text += " (" + systemText + ")";
    return text;
}

std::string FailureText(const Language& lang, const Document& doc, const LinkOutcome& outcome) {
    const RadioIdentity& radio = outcome.radio;
    switch (outcome.failure) {
    case LinkFailure::None:
        return {};
    case LinkFailure::Cancelled:
        return idText(lang, linkmsg::kStopped);
    case LinkFailure::PortError: {
        const std::string why = PortErrorExplanation(outcome.portError, outcome.portErrorText, &lang);
        const std::string text = idText(lang, linkmsg::kPortOpen);
        // The explanation goes on its own CR LF line under message 9003 only when there is one.
        return why.empty() ? text : text + "\r\n" + why;
    }
    case LinkFailure::NoAnswer:
        return idText(lang, linkmsg::kNoAnswer);
    case LinkFailure::ModelMismatch:
        return idText(lang, linkmsg::kModelMismatch) + "\r\nPC is " + doc.ModelCode + "\r\nRadio is " +
               radio.model;
    case LinkFailure::BandMismatch:
        return idText(lang, linkmsg::kBandMismatch) + "\r\nPC is " + doc.BandText + "\r\nRadio is " +
               bandText(radio.band);
    case LinkFailure::VersionMismatch: {
        // The question's lines with both versions, under a statement instead of the question.
        const std::string question =
            VersionTable::MismatchText(lang, VersionTable::kOwnVersion, radio.version, 0);
        // The question text's first line is the question itself. Everything from the first CR LF
        // onward (the lines with both versions) is kept under the plain statement. With no break,
        // only the statement remains.
        const std::size_t firstBreak = question.find("\r\n");
        return idText(lang, linkmsg::kVersionMismatch) +
               (firstBreak == std::string::npos ? std::string() : question.substr(firstBreak));
    }
    case LinkFailure::PasswordNeeded:
        return idText(lang, linkmsg::kPasswordNeeded);
    case LinkFailure::PasswordWrong:
        return idText(lang, linkmsg::kPasswordWrong);
    case LinkFailure::WriteLocked:
        return idText(lang, linkmsg::kNoWriteA);
    case LinkFailure::WriteProtected:
        return idText(lang, linkmsg::kNoWriteB);
    }
    // Reached only for a value outside the enumerators listed in the switch.
    return {};
}

} // namespace kx
