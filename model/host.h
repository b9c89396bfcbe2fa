#pragma once
// What the toolkit-free core needs of the world around it.
//
// The core never shows a window, reads the clock or starts a program itself: it asks its
// Host. What changed in the document is told apart, through DocumentObserver. The window program implements the Host with Qt message boxes; tests and the
// command-line tool use their own implementations.

#include <ctime>
#include <string>

namespace kx {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

class Host {
  public:
    virtual ~Host() = default;

    // Shows the language text of a message ID in a modal box and returns the answer.
    virtual MsgAnswer message(int id, MsgIcon icon, MsgButtons buttons) = 0;

    // Shows a text that is already composed (fixed texts, joined messages).
    virtual MsgAnswer messageText(const std::string& text, MsgIcon icon, MsgButtons buttons) = 0;

    // Local date and time now.
    virtual std::tm now() const {
        std::time_t t = std::time(nullptr);
        std::tm out{};
        localtime_r(&t, &out);
        return out;
    }

    // Starts another executable; returns false when it could not be started.
    virtual bool startProgram(const std::string& /*path*/) { return false; }

    // Ends this process at once (after another version was started).
    virtual void terminate() {}
};

} // namespace kx
