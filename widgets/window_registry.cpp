/*
 * Keeps one entry per form name, holding either an editor factory or a dialog factory but not
 * both. Registering a name again replaces its entry. The create functions run the stored factory
 * and give the result the form name as its object name.
 */
#include "widgets/window_registry.h"

#include <QDialog>

namespace kx {

void WindowRegistry::addEditor(const QString& formName, WindowKind kind, EditorFactory factory) {
    // A Modal kind passed here is stored as Child, since Modal marks the entries that addDialog
    // builds.
    entries_[formName] = Entry{kind == WindowKind::Modal ? WindowKind::Child : kind, std::move(factory), {}};
}

void WindowRegistry::addDialog(const QString& formName, DialogFactory factory) {
    entries_[formName] = Entry{WindowKind::Modal, {}, std::move(factory)};
}

bool WindowRegistry::has(const QString& formName) const {
    return entries_.count(formName) != 0;
}

WindowKind WindowRegistry::kind(const QString& formName) const {
    const auto it = entries_.find(formName);
    // Unknown form names report Child.
    return it == entries_.end() ? WindowKind::Child : it->second.kind;
}

Editor* WindowRegistry::createEditor(const QString& formName, EditorContext& ctx) const {
    const auto it = entries_.find(formName);
    // An entry from addDialog has an empty editor factory, so asking it for an editor yields
    // nullptr.
    if (it == entries_.end() || !it->second.editor) return nullptr;
    Editor* e = it->second.editor(ctx);
    if (e && e->widget()) e->widget()->setObjectName(formName);
    return e;
}

QDialog* WindowRegistry::createDialog(const QString& formName, EditorContext& ctx, QWidget* parent) const {
    const auto it = entries_.find(formName);
    if (it == entries_.end() || !it->second.dialog) return nullptr;
    QDialog* d = it->second.dialog(ctx, parent);
    if (d) d->setObjectName(formName);
    return d;
}

} // namespace kx
