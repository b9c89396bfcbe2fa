#pragma once
// FrmSetComm: chooses the serial port of the programming cable.
//
// Sixteen option buttons stand for ports 1..16; a button is enabled exactly when its port
// has a device now (PortMap), and ReCommTimer refreshes that every second while the dialog
// is open, keeping the selection (a selected port may be disabled: an unplugged adapter).
// Each button's tooltip names its device, description and USB identity. Below the
// buttons, ComboDevice binds the selected number to a device: "automatic" (the system's
// numbering), one of the devices found, or any path typed in (a pseudo-terminal, a
// by-id link). OK sets ComPortNo and writes "comPort" and the changed bindings to
// mysetup.ini at once; Cancel changes nothing.

#include <QDialog>
#include <QList>
#include <QMap>
#include <array>
#include <functional>

#include "storage/config.h"
#include "platform/port_map.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace kx {

class FrmSetComm : public QDialog {
    Q_OBJECT
  public:
    // comPortNo is ComPortNo, written only by OK; paths.mySetupIni() holds "comPort" and the
    // port bindings.
    FrmSetComm(const Language& lang, Paths paths, int& comPortNo, QWidget* parent = nullptr);

    // Replaces the system's port list (for tests); the availability runs again at once.
    void setScanner(std::function<QList<PortInfo>()> scanner);

    // The availability: enables the buttons of present ports, refreshes tooltips and the
    // device list. Run on load and on every ReCommTimer tick.
    void CheckComm();
    // Sets captions and labels from the language file.
    void ChangShowByLanguage();
    // Index 0..15 of the selected button, or -1.
    int selectedIndex() const;

    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, PortMap::kPortCount> Option1{};
    QLabel* LabelDevice = nullptr;
    QComboBox* ComboDevice = nullptr;
    QLabel* LabelInfo = nullptr;
    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;
    QTimer* ReCommTimer = nullptr;

    // The tick of ReCommTimer: the availability again, keeping the selection.
    void ReCommTimer_Timer();

  private:
    void CommandOK_Click();
    void Option1_Click(int index);
    void ComboDevice_Edited(const QString& text);
    void showSelectedPort();
    void fillDeviceList();

    const Language& m_lang;
    Paths m_paths;
    int& m_comPortNo;
    QButtonGroup* m_group = nullptr;
    std::function<QList<PortInfo>()> m_scanner;
    QMap<int, QString> m_savedBindings;
    QMap<int, QString> m_bindings; // as edited in the dialog, written by OK
    PortMap m_map;
    QStringList m_listedDevices;
    bool m_filling = false;
};

} // namespace kx
