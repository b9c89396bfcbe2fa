#pragma once
// The one change notice of the window program.
//
// The document reports what changed through DocumentObserver (model/change_observer.h);
// the shell reports the edit lock and the language. This object turns both into signals,
// and open windows subscribe to the ones they show. Nothing polls and nothing is told
// twice: every change has exactly one path to the windows.

#include <QObject>

#include "model/change_observer.h"

namespace kx {

class ChangeNotifier : public QObject {
    Q_OBJECT
  public:
    explicit ChangeNotifier(QObject* parent = nullptr);

    // The observer to give the document (Document::setObserver); it emits the signals below.
    DocumentObserver& documentObserver() { return adaptor_; }

    // The shell's own notices.
    void notifyEditLock(bool locked) { emit editLockChanged(locked); }
    void notifyLanguage() { emit languageChanged(); }
    // The channel being edited moved (AppState::CurGroup/CurRow already hold the new place):
    // the channel table and the channel edit dialog follow each other through this.
    void notifyChannelCursor(int group, int row) { emit channelCursorMoved(group, row); }

  signals:
    void channelRowChanged(int group, int row);
    void allChannelsChanged();
    void groupRefsChanged();
    void settingsChanged(kx::SettingsRecord record);
    void documentReplaced();
    void editLockChanged(bool locked);
    void languageChanged();
    void channelCursorMoved(int group, int row);

  private:
    class Adaptor : public DocumentObserver {
      public:
        explicit Adaptor(ChangeNotifier& n) : n_(n) {}
        void channelRowChanged(int group, int row) override { emit n_.channelRowChanged(group, row); }
        void allChannelsChanged() override { emit n_.allChannelsChanged(); }
        void groupRefsChanged() override { emit n_.groupRefsChanged(); }
        void settingsChanged(SettingsRecord record) override { emit n_.settingsChanged(record); }
        void documentReplaced() override { emit n_.documentReplaced(); }

      private:
        ChangeNotifier& n_;
    };
    Adaptor adaptor_;
};

} // namespace kx
