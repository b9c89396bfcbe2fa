/*
 * Keeps a map from form name to window kind and factory, plus slots for seven channel list
 * operations numbered 1 to 7.
 */
#include "shell/window_registry.h"

#include <utility>

namespace kx {

void WindowRegistry::add(const QString& formName, WindowKind kind, WindowFactory factory) {
    // A second `add` under the same name replaces the first entry.
    entries_[formName] = Entry{kind, std::move(factory)};
}

bool WindowRegistry::has(const QString& formName) const {
    return entries_.count(formName) != 0;
}

WindowKind WindowRegistry::kind(const QString& formName) const {
    const auto it = entries_.find(formName);
    // An unknown form name reads as `Child`.
    return it == entries_.end() ? WindowKind::Child : it->second.kind;
}

QWidget* WindowRegistry::create(const QString& formName, FrmMain& main) const {
    const auto it = entries_.find(formName);
    // Unknown names and empty factories both give nullptr.
    if (it == entries_.end() || !it->second.factory) return nullptr;
    return it->second.factory(main);
}

void WindowRegistry::setChannelOp(int code, ChannelListOp op) {
    // Codes outside 1..7 are ignored, and slot 0 is never filled.
    if (code >= 1 && code <= 7) ops_[static_cast<std::size_t>(code)] = std::move(op);
}

const ChannelListOp& WindowRegistry::channelOp(int code) const {
    // Out-of-range codes return this empty function. Callers always get a reference, but must test
    // it before calling.
    static const ChannelListOp none;
    if (code < 1 || code > 7) return none;
    return ops_[static_cast<std::size_t>(code)];
}

} // namespace kx
