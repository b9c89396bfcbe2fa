// kx_ui_bench: how long the channel table takes to switch the group and draw all 16 rows,
// with every one of the 128 channels in use. Prints the median of many switches:
//
//   group switch: 0.812 ms
//
// Run it from anywhere after a build (it reads the staged language files). Without a
// display it draws offscreen; QT_QPA_PLATFORM chooses otherwise.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "channels/channel_table_window.h"
#include "model/channel_columns.h"
#include "widgets/change_notifier.h"

namespace {

class SilentHost : public kx::Host {
  public:
    kx::MsgAnswer message(int, kx::MsgIcon, kx::MsgButtons) override { return kx::MsgAnswer::Ok; }
    kx::MsgAnswer messageText(const std::string&, kx::MsgIcon, kx::MsgButtons) override {
        return kx::MsgAnswer::Ok;
    }
};

class NoShell : public kx::EditorHost {
  public:
    QWidget* openWindow(const QString&) override { return nullptr; }
    QWidget* findWindow(const QString&) const override { return nullptr; }
    void setCommandEnabled(const QString&, bool) override {}
    void showHelpTopic(int) override {}
    QWidget* dialogParent() override { return nullptr; }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentHost host;
    kx::Document document(host);
    kx::ChangeNotifier notifier;
    document.setObserver(&notifier.documentObserver());
    const std::vector<std::string>& frequencies = kx::Pmr446Frequencies();
    for (int chNo = 1; chNo <= 128; ++chNo) {
        const int index =
            document.AddChannel(chNo, frequencies[static_cast<std::size_t>(chNo) % frequencies.size()]);
        auto& ch = document.RadioData.CHList[static_cast<std::size_t>(index)];
        ch.RxTone = static_cast<kx::Integer>(chNo * 2 % 283);
        ch.TxTone = static_cast<kx::Integer>(chNo * 3 % 283);
    }
    kx::Language language(QCoreApplication::applicationDirPath().toStdString() + "/../stage/V200");
    kx::AppState state;
    kx::Paths paths;
    NoShell shell;
    kx::EditorContext ctx{document, language, state, paths, notifier, shell};

    kx::FrmCommChInfo window(ctx);
    window.open();
    window.show();
    QApplication::processEvents();

    constexpr int kRuns = 401;
    std::vector<double> ms;
    ms.reserve(kRuns);
    QElapsedTimer timer;
    for (int i = 0; i < kRuns; ++i) {
        timer.start();
        window.groupList()->setCurrentIndex((i + 1) % 8);
        window.table()->viewport()->repaint();
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::nth_element(ms.begin(), ms.begin() + kRuns / 2, ms.end());
    std::printf("group switch: %.3f ms\n", ms[kRuns / 2]);
    return 0;
}
