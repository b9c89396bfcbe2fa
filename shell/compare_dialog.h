#pragma once
// File > Compare With File: the differences between the open document and a data file or
// memory image, in a list (storage/compare.h does the comparing).
//
// The compared file is loaded into a document of its own; the open document is only read.

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "storage/compare.h"

class QWidget;

namespace kx {

struct AppContext;

// A modal list of differences: where, field, the open document's value, the file's value.
class CompareDialog : public QDialog {
  public:
    CompareDialog(const Language& lang, const QString& fileName, const std::vector<Difference>& diffs,
                  QWidget* parent);
};

// Asks for a file through open (starting in folder), loads it and shows the differences,
// or the message that there are none. Returns false when nothing was compared (no file
// chosen, or the file could not be loaded: its message has been shown). The caller has
// the open editors commit first.
bool CompareWithFile(
    AppContext& ctx, QWidget* parent, const QString& folder,
    const std::function<std::optional<QString>(QWidget*, const QString&, const QString&)>& open);

} // namespace kx
